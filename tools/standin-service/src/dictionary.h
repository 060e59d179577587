#pragma once

// The dictionary part of the data set: entries, inflected forms, pronunciation ids, the
// translation table and the service settings, with the queries the word actions need.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <vector>

namespace standin {

class Dictionary
{
public:
    // Reads a data set; on a format error returns std::nullopt and names the fault in *error.
    static std::optional<Dictionary> fromJson(const QByteArray &json, QString *error);
    // The data set compiled into the program.
    static Dictionary builtIn();
    // Adds one entry in the data set's format; false with a reason when it is malformed or its
    // id is taken.
    bool addEntry(const boost::json::object &entry, QString *error);

    // Entries whose headword starts with the text, whose forms hold it, or whose Chinese
    // explanations contain it; exact headwords first. At most `limit` entries.
    boost::json::array lookup(const QString &text, int limit = 20) const;
    const boost::json::object *entryById(const QString &id) const;
    // By headword (case-insensitive), then by an inflected form.
    const boost::json::object *entryByWord(const QString &word) const;
    boost::json::array forms(const QString &lex) const;
    bool hasTts(const QString &ttsId) const;
    // Tone pitch of a pronunciation id, so that different words sound different.
    int ttsFrequency(const QString &ttsId) const;
    QString translateDeZh(const QString &de) const;
    QString translateZhDe(const QString &zh) const;
    const boost::json::object &settings() const { return m_settings; }
    boost::json::object &settings() { return m_settings; }
    int entryCount() const { return int(m_entries.size()); }

private:
    std::vector<boost::json::object> m_entries;
    QHash<QString, int> m_byId;
    QHash<QString, int> m_byHeadword;       // lower-cased headword -> entry
    QHash<QString, QList<int>> m_byForm;    // lower-cased form word -> entries
    QHash<QString, boost::json::array> m_forms;
    QHash<QString, int> m_tts;              // tts id -> tone frequency in Hz
    QHash<QString, QString> m_deZh;         // normalised German -> Chinese
    QHash<QString, QString> m_zhDe;
    boost::json::object m_settings;
};

} // namespace standin

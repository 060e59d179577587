#pragma once

#include "iso_time.h"
#include "word_pos.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QCoro/QCoroTask>
#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class JsonWriter;
class Word;
// An entry is shared: the repository's maps and result lists, pages, route arguments and wordbook
// entries hold the same object and see its changes.
using WordPtr = std::shared_ptr<Word>;

// One dictionary entry as the service sends it.
class Word : public std::enable_shared_from_this<Word>
{
public:
    // Calls a service action with the access token and catches every failure: the reply's data, or
    // none after a failure (the general network message has then been shown).
    using ServiceCall =
        std::function<QCoro::Task<std::optional<boost::json::value>>(const QString &action, boost::json::object params)>;

    // An entry with the headword alone, as built for a tapped word before the service fills it in.
    explicit Word(QString w);

    // Throws JsonFormatError; nothing partly read is returned. WordJsonReader reads entries from
    // JSON text without a parsed value in between, by the same rules.
    static WordPtr fromJSON(const boost::json::value &json);
    static WordPtr fromJSON(const boost::json::object &json);
    // Every key, absent values as null. Without a cachedAt, the time of writing is written (and not
    // stored in the entry).
    boost::json::object toJson() const;
    // The same text as toJson() serialised, written straight out; `writtenAt` stands for the time
    // of writing, taken once for a whole file.
    void writeJson(JsonWriter &out, const IsoTime::LocalTime &writtenAt) const;

    const QString &w() const { return m_w; }
    const std::optional<QString> &id() const { return m_id; }
    const QList<WordPosPtr> &pl() const { return m_pl; }
    const std::optional<QString> &proun() const { return m_proun; }
    const std::optional<QString> &hy() const { return m_hy; }
    const std::optional<QString> &plform() const { return m_plform; }
    const std::optional<QString> &lvl() const { return m_lvl; }
    const std::optional<bool> &unz() const { return m_unz; }
    const std::optional<QString> &ttsUrl() const { return m_ttsUrl; }
    const std::optional<QString> &ttsId() const { return m_ttsId; }
    std::optional<QDateTime> cachedAt() const;
    const std::optional<QDateTime> &ttsUrlFetchedAt() const { return m_ttsUrlFetchedAt; }
    const boost::json::array &r() const { return m_r; }

    // Set by the repository whenever the entry enters one of its word maps. A time outside the
    // years 1 to 9999 counts as none.
    void setCachedAt(const std::optional<QDateTime> &at);

    // Taken from Revision::next() when the entry is made and whenever a written field changes.
    std::uint64_t revision() const { return m_revision; }

    // The first Chinese explanation of the first part of speech, or "".
    QString cn() const;
    // The tag of list rows: gender of a first noun or proper noun, else the label of its part of speech.
    QString firstPOSAbbr() const;

    // The pronunciation URL: reused for an hour after it was fetched, otherwise asked of the service
    // through `call` ("word.ttsUrl"). Never fails; none when the service gives no URL or fails.
    QCoro::Task<std::optional<QString>> fetchTTSUrlIfNeeded(ServiceCall call);

private:
    friend class WordJsonReader;

    QString m_w;
    std::optional<QString> m_id;
    QList<WordPosPtr> m_pl;
    std::optional<QString> m_proun;
    std::optional<QString> m_hy;
    std::optional<QString> m_plform;
    std::optional<QString> m_lvl;
    std::optional<bool> m_unz;
    std::optional<QString> m_ttsUrl;
    std::optional<QString> m_ttsId;
    std::optional<IsoTime::LocalTime> m_cachedAt; // as read, a finer fraction than milliseconds included
    std::optional<QDateTime> m_ttsUrlFetchedAt;
    boost::json::array m_r;
    std::uint64_t m_revision;
};

Q_DECLARE_METATYPE(WordPtr)

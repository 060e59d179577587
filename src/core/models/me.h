#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>
#include <boost/json.hpp>

#include <optional>

class Word;

// One entry of the recent-lookup history: an entry id, how often it was looked up among the
// lookups considered, and the time of its newest lookup as the service sent it (text or number).
struct MeLookupRecord
{
    QString wordId;
    int count = 1;
    boost::json::value lastLookedUpAt;

    // {"wordId", "count", "lastLookedUpAt"}.
    QVariantMap toVariantMap() const;
    bool operator==(const MeLookupRecord &) const = default;
};

// The record of the user who holds the current session. Immutable once read; a fresh reply
// replaces the whole record. Every value is checked while reading, so the getters never fail.
class Me
{
    Q_GADGET
    QML_VALUE_TYPE(me)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString nickname READ nickname CONSTANT)
    Q_PROPERTY(QVariant wechatNickname READ wechatNicknameValue CONSTANT)
    Q_PROPERTY(QVariant email READ emailValue CONSTANT)
    Q_PROPERTY(bool isSignedIn READ isSignedIn CONSTANT)
    Q_PROPERTY(QVariantList lookupRecords READ lookupRecordsValue CONSTANT)
public:
    // Only the history shows this many lookups; older ones take no part in it.
    static constexpr int kConsideredLookups = 6;

    // An anonymous record without id, lookups or identities.
    Me() = default;

    // Throws JsonFormatError for a value of the wrong kind under a known key, a lookup that is not
    // an object with a text "deEntryId", or lookup times that cannot be ordered.
    static Me fromJSON(const boost::json::value &json);
    static Me fromJSON(const boost::json::object &json);
    // "_id", "lookups" (all of them, [] when none), "wordbookMap", "auth"; absent values as null.
    boost::json::object toJson() const;

    const std::optional<QString> &id() const { return m_id; }
    const std::optional<boost::json::array> &lookups() const { return m_lookups; }
    const std::optional<boost::json::object> &wordbookMap() const { return m_wordbookMap; }
    const std::optional<boost::json::object> &auth() const { return m_auth; }
    // Newest first, at most kConsideredLookups.
    const QList<MeLookupRecord> &lookupRecords() const { return m_lookupRecords; }

    // The WeChat nickname, else the e-mail address, else "".
    QString nickname() const;
    std::optional<QString> wechatNickname() const;
    std::optional<QString> email() const;
    // Whether any identity is linked.
    bool isSignedIn() const;
    // False for an entry without id and while no wordbook map was sent.
    bool hasWordInWordbook(const Word &word) const;
    Q_INVOKABLE bool hasWordIdInWordbook(const QString &wordId) const;

    bool operator==(const Me &) const = default;

private:
    QString idText() const { return m_id.value_or(QString()); }
    QVariant wechatNicknameValue() const;
    QVariant emailValue() const;
    QVariantList lookupRecordsValue() const;
    std::optional<QString> identity(std::string_view kind, std::string_view key) const;

    std::optional<QString> m_id;
    std::optional<boost::json::array> m_lookups;
    std::optional<boost::json::object> m_wordbookMap;
    std::optional<boost::json::object> m_auth;
    QList<MeLookupRecord> m_lookupRecords;
};

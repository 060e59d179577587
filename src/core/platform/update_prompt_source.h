#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

// The newest published release of the application, as a version source reports it.
struct PublishedRelease
{
    QString version;
    QString releaseNotes;
    // Where "update now" leads: the store listing or the feed item's link.
    QUrl link;

    bool operator==(const PublishedRelease &) const = default;
};

// Where the update prompt learns the newest release. None means the check found nothing usable.
class UpdatePromptSource
{
public:
    virtual ~UpdatePromptSource() = default;
    virtual QCoro::Task<std::optional<PublishedRelease>> newestRelease() = 0;
};

// Android: the appcast feed on the update host.
class AppcastUpdateSource : public UpdatePromptSource
{
public:
    static inline const QString kOs = QStringLiteral("android");

    explicit AppcastUpdateSource(QUrl feed) : m_feed(std::move(feed)) {}
    QCoro::Task<std::optional<PublishedRelease>> newestRelease() override;

    // The newest item of the feed whose operating system is `os` (an item that names none suits
    // every one); none when there is no such item or the text is not a feed.
    static std::optional<PublishedRelease> parse(const QByteArray &xml, const QString &os);

private:
    QUrl m_feed;
};

// iOS: the store's own lookup of the package for the device's country.
class AppStoreUpdateSource : public UpdatePromptSource
{
public:
    static inline const QString kReleaseNotes = QStringLiteral("Minor updates and improvements.");

    AppStoreUpdateSource(QString packageName, QString country)
        : m_packageName(std::move(packageName)), m_country(std::move(country))
    {
    }
    QCoro::Task<std::optional<PublishedRelease>> newestRelease() override;

    // The first result of a lookup reply; its release notes are always kReleaseNotes.
    static std::optional<PublishedRelease> parse(const QByteArray &json);

private:
    QString m_packageName;
    QString m_country;
};

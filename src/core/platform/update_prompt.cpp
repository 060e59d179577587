/*
 * Builds the platform's single update prompt and decides, once per process, whether to show it.
 * instance() picks an appcast feed source on Android, a store lookup on iOS and none elsewhere.
 * checkOnce() awaits that source, reads the ignored version and last-shown time from the
 * preferences, filters them through shouldPrompt() and hands a localised Dialog from dialogFor()
 * to the presenter. Presenter and link opener come from the constructor, or else from the ones
 * setPresentation() stored. Those stored ones are looked up at check time, so setPresentation()
 * has to run before checkOnce() for them to apply.
 */
#include "update_prompt.h"

#include "i18n/s.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "util/device.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace {

QString languageOf(const QLocale &locale)
{
    // Two-letter language code, such as "de" for German; dialogFor() compares against exactly
    // these codes.
    return QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
}

// The numeric parts before any build suffix.
QList<int> versionParts(const QString &version)
{
    // Keeps the text before the first '+', '(' or space, so "1.9.0 (45)" becomes "1.9.0"; a piece
    // that is not a number counts as 0.
    const QString core = version.section(QRegularExpression(QStringLiteral("[+( ]")), 0, 0).trimmed();
    QList<int> parts;
    for (const QString &piece : core.split(QLatin1Char('.'))) {
        bool ok = false;
        const int value = piece.toInt(&ok);
        parts.append(ok ? value : 0);
    }
    // Trailing zeros are dropped, so "1.9.0" and "1.9" both give [1, 9].
    while (!parts.isEmpty() && parts.last() == 0)
        parts.removeLast();
    return parts;
}

} // namespace

UpdatePrompt &UpdatePrompt::instance()
{
    // Built on the first call only; on desktop platforms the source stays null, so checkOnce()
    // returns at once.
    static UpdatePrompt *prompt = [] {
        std::unique_ptr<UpdatePromptSource> source;
        if (Device::isAndroid()) {
            source = std::make_unique<AppcastUpdateSource>(Settings::instance().updateHost().resolved(
                QUrl(QStringLiteral("/mobileapp/android/appcast.xml"))));
        } else if (Device::isIOS()) {
            // The package name is organization domain, a dot, then application name; the country
            // is the system locale's territory code.
            source = std::make_unique<AppStoreUpdateSource>(
                QCoreApplication::organizationDomain() + QLatin1Char('.') + QCoreApplication::applicationName(),
                QLocale::territoryToCode(QLocale::system().territory()));
        }
        return new UpdatePrompt(std::move(source), QCoreApplication::applicationVersion(),
                                languageOf(QLocale::system()));
    }();
    return *prompt;
}

UpdatePrompt::UpdatePrompt(std::unique_ptr<UpdatePromptSource> source, QString installedVersion,
                           QString language, Presenter presenter, OpenLink openLink)
    : m_source(std::move(source)), m_installedVersion(std::move(installedVersion)),
      m_language(std::move(language)),
      m_presenter(std::move(presenter)), m_openLink(std::move(openLink))
{
}

UpdatePrompt::Presentation &UpdatePrompt::installedPresentation()
{
    // A function-local static, so it exists before the first setPresentation() or checkOnce()
    // whatever the order of static initialisation.
    static Presentation presentation;
    return presentation;
}

void UpdatePrompt::setPresentation(Presenter presenter, OpenLink openLink)
{
    installedPresentation() = {std::move(presenter), std::move(openLink)};
}

int UpdatePrompt::compareVersions(const QString &a, const QString &b)
{
    const QList<int> x = versionParts(a);
    const QList<int> y = versionParts(b);
    // Missing positions count as 0: "1.10" against "1.9.5" compares 10 with 9 at the second place
    // and returns 1.
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int left = x.value(i, 0);
        const int right = y.value(i, 0);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

bool UpdatePrompt::shouldPrompt(const PublishedRelease &release, const QString &installed,
                                const std::optional<QString> &ignoredVersion,
                                const std::optional<QDateTime> &lastShownAt, const QDateTime &now)
{
    if (compareVersions(release.version, installed) <= 0)
        return false;
    // The ignored version matches by value, so ignoring "2.0" also silences "2.0.0".
    if (ignoredVersion && compareVersions(*ignoredVersion, release.version) == 0)
        return false;
    // With kQuietDays 3, a prompt shown at 10:00 on day 1 allows the next one from 10:00 on day 4.
    return !lastShownAt || lastShownAt->addDays(kQuietDays) <= now;
}

UpdatePrompt::Dialog UpdatePrompt::dialogFor(const PublishedRelease &release, const QString &installed,
                                             const QString &language)
{
    const QString app = S::current().german_dictionary();
    Dialog d;
    d.releaseNotes = release.releaseNotes;
    // Only "zh" and "de" have their own texts; any other language, an empty one included, gets
    // English.
    d.releaseNotesLabel = language == u"zh" ? QStringLiteral("更新日志：") : QStringLiteral("Release Notes:");
    if (language == u"zh") {
        d.title = QStringLiteral("发现新版本");
        d.text = QStringLiteral("%1 有新版本 %2 可以下载，您当前的版本是 %3。").arg(app, release.version, installed);
        d.ignoreText = QStringLiteral("忽略");
        d.laterText = QStringLiteral("以后再说");
        d.updateText = QStringLiteral("立即更新");
    } else if (language == u"de") {
        d.title = QStringLiteral("Neue Version verfügbar");
        d.text = QStringLiteral("Eine neue Version von %1 ist verfügbar: %2 (installiert: %3).").arg(app, release.version, installed);
        d.ignoreText = QStringLiteral("Ignorieren");
        d.laterText = QStringLiteral("Später");
        d.updateText = QStringLiteral("Jetzt aktualisieren");
    } else {
        d.title = QStringLiteral("Update available");
        d.text = QStringLiteral("A new version of %1 is available: %2 (installed: %3).").arg(app, release.version, installed);
        d.ignoreText = QStringLiteral("Ignore");
        d.laterText = QStringLiteral("Later");
        d.updateText = QStringLiteral("Update now");
    }
    return d;
}

QCoro::Task<void> UpdatePrompt::checkOnce()
{
    // m_checked is set before the await, so a second call made while the first still waits also
    // returns; a failed lookup is not retried in this process.
    if (m_checked || !m_source)
        co_return;
    m_checked = true;
    auto lookup = m_source->newestRelease();
    const std::optional<PublishedRelease> release = co_await std::move(lookup);
    if (!release)
        co_return;

    Preferences &prefs = Preferences::instance();
    std::optional<QDateTime> lastShownAt;
    // A stored time that does not parse counts as never shown.
    if (const std::optional<QString> stored = prefs.getString(kLastShownKey))
        lastShownAt = QDateTime::fromString(*stored, Qt::ISODateWithMs);
    if (lastShownAt && !lastShownAt->isValid())
        lastShownAt.reset();
    if (!shouldPrompt(*release, m_installedVersion, prefs.getString(kIgnoredVersionKey), lastShownAt,
                      Clock::now()))
        co_return;

    // Stored before presenting, so the quiet period starts even when no presenter is installed and
    // nothing appears.
    prefs.setString(kLastShownKey, Clock::now().toString(Qt::ISODateWithMs));
    Dialog dialog = dialogFor(*release, m_installedVersion, m_language);
    // Version and link are copied out so the button callbacks do not depend on this coroutine's
    // optional.
    const QString version = release->version;
    const QUrl link = release->link;
    const OpenLink open = m_openLink ? m_openLink : installedPresentation().openLink;
    dialog.ignore = [version] { Preferences::instance().setString(kIgnoredVersionKey, version); };
    dialog.later = [] {};
    // Only https, market and itms-apps links are opened; an invalid or empty link, or any other
    // scheme, makes "update now" do nothing.
    dialog.update = [open, link] {
        if (open && link.isValid() && (link.scheme() == u"https" || link.scheme() == u"market"
                               || link.scheme() == u"itms-apps"))
            open(link);
    };
    const Presenter present = m_presenter ? m_presenter : installedPresentation().presenter;
    if (present)
        present(dialog);
}

#pragma once
// The application-update prompt of the mobile platforms. Once per process it asks its source for
// the newest release and, when that is newer than the installed one, was not ignored and no
// prompt was shown in the last three days, shows a dialog with ignore, later and update now.
// Desktop platforms have no source and never prompt.
#include "update_prompt_source.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class UpdatePrompt
{
public:
    static inline const QString kIgnoredVersionKey = QStringLiteral("updatePromptIgnoredVersion");
    static inline const QString kLastShownKey = QStringLiteral("updatePromptLastShownAt");
    static constexpr qint64 kQuietDays = 3;

    // The dialog's texts and what its three buttons do.
    struct Dialog
    {
        QString title;
        QString text;
        QString releaseNotesLabel;
        QString releaseNotes;
        QString ignoreText;
        QString laterText;
        QString updateText;
        std::function<void()> ignore;
        std::function<void()> later;
        std::function<void()> update;
    };
    using Presenter = std::function<void(const Dialog &)>;
    using OpenLink = std::function<void(const QUrl &)>;

    // The platform's prompt: none on desktop platforms.
    static UpdatePrompt &instance();

    // source null: never prompts. presenter or openLink null: the ones installed with
    // setPresentation().
    UpdatePrompt(std::unique_ptr<UpdatePromptSource> source, QString installedVersion,
                 QString language, Presenter presenter = {}, OpenLink openLink = {});

    // How every prompt made without its own draws the dialog and opens the release's link. The
    // frame installs a prompt of its toast layer and the system's browser or store; without one
    // the dialog is not shown.
    static void setPresentation(Presenter presenter, OpenLink openLink);

    bool hasSource() const { return m_source != nullptr; }

    // The first call checks; later calls do nothing.
    QCoro::Task<void> checkOnce();

    // Whether a release should be offered: newer than installed, not ignored, and no prompt at
    // or after now minus three days.
    static bool shouldPrompt(const PublishedRelease &release, const QString &installed,
                             const std::optional<QString> &ignoredVersion,
                             const std::optional<QDateTime> &lastShownAt, const QDateTime &now);
    // Compares dotted version numbers ("1.10.0" > "1.9"); a build suffix ("+45", "(45)") and
    // missing parts count as nothing. Negative, zero or positive.
    static int compareVersions(const QString &a, const QString &b);
    static Dialog dialogFor(const PublishedRelease &release, const QString &installed,
                            const QString &language);

private:
    struct Presentation
    {
        Presenter presenter;
        OpenLink openLink;
    };
    static Presentation &installedPresentation();

    std::unique_ptr<UpdatePromptSource> m_source;
    QString m_installedVersion;
    QString m_language;
    Presenter m_presenter;
    OpenLink m_openLink;
    bool m_checked = false;
};

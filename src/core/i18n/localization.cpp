/*
 * Keeps the program's texts in the language resolved from a replaceable source of preferred names,
 * which is the system UI languages unless set otherwise. install puts an event filter on the
 * application once and loads immediately. After that, each LocaleChange event sent to the
 * application object triggers reload. reload maps the preferred names to one of zh, de or en,
 * loads S for it and emits languageChanged only when the result differs from the last one.
 */
#include "i18n/localization.h"

#include "i18n/app_localization_delegate.h"
#include "i18n/s.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace {

// The order in which the frame offers its languages: the first is the fallback.
const QStringList &frameLanguages()
{
    static const QStringList languages{QStringLiteral("zh"), QStringLiteral("de"), QStringLiteral("en")};
    return languages;
}

QString languageCodeOf(const QString &name)
{
    // "zh-Hant-TW", "de_CH", "en": the language is the first subtag.
    qsizetype end = 0;
    // A POSIX name such as "de_CH.UTF-8@euro" stops at '_' and gives "de". A bare "en" runs to its
    // end.
    while (end < name.size() && name[end] != u'-' && name[end] != u'_' && name[end] != u'.' && name[end] != u'@')
        ++end;
    return name.left(end).toLower();
}

} // namespace

Localization &Localization::instance()
{
    static Localization localization;
    return localization;
}

Localization::Localization()
    : m_preferredLanguages([] { return QLocale::system().uiLanguages(); })
{
}

QString Localization::resolveLanguage(const QStringList &preferred)
{
    for (const QString &name : preferred) {
        const QString language = languageCodeOf(name);
        if (frameLanguages().contains(language))
            return language;
    }
    // When nothing matches, for example with {"fr-FR", "ja"}, the first frame language is used,
    // which is "zh".
    return frameLanguages().first();
}

void Localization::install(QCoreApplication &app)
{
    Localization &self = instance();
    // The flag keeps repeated installs from adding the filter twice. The reload still runs on
    // every call.
    if (!self.m_installed) {
        app.installEventFilter(&self);
        self.m_installed = true;
    }
    self.reload();
}

void Localization::reload()
{
    const QString language = resolveLanguage(m_preferredLanguages());
    const AppLocalizationDelegate delegate;
    if (!delegate.isSupported(language))
        return;
    // The built-in catalogs load without waiting, so the task is complete when load returns.
    auto task = delegate.load(language);
    Q_ASSERT(task.isReady());
    // The comparison happens before the overwrite, so the first load, coming from "", always
    // emits.
    const bool changed = language != m_language;
    m_language = language;
    if (changed)
        Q_EMIT languageChanged(language);
}

void Localization::setPreferredLanguages(PreferredLanguages source)
{
    // An empty function restores the system source. Setting a source does not reload; reload()
    // must be called for it to take effect.
    m_preferredLanguages = source ? std::move(source) : PreferredLanguages([] { return QLocale::system().uiLanguages(); });
}

bool Localization::eventFilter(QObject *watched, QEvent *event)
{
    // Only LocaleChange events addressed to the application object count. The event is passed on,
    // never consumed.
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        reload();
    return QObject::eventFilter(watched, event);
}

#include "platform/system_appearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

SystemAppearance &SystemAppearance::instance()
{
    static SystemAppearance appearance;
    return appearance;
}

SystemAppearance::SystemAppearance()
{
    refresh();
}

void SystemAppearance::refresh()
{
    // The application object may be created after the first call (static initialisers, tests).
    if (!m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filterInstalled = true;
    }
    update(systemIsDark());
}

bool SystemAppearance::systemIsDark() const
{
    const QString forced = qEnvironmentVariable("ORVANE_APPEARANCE").trimmed().toLower();
    if (forced == QLatin1String("dark"))
        return true;
    if (forced == QLatin1String("light"))
        return false;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    // A dark scheme draws dark windows under light text.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void SystemAppearance::update(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged(dark);
}

bool SystemAppearance::eventFilter(QObject *watched, QEvent *event)
{
    // The palette change arrives at the application object, the theme change at each window.
    if ((event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance())
        || (event->type() == QEvent::ThemeChange && watched->isWindowType()))
        refresh();
    return QObject::eventFilter(watched, event);
}

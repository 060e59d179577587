#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "features/user/wordbooks/bloc/wordbook_cubit.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "platform/analytics.h"

class QQmlEngine;
class QJSEngine;
class QQuickWindow;
class StatusBar;

// The application's root state: prepares the platform services, builds the route table and
// configures the page stack that Main.qml draws.
class MyAppState : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(bool statusBarLight READ statusBarLight NOTIFY statusBarChanged)
    Q_PROPERTY(WordbooksCubit *wordbooksCubit READ wordbooksCubit CONSTANT)
    Q_PROPERTY(WordbookCubit *wordbookCubit READ wordbookCubit CONSTANT)

public:
    // The process-wide one, made and wired by the frame's composition root (AppRoot).
    static MyAppState &instance();
    static MyAppState *create(QQmlEngine *, QJSEngine *);

    // Gives `statusBar` the brightness of the theme now and whenever it changes. No default for
    // the parent: Qt 6.4 would build the QML singleton with a default constructor instead of create().
    MyAppState(StatusBar &statusBar, QObject *parent);

    // Runs once; later calls do nothing.
    void initState(QQmlEngine &engine);
    bool isInitialized() const { return m_initialized; }

    // The window the page stack is drawn in; its minimum size is set on desktop.
    void setWindow(QQuickWindow *window);

    // Light status-bar text and icons in dark mode, dark ones otherwise.
    static bool statusBarLight();

    // The application-wide wordbook holders, made on first use and kept for the whole run. The
    // rename dialog opens above all pages and so reaches only these.
    WordbooksCubit *wordbooksCubit();
    WordbookCubit *wordbookCubit();

    // Tells the navigator's observers (the analytics page observer on mobile, then the toast
    // layer) that the page on top of the stack changed.
    void notifyPageChanged(const QString &path);

Q_SIGNALS:
    void statusBarChanged();

private:
    void applyMinimumWindowSize();
    void applyStatusBar();

    StatusBar &m_statusBar;
    bool m_initialized = false;
    QQuickWindow *m_window = nullptr;
    bool m_minimumSizePending = false;
    std::unique_ptr<AnalyticsPageObserver> m_observer;
    WordbooksCubit *m_wordbooksCubit = nullptr;
    WordbookCubit *m_wordbookCubit = nullptr;
};

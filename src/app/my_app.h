#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "features/user/wordbooks/bloc/wordbook_cubit.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "platform/analytics.h"

class QQmlEngine;
class QJSEngine;
class QQuickWindow;

// The application's root state: prepares the platform services, builds the route table and
// configures the page stack that Main.qml draws.
class MyAppState : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(QStringList supportedLanguages READ supportedLanguages CONSTANT)
    Q_PROPERTY(qreal textScaleFactor READ textScaleFactor CONSTANT)
    Q_PROPERTY(bool statusBarLight READ statusBarLight NOTIFY statusBarChanged)
    Q_PROPERTY(WordbooksCubit *wordbooksCubit READ wordbooksCubit CONSTANT)
    Q_PROPERTY(WordbookCubit *wordbookCubit READ wordbookCubit CONSTANT)

public:
    static MyAppState &instance();
    static MyAppState *create(QQmlEngine *, QJSEngine *) { return &instance(); }

    // Connects the user repository and the word store: the cache check after sign-in and the
    // recorded lookups. The application calls it once at start-up.
    static void wireRepositories();

    // Runs once; later calls do nothing.
    void initState(QQmlEngine &engine);
    bool isInitialized() const { return m_initialized; }

    // The window the page stack is drawn in; its minimum size is set on desktop.
    void setWindow(QQuickWindow *window);

    static QStringList supportedLanguages() { return {"zh", "de", "en"}; }
    static qreal textScaleFactor() { return 1.0; }
    // Light status-bar text and icons in dark mode, dark ones otherwise.
    static bool statusBarLight();

    // The application-wide wordbook holders, made on first use and kept for the whole run. The
    // rename dialog opens above all pages and so reaches only these.
    WordbooksCubit *wordbooksCubit();
    WordbookCubit *wordbookCubit();

    // The navigator's observers, in the order they are told of a page change.
    QStringList navigatorObservers() const;
    // Tells every observer that the page on top of the stack changed.
    void notifyPageChanged(const QString &path);

    void resetForTesting();

Q_SIGNALS:
    void statusBarChanged();

private:
    // Private, so that QML takes the instance from create() instead of making its own.
    MyAppState() = default;
    void applyMinimumWindowSize();

    bool m_initialized = false;
    QQuickWindow *m_window = nullptr;
    bool m_minimumSizePending = false;
    std::unique_ptr<AnalyticsPageObserver> m_observer;
    WordbooksCubit *m_wordbooksCubit = nullptr;
    WordbookCubit *m_wordbookCubit = nullptr;
};

#pragma once

#include "router.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class QQmlEngine;
class QJSEngine;

// The one page stack. QML's StackView mirrors it: it starts from firstPage and pages(), then
// follows pushed() and popped(). It knows no page of its own: the frame hands it the route table,
// the first page and the layers drawn above the pages.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)
    Q_PROPERTY(int slideDurationMs READ slideDurationMs CONSTANT)
    Q_PROPERTY(QUrl firstPage READ firstPage CONSTANT)

public:
    enum Transition { SlideFromRight, Fade };
    Q_ENUM(Transition)

    static constexpr int kSlideDurationMs = 250;
    static constexpr int kFadeDurationMs = 50;

    struct Entry
    {
        QString path;
        QVariant arguments;
        PageRoute page;
        Transition transition;
        int durationMs;
        int pageId;
    };

    // Something drawn above the pages that takes the system's back navigation first; true when
    // it did.
    using BackHandler = std::function<bool()>;

    // layersAbove: topmost first. `router` is read at each push, so it may be filled later.
    Navigator(const Router &router, QUrl firstPage, std::vector<BackHandler> layersAbove,
              QObject *parent = nullptr);

    static int slideDurationMs() { return kSlideDurationMs; }
    QUrl firstPage() const { return m_firstPage; }

    // The process-wide one, made and wired by the frame's composition root (AppRoot).
    static Navigator &instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    // Pushes the page of `path`, sliding in from the right; never replaces or clears.
    Q_INVOKABLE void push(const QString &path, const QVariant &arguments = {});
    // Drops the keyboard focus, then pops the top page.
    Q_INVOKABLE void goBack();
    // The page on top, as goBackFrom takes it: each push makes a new one, the first page is 0.
    int currentPageId() const;
    // goBack() when `pageId` is still the page on top; a request that ends after the user left its
    // page must not take away the page below.
    void goBackFrom(int pageId);
    // Removes the keyboard focus from whatever holds it, which hides the on-screen keyboard.
    Q_INVOKABLE void unfocus();
    // Drops the keyboard focus, then fades the page of `path` in over kFadeDurationMs.
    Q_INVOKABLE void fadeIn(const QString &path);
    // The system's back navigation: the first layer above the pages that takes it, else goBack().
    Q_INVOKABLE void handleBack();

    // The pages above the first one, bottom first: {"component", "properties"} each.
    Q_INVOKABLE QVariantList pages() const;

    const std::vector<Entry> &stack() const { return m_stack; }
    QStringList paths() const;
    int depth() const { return int(m_stack.size()) + 1; }
    QString currentPath() const;

Q_SIGNALS:
    void pushed(const QUrl &component, const QVariantMap &properties, int transition,
                int durationMs);
    void popped();
    void stackChanged();
    // A page was pushed or popped; the toast layer closes popups that close on page change.
    void pageChanged();

private:
    void pushWith(const QString &path, const QVariant &arguments, Transition transition,
                  int durationMs);

    const Router &m_router;
    QUrl m_firstPage;
    std::vector<BackHandler> m_layersAbove;
    std::vector<Entry> m_stack; // above the first page, which is never popped
    int m_nextPageId = 1;
};

// The navigation operations that screens use.
namespace NavigatorUtils {
inline void push(const QString &path, const QVariant &arguments = {})
{
    Navigator::instance().push(path, arguments);
}
inline void goBack() { Navigator::instance().goBack(); }
inline int currentPageId() { return Navigator::instance().currentPageId(); }
inline void goBackFrom(int pageId) { Navigator::instance().goBackFrom(pageId); }
inline void unfocus() { Navigator::instance().unfocus(); }
inline void fadeIn(const QString &path) { Navigator::instance().fadeIn(path); }
} // namespace NavigatorUtils

/*
 * Keeps the pages above the first one as Entry records and tells QML of each change through
 * signals. A push builds its page through the router at push time, stores it with a new page id
 * and emits pushed, stackChanged and pageChanged in that order. A pop emits popped first, then the
 * same two. Back navigation asks the layers above the pages before popping, and fades and pops
 * drop the keyboard focus first so the on-screen keyboard goes away.
 */
#include "navigator.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

Navigator::Navigator(const Router &router, QUrl firstPage, std::vector<BackHandler> layersAbove,
                     QObject *parent)
    : QObject(parent), m_router(router), m_firstPage(std::move(firstPage)),
      m_layersAbove(std::move(layersAbove))
{
}

// QML's singleton factory hands out the process-wide instance; C++ ownership keeps the JavaScript
// engine from deleting it.
Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    Navigator *navigator = &instance();
    QQmlEngine::setObjectOwnership(navigator, QQmlEngine::CppOwnership);
    return navigator;
}

void Navigator::push(const QString &path, const QVariant &arguments)
{
    pushWith(path, arguments, SlideFromRight, kSlideDurationMs);
}

void Navigator::fadeIn(const QString &path)
{
    unfocus();
    pushWith(path, {}, Fade, kFadeDurationMs);
}

void Navigator::goBack()
{
    unfocus();
    // Focus is dropped even on the first page, where nothing is popped.
    if (m_stack.empty())
        return;
    m_stack.pop_back();
    Q_EMIT popped();
    Q_EMIT stackChanged();
    Q_EMIT pageChanged();
}

int Navigator::currentPageId() const
{
    return m_stack.empty() ? 0 : m_stack.back().pageId;
}

void Navigator::goBackFrom(int pageId)
{
    // Id 0 is the first page, which is never popped, so it never matches; a request begun on page
    // 3 that ends after page 4 was pushed leaves the stack alone.
    if (pageId != 0 && pageId == currentPageId())
        goBack();
}

void Navigator::handleBack()
{
    // Layers are asked topmost first; the first that returns true takes the back navigation and no
    // pop happens.
    for (const auto &layer : m_layersAbove) {
        if (layer())
            return;
    }
    // On the first page there is nothing to go back to: Escape leaves the keyboard where it is
    // instead of dropping it on no control.
    if (m_stack.empty())
        return;
    goBack();
}

void Navigator::unfocus()
{
    auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    // With no focused window of this application, the first top-level Qt Quick window is used
    // instead.
    if (!window) {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *w : windows) {
            if ((window = qobject_cast<QQuickWindow *>(w)))
                break;
        }
    }
    if (window) {
        QQuickItem *item = window->activeFocusItem();
        // The content item keeps its focus; only a control inside the window loses it.
        if (item && item != window->contentItem())
            item->setFocus(false);
    }
    if (auto *im = QGuiApplication::inputMethod())
        im->hide();
}

void Navigator::pushWith(const QString &path, const QVariant &arguments, Transition transition,
                         int durationMs)
{
    // The router is read now, so routes defined after construction are found; an unknown path
    // still pushes the not-found page.
    PageRoute page = m_router.generate(path, arguments);
    // Ids count up from 1, so no pushed page shares id 0 with the first page.
    m_stack.push_back({path, arguments, page, transition, durationMs, m_nextPageId++});
    Q_EMIT pushed(page.component, page.properties, transition, durationMs);
    Q_EMIT stackChanged();
    Q_EMIT pageChanged();
}

QStringList Navigator::paths() const
{
    QStringList result;
    for (const auto &entry : m_stack)
        result.append(entry.path);
    return result;
}

QString Navigator::currentPath() const
{
    // The first page reports "/" as its path.
    return m_stack.empty() ? QStringLiteral("/") : m_stack.back().path;
}

QVariantList Navigator::pages() const
{
    QVariantList result;
    // Bottom first, so a StackView built after some pushes can rebuild the same stack.
    for (const auto &entry : m_stack)
        result.append(QVariantMap{{QStringLiteral("component"), entry.page.component},
                                  {QStringLiteral("properties"), entry.page.properties}});
    return result;
}

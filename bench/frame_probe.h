#pragma once
// What a window showed, frame by frame: for each frame the moment its scene was synchronised and
// the moment it reached the screen (frameSwapped), and a signature of what one item's subtree
// looked like in it (the place, size and text of every visible item inside the item's bounds).
// A page is "fully shown" at the first frame from which the signature no longer changes: every
// delegate made, every deferred layout done, every text laid out.
#include <QElapsedTimer>
#include <QHash>
#include <QMetaProperty>
#include <QMutex>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <pthread.h>
#include <time.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

// One clock for every stamp of a run.
inline QElapsedTimer &clock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

inline qint64 nowNs()
{
    return clock().nsecsElapsed();
}

// The CPU time a thread has used, readable from any thread: what it did, whatever else ran.
inline clockid_t threadCpuClock()
{
    clockid_t id = CLOCK_THREAD_CPUTIME_ID;
    pthread_getcpuclockid(pthread_self(), &id);
    return id;
}
inline qint64 cpuNs(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

class FrameProbe
{
public:
    struct Frame
    {
        qint64 syncNs = 0;
        qint64 swapNs = 0;
        // The GUI thread's CPU time at the synchronisation (it waits there, so it is its time
        // until the frame was handed over).
        qint64 guiCpuNs = 0;
        std::uint64_t signature = 0;
        int items = 0;
        const void *root = nullptr;
    };

    explicit FrameProbe(QQuickWindow *window) : m_window(window), m_guiClock(threadCpuClock())
    {
        // Both run on the render thread with the threaded render loop; the scene is read while
        // the GUI thread waits for the synchronisation.
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] { onSync(); },
                         Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { onSwap(); },
                         Qt::DirectConnection);
    }

    // The subtree to sign, asked for at every frame (while the GUI thread waits) so that it can
    // follow the page on top of a stack; frames before this call are forgotten.
    void watch(std::function<QQuickItem *()> root)
    {
        QMutexLocker lock(&m_mutex);
        m_rootOf = std::move(root);
        m_frames.clear();
        m_pending.reset();
    }
    void watch(QQuickItem *item)
    {
        QPointer<QQuickItem> guarded(item);
        watch([guarded]() -> QQuickItem * { return guarded; });
    }

    std::vector<Frame> frames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_frames;
    }

    qint64 guiCpuNs() const
    {
        return cpuNs(m_guiClock);
    }

    qint64 lastSwapNs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_frames.empty() ? 0 : m_frames.back().swapNs;
    }

    // The swap of the first frame after `sinceNs` from which on every frame showed what the last
    // one shows; nothing when no frame was swapped after sinceNs.
    std::optional<Frame> settledFrame(qint64 sinceNs) const
    {
        QMutexLocker lock(&m_mutex);
        std::optional<Frame> settled;
        if (m_frames.empty())
            return settled;
        const std::uint64_t last = m_frames.back().signature;
        for (auto it = m_frames.rbegin(); it != m_frames.rend() && it->syncNs >= sinceNs; ++it) {
            if (it->signature != last)
                break;
            settled = *it;
        }
        return settled;
    }

private:
    static void mix(std::uint64_t &h, std::uint64_t v)
    {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }

    static std::uint64_t bits(double d)
    {
        // Half a pixel apart counts as a move; finer differences are rounding.
        return std::uint64_t(qint64(d * 2.0));
    }

    void sign(const QQuickItem *item, QPointF origin, const QRectF &bounds, std::uint64_t &h, int &count) const
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const QPointF at = origin + item->position();
        const QRectF rect(at, item->size());
        // Not on screen: outside what the clipping items above let through (a view's cached
        // delegates). An item without size may hold children anywhere, so it is entered.
        if (item != m_root && !rect.isEmpty() && !rect.intersects(bounds))
            return;
        const QRectF inner = item->clip() ? bounds.intersected(rect) : bounds;
        ++count;
        mix(h, bits(at.x()));
        mix(h, bits(at.y()));
        mix(h, bits(item->width()));
        mix(h, bits(item->height()));
        if (const std::optional<QMetaProperty> text = textProperty(item->metaObject()))
            mix(h, qHash(text->read(item).toString()));
        for (const QQuickItem *child : item->childItems())
            sign(child, at, inner, h, count);
    }

    // An item's text property, looked up by name once per class: looking it up for every item
    // of every frame is the probe's own cost, and it would be charged to the pages with the most
    // items. Keyed by the class's name, not its meta-object, whose address a later type may reuse.
    std::optional<QMetaProperty> textProperty(const QMetaObject *meta) const
    {
        // Looked up without copying the name; kept as a copy of its own.
        const char *className = meta->className();
        auto found = m_textIndex.constFind(QByteArray::fromRawData(className, qsizetype(qstrlen(className))));
        if (found == m_textIndex.cend()) {
            const int index = meta->indexOfProperty("text");
            const bool isText = index >= 0 && meta->property(index).metaType() == QMetaType::fromType<QString>();
            found = m_textIndex.insert(QByteArray(className), isText ? index : -1);
        }
        if (*found < 0)
            return std::nullopt;
        return meta->property(*found);
    }

    void onSync()
    {
        QMutexLocker lock(&m_mutex);
        Frame frame;
        frame.syncNs = nowNs();
        frame.guiCpuNs = cpuNs(m_guiClock);
        m_root = m_rootOf ? m_rootOf() : nullptr;
        frame.root = m_root;
        if (m_root) {
            std::uint64_t h = qHash(quintptr(m_root));
            int count = 0;
            sign(m_root, -m_root->position(), QRectF(QPointF(0, 0), m_root->size()), h, count);
            frame.signature = h;
            frame.items = count;
        }
        m_pending = frame;
    }

    void onSwap()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_pending)
            return;
        m_pending->swapNs = nowNs();
        m_frames.push_back(*m_pending);
        m_pending.reset();
    }

    QPointer<QQuickWindow> m_window;
    const clockid_t m_guiClock;
    mutable QMutex m_mutex;
    std::function<QQuickItem *()> m_rootOf;
    const QQuickItem *m_root = nullptr;
    std::vector<Frame> m_frames;
    std::optional<Frame> m_pending;
    mutable QHash<QByteArray, int> m_textIndex;
};

} // namespace bench

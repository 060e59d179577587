#include "reading_order.h"

#include <QAccessible>

#include <algorithm>

ReadingOrder::ReadingOrder(QObject *parent) : QObject(parent) {}

void ReadingOrder::setTarget(QQuickItem *target)
{
    if (target == m_target)
        return;
    disconnect(m_childrenConnection);
    if (m_target) {
        for (QQuickItem *child : m_target->childItems())
            disconnect(child, nullptr, this, nullptr);
    }
    m_target = target;
    if (target)
        m_childrenConnection = connect(target, &QQuickItem::childrenChanged, this, [this] {
            watchChildren();
            schedule();
        });
    watchChildren();
    schedule();
    Q_EMIT targetChanged();
}

void ReadingOrder::watchChildren()
{
    if (!m_target)
        return;
    for (QQuickItem *child : m_target->childItems()) {
        connect(child, &QQuickItem::xChanged, this, &ReadingOrder::schedule, Qt::UniqueConnection);
        connect(child, &QQuickItem::yChanged, this, &ReadingOrder::schedule, Qt::UniqueConnection);
        connect(child, &QQuickItem::visibleChanged, this, &ReadingOrder::schedule, Qt::UniqueConnection);
    }
}

void ReadingOrder::schedule()
{
    // A list moves all its rows at once: one arrangement after them.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &ReadingOrder::arrange, Qt::QueuedConnection);
}

void ReadingOrder::arrange()
{
    m_scheduled = false;
    if (!m_target)
        return;
    const QList<QQuickItem *> children = m_target->childItems();
    QList<QQuickItem *> ordered = children;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QQuickItem *a, const QQuickItem *b) {
        if (a->isVisible() != b->isVisible())
            return a->isVisible();
        if (a->y() != b->y())
            return a->y() < b->y();
        return a->x() < b->x();
    });
    if (ordered == children)
        return;
    // The stacking order is the order of the children; rows of a list do not overlap, so what
    // is drawn stays as it was.
    for (qsizetype i = 1; i < ordered.size(); ++i)
        ordered.at(i)->stackAfter(ordered.at(i - 1));

    if (!QAccessible::isActive())
        return;
    // The nearest item that assistive technology knows is the one whose children moved.
    for (QQuickItem *item = m_target; item; item = item->parentItem()) {
        if (QAccessible::queryAccessibleInterface(item)) {
            QAccessibleEvent event(item, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
            return;
        }
    }
}

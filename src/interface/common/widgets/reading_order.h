#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Keeps the children of `target` in the order they are drawn: top to bottom, then along the
// line, the hidden ones last. Assistive technology reads an item's children in their order, and a
// list keeps its rows in the order they were made: a reused delegate keeps its old place, a row
// inserted above the first comes last.
class ReadingOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
public:
    explicit ReadingOrder(QObject *parent = nullptr);

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);

    // Puts the children in order at once; otherwise it happens on the turn after they moved.
    Q_INVOKABLE void arrange();

Q_SIGNALS:
    void targetChanged();

private:
    void watchChildren();
    void schedule();

    QPointer<QQuickItem> m_target;
    QMetaObject::Connection m_childrenConnection;
    bool m_scheduled = false;
};

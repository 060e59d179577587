#pragma once
// Records which properties of an object said they changed: one spy per notify signal, so a test
// can tell a property that changed from one whose signal merely went out with the others.
#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

namespace testsupport {

class NotifyRecorder
{
public:
    explicit NotifyRecorder(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                m_spies.push_back({property.name(), std::make_unique<QSignalSpy>(object, property.notifySignal())});
        }
    }

    // The properties whose notify signal went out since the last call, in declaration order.
    QStringList take()
    {
        QStringList out;
        for (auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                out << name;
            spy->clear();
        }
        return out;
    }

private:
    struct Entry
    {
        QString name;
        std::unique_ptr<QSignalSpy> spy;
    };
    std::vector<Entry> m_spies;
};

} // namespace testsupport

#pragma once
// Keeps what the lower layers asked to show, in order; with `next`, also passes each on (to the
// toast layer in tests of the pages).
#include "services/feedback.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

class RecordingFeedback : public Feedback
{
public:
    struct Message
    {
        QString text;
        int durationMs = 0;
        bool operator==(const Message &) const = default;
    };

    explicit RecordingFeedback(Feedback *next = nullptr) : m_next(next) {}

    void showMessage(const QString &text, int durationMs) override
    {
        messages.append({text, durationMs});
        events.append(QStringLiteral("message %1 %2").arg(text).arg(durationMs));
        if (onMessage)
            onMessage(messages.last());
        if (m_next)
            m_next->showMessage(text, durationMs);
    }
    void closeAllLoading() override
    {
        events.append(QStringLiteral("close loading"));
        if (m_next)
            m_next->closeAllLoading();
    }
    void clear()
    {
        messages.clear();
        events.clear();
    }

    QList<Message> messages;
    // Messages and closings in the order asked.
    QStringList events;
    // Told of each message as it is shown, to order it against other events of a test.
    std::function<void(const Message &)> onMessage;

private:
    Feedback *m_next;
};

} // namespace testsupport

/*
 * Records Qt log messages for a test. Construction installs handle() as the global message handler
 * and keeps whatever handler was there before; destruction clears the active pointer and puts the
 * old handler back. handle() appends each message's type and text to the live capture, and lines()
 * filters them by type. The active pointer is a single static slot, so exactly one capture is
 * addressed at a time.
 */
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the debug and warning lines printed while it lives (one capture at a time).
class MessageCapture
{
public:
    // The handler is installed in the initialiser, before active() is set; a message logged
    // between those two steps reaches handle() while the pointer is still null and is dropped.
    MessageCapture() : m_previous(qInstallMessageHandler(&MessageCapture::handle))
    {
        active() = this;
    }
    ~MessageCapture()
    {
        active() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList lines(QtMsgType type) const
    {
        QStringList result;
        for (const auto &[t, text] : m_messages) {
            if (t == type)
                result.append(text);
        }
        return result;
    }
    QStringList debugLines() const { return lines(QtDebugMsg); }
    QStringList warnings() const { return lines(QtWarningMsg); }

private:
    // A function-local static holds the pointer, so this header-only class needs no separate
    // definition of it in a source file.
    static MessageCapture *&active()
    {
        static MessageCapture *capture = nullptr;
        return capture;
    }
    // Messages that arrive while no capture is active are ignored here, and none of them is passed
    // on to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (active())
            active()->m_messages.append({type, text});
    }

    QtMessageHandler m_previous;
    QList<QPair<QtMsgType, QString>> m_messages;
};

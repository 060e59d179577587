/*
 * Serves the app's fixed English messages as one S object shared by C++ and QML. QML gets it as a
 * singleton through create(), which returns current(). Four of the messages are QML properties
 * that notify through changed; the remaining ones are C++ methods only. Each call builds a fresh
 * QString from a literal.
 */
#pragma once
// Placeholder until the message accessors are generated from the catalogs.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class S : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString german_dictionary READ german_dictionary NOTIFY changed)
    Q_PROPERTY(QString cancel READ cancel NOTIFY changed)
    Q_PROPERTY(QString confirm READ confirm NOTIFY changed)
    Q_PROPERTY(QString close READ close NOTIFY changed)
public:
    static S &current();
    static S *create(class QQmlEngine *, class QJSEngine *) { return &current(); }

    QString german_dictionary() const { return QStringLiteral("German Dictionary"); }
    QString cancel() const { return QStringLiteral("Cancel"); }
    QString confirm() const { return QStringLiteral("Confirm"); }
    QString close() const { return QStringLiteral("Close"); }
    QString network_issue_please_check() const { return QStringLiteral("Network issue, please check"); }
    QString logged_out_unexpected_please_re_log_in() const { return QStringLiteral("Logged out unexpectedly, please log in again"); }

Q_SIGNALS:
    void changed();
};

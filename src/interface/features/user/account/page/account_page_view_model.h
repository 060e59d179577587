#pragma once
// The account hub: who is signed in (or the way to sign in), contact and about. Each visit makes
// one and so refreshes the user record once.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AccountPageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY changed)
    // The nickname when signed in, else "Log In".
    Q_PROPERTY(QString userRowText READ userRowText NOTIFY changed)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    explicit AccountPageViewModel(QObject *parent = nullptr);

    bool isSignedIn() const;
    QString userRowText() const;
    static QString version();

    // The user row: the me menu when signed in, else the sign-in page.
    Q_INVOKABLE void openUser();
    Q_INVOKABLE void openContact();
    Q_INVOKABLE void openAbout();

Q_SIGNALS:
    void changed();
};

#pragma once
// The "me" menu: the user's identities, the e-mail pages, sign-out, contact, the terms and the
// deletion of the account.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MeMenuViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nickname READ nickname NOTIFY changed)
    // "" when the account has none.
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString emailActionText READ emailActionText NOTIFY changed)
    Q_PROPERTY(QString wechatNickname READ wechatNickname NOTIFY changed)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    static constexpr int kLoggedOutToastMs = 2000;
    // A sign-out that left the old login stored.
    static constexpr int kFailedToastMs = 3000;
    static constexpr int kDeletedToastDelayMs = 1000;
    static constexpr int kDeletedToastMs = 2000;

    explicit MeMenuViewModel(QObject *parent = nullptr);

    QString nickname() const;
    QString email() const;
    QString emailActionText() const;
    QString wechatNickname() const;
    static QString version();

    // The link page when the account has no e-mail, else the update page.
    Q_INVOKABLE void openEmail();
    Q_INVOKABLE void logOut();
    Q_INVOKABLE void openContact();
    Q_INVOKABLE void openContract();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void deleteAccountPrompt();

    // What Confirm runs in the two prompts.
    static QCoro::Task<void> signOut();
    static QCoro::Task<void> deleteAccount();

Q_SIGNALS:
    void changed();
};

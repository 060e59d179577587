#pragma once
#include "features/user/me_menu/email_change_view_model.h"

// Gives an account without e-mail an address and a password: the address is checked first, then
// the password is set.
class LinkEmailViewModel : public EmailChangeViewModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr int kCheckTakenToastMs = 3000;

    explicit LinkEmailViewModel(QObject *parent = nullptr);

    QString hintText() const override;
    QString buttonLabel() const override;

    QCoro::Task<void> checkEmailAndNext();
    QCoro::Task<void> linkEmailAndGoBack();

protected:
    bool stepAllowsPress() const override;
    QCoro::Task<void> press() override;
};

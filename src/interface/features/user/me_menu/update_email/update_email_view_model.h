#pragma once
#include "features/user/me_menu/email_change_view_model.h"

// Changes the address of an account that has one. It stays in the e-mail step and sends whatever
// the field holds.
class UpdateEmailViewModel : public EmailChangeViewModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit UpdateEmailViewModel(QObject *parent = nullptr);

    QString hintText() const override;
    QString buttonLabel() const override;

    QCoro::Task<void> updateEmailAndGoBack();

protected:
    bool stepAllowsPress() const override { return true; }
    QCoro::Task<void> press() override { return updateEmailAndGoBack(); }
};

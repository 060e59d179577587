#pragma once
#include "features/user/forgot_pass/email_form_view_model.h"
#include "models/wordbook.h"

#include <QVariant>

// Asks the service to e-mail one wordbook. The field starts with the user's address; success
// goes back to the wordbook page.
class ExportWordbookPageState : public EmailFormViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The route argument, set once by the page.
    Q_PROPERTY(QVariant wordbook READ wordbookValue WRITE setWordbook NOTIFY wordbookChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
public:
    explicit ExportWordbookPageState(QObject *parent = nullptr);

    QVariant wordbookValue() const { return QVariant::fromValue(m_wordbook); }
    void setWordbook(const QVariant &wordbook);
    void setWordbook(const Wordbook &wordbook);
    bool canSubmit() const { return isValid(); }

    QCoro::Task<void> sendEmail();

Q_SIGNALS:
    void wordbookChanged();

protected:
    QCoro::Task<void> send() override { return sendEmail(); }

private:
    Wordbook m_wordbook;
};

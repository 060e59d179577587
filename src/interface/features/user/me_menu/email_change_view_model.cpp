/*
 * Holds the shared logic of the pages that change the account's e-mail. Input-state changes and
 * the request gate's notifications both re-emit changed, so buttonEnabled follows the gate.
 * pressButton runs the subclass's press through m_requests, and press calls change. change sends
 * with the access token; on success it toasts, leaves the page it began on and refreshes the user
 * record. A failure with an empty code is settled by rereading the record.
 */
#include "features/user/me_menu/email_change_view_model.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"
#include "services/ov_service.h"
#include "util/run_detached.h"

#include <QPointer>

EmailChangeViewModel::EmailChangeViewModel(QObject *parent)
    : QObject(parent), m_input(new EmailPassInputBloc(this)), m_requests([this] { Q_EMIT changed(); })
{
    connect(m_input, &StateHolderBase::stateChanged, this, &EmailChangeViewModel::changed);
}

EmailChangeViewModel::~EmailChangeViewModel()
{
    m_input->close();
}

void EmailChangeViewModel::pressButton()
{
    if (!buttonEnabled())
        return;
    if (std::optional<QCoro::Task<void>> task = m_requests.run([this] { return press(); }))
        runDetached(std::move(*task), this);
}

QCoro::Task<void> EmailChangeViewModel::change(QString action, boost::json::object params, QString successText)
{
    QPointer<EmailChangeViewModel> self(this);
    // Read before awaiting, so that the page left on success is the one the change started from.
    const int page = NavigatorUtils::currentPageId();
    const boost::json::value *sent = params.if_contains("email");
    // Read before params move into the call. A missing or non-string "email" gives an empty
    // address, which never counts as success below.
    const QString address = sent && sent->is_string() ? QString::fromStdString(std::string(sent->get_string())) : QString();
    ToastLayer::instance().showLoading();
    bool succeeded = false;
    bool unanswered = false;
    // Plain pointers only in the callbacks: the service layer copies them.
    const auto onData = [flag = &succeeded](const boost::json::value &) { *flag = true; };
    const auto onFailed = [guard = &self, lost = &unanswered](const QString &code) {
        // No answer came: the service may have made the change all the same. Told once the
        // record has been read again.
        if (code.isEmpty()) {
            *lost = true;
            return;
        }
        ToastLayer::instance().closeAll();
        if (code == u"EMAIL_TAKEN") {
            // "EMAIL_TAKEN" returns to the e-mail step only while the page lives; the toast shows
            // either way.
            if (*guard)
                (*guard)->m_input->goEditEmail();
            ToastLayer::instance().showText(S::current().email_taken_please_again(), kTakenToastMs);
        } else {
            ToastLayer::instance().showText(S::current().something_went_wrong_please_try_again(), kToastMs);
        }
    };
    QCoro::Task<void> call = OVService::callFunctionWithTryCatch(std::move(action), std::move(params), onData, onFailed);
    co_await std::move(call);
    if (unanswered) {
        // What the service holds decides, before the page offers the change again.
        ToastLayer::instance().showLoading();
        QCoro::Task<void> reread = UserRepository::instance().fetchSelf();
        co_await std::move(reread);
        const auto &me = UserRepository::instance().me();
        const std::optional<QString> now = me ? me->email() : std::nullopt;
        succeeded = now && !address.isEmpty() && now->compare(address, Qt::CaseInsensitive) == 0;
        if (!succeeded) {
            ToastLayer::instance().closeAll();
            ToastLayer::instance().showText(S::current().something_went_wrong_please_try_again(), kToastMs);
            co_return;
        }
    }
    if (!succeeded)
        co_return;
    ToastLayer::instance().closeAll();
    ToastLayer::instance().showText(successText, kToastMs);
    NavigatorUtils::goBackFrom(page);
    // The record was already reread above, so no second fetch is needed.
    if (unanswered)
        co_return;
    QCoro::Task<void> fetch = UserRepository::instance().fetchSelf();
    co_await std::move(fetch);
}

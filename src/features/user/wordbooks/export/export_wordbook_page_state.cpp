/*
 * Holds the wordbook being exported and an email field that starts with the signed-in user's
 * email, and asks the service function "user.exportWordbook" to mail the export. While the request
 * runs, a loading toast is shown and the sending flag is set. On a queued reply the navigator goes
 * back before the outcome toast is shown. The callbacks reach the page state through a pointer to
 * a QPointer that lives in this coroutine's frame, so they touch the state only while it still
 * exists.
 */
#include "features/user/wordbooks/export/export_wordbook_page_state.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"
#include "services/ov_service.h"

#include <QPointer>

namespace {
QString usersEmail()
{
    const auto &me = UserRepository::instance().me();
    // Empty text when nobody is signed in or the user has no email.
    return me ? me->email().value_or(QString()) : QString();
}
} // namespace

ExportWordbookPageState::ExportWordbookPageState(QObject *parent) : EmailFormViewModel(usersEmail(), parent) {}

void ExportWordbookPageState::setWordbook(const QVariant &wordbook)
{
    // A QVariant holding anything other than a Wordbook is ignored, and no signal is emitted.
    if (wordbook.canConvert<Wordbook>())
        setWordbook(wordbook.value<Wordbook>());
}

void ExportWordbookPageState::setWordbook(const Wordbook &wordbook)
{
    m_wordbook = wordbook;
    Q_EMIT wordbookChanged();
}

QCoro::Task<void> ExportWordbookPageState::sendEmail()
{
    // Turns null if the page state is destroyed during the call. The callbacks below point at it,
    // and it lives as long as this coroutine awaits.
    QPointer<ExportWordbookPageState> self(this);
    setSending(true);
    ToastLayer::instance().showLoading();
    // The wordbook id is read when the request is built, so a later setWordbook does not affect a
    // request already sent.
    boost::json::object params{{"email", emailController()->text().toStdString()},
                               {"wordbookId", m_wordbook.id().toStdString()}};
    // Plain pointers only in the callbacks: the service layer copies them.
    const auto onData = [guard = &self](const boost::json::value &data) {
        ToastLayer::instance().closeAll();
        const bool queued = isQueued(data);
        // The page is left only when the export was queued and the page state still exists.
        if (queued && *guard)
            NavigatorUtils::goBack();
        // The outcome is shown whether or not the page state still exists.
        showReplyOutcome(queued, S::current().export_succeeded_check_email());
        if (*guard)
            (*guard)->setSending(false);
    };
    const auto onFailed = [guard = &self](const QString &code) {
        ToastLayer::instance().closeAll();
        // The sending flag is cleared before the failure is shown, but only while the page state
        // exists.
        if (*guard)
            (*guard)->setSending(false);
        showFailure(code);
    };
    QCoro::Task<void> call = OVService::callFunctionWithTryCatch(QStringLiteral("user.exportWordbook"),
                                                                 std::move(params), onData, onFailed);
    co_await std::move(call);
}

/*
 * Connects the export form to the wordbook it exports. The constructor fills the address with the
 * signed-in user's e-mail, the page passes the wordbook through the QVariant setter, and sendEmail
 * sends an authenticated request for that wordbook's id that goes back one page once it is queued.
 */
#include "features/user/wordbooks/export/export_wordbook_page_state.h"

#include "i18n/s.h"
#include "repositories/user_repository.h"
#include "routers/navigator.h"

namespace {
QString usersEmail()
{
    const auto &me = UserRepository::instance().me();
    // Empty when nobody is signed in or the user has no e-mail.
    return me ? me->email().value_or(QString()) : QString();
}
} // namespace

ExportWordbookPageState::ExportWordbookPageState(QObject *parent) : EmailFormViewModel(usersEmail(), parent) {}

void ExportWordbookPageState::setWordbook(const QVariant &wordbook)
{
    // A value that does not convert keeps the previous wordbook and emits nothing.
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
    EmailRequest request;
    request.action = QStringLiteral("user.exportWordbook");
    request.moreParams["wordbookId"] = m_wordbook.id().toStdString();
    request.withAuth = true;
    request.queuedText = [] { return S::current().export_succeeded_check_email(); };
    request.onQueued = [] { NavigatorUtils::goBack(); };
    co_await sendEmailRequest(std::move(request));
}

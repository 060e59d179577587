/*
 * Keeps a word page's wordbook state in step with the app-wide list, and sends the add and remove
 * requests for its word one wordbook at a time. The constructor seeds the state from the list and
 * re-emits it on every list change. change() marks one wordbook loading and calls the service. On
 * a reply it marks that wordbook succeeded and passes the returned wordbook to the list, unless
 * the list's user generation has moved on.
 */
#include "word_in_wordbook_cubit.h"

#include "services/ov_service.h"
#include "wordbook_errors.h"

namespace json = boost::json;

WordInWordbookCubit::WordInWordbookCubit(WordPtr word, WordbooksCubit *wordbooksCubit, QObject *parent)
    : Cubit(WordInWordbookState(word, wordbooksCubit->state()), parent),
      m_word(std::move(word)),
      m_wordbooksCubit(wordbooksCubit)
{
    // Each list change goes through copyWith, which recomputes which wordbooks hold the word and
    // keeps the status of every wordbook.
    m_wordbooksCubitSubscription = connect(wordbooksCubit, &StateHolderBase::stateChanged, this, [this] {
        emit(state().copyWith({.wordbooksState = m_wordbooksCubit->state()}));
    });
}

void WordInWordbookCubit::close()
{
    disconnect(m_wordbooksCubitSubscription);
    Cubit::close();
}

QCoro::Task<void> WordInWordbookCubit::addToWordbook(QString wordbookToId)
{
    return change(true, std::move(wordbookToId));
}

QCoro::Task<void> WordInWordbookCubit::removeFromWordbook(QString wordbookFromId)
{
    return change(false, std::move(wordbookFromId));
}

void WordInWordbookCubit::setStatus(const QString &wordbookId, NetworkStatus status,
                                    std::optional<std::exception_ptr> error)
{
    // The map is copied, so one wordbook's status changes without touching the others. The error
    // is passed only when given, so the loading and succeeded statuses keep the last error.
    WordInWordbookState::Statuses statuses = state().statuses();
    statuses.insert(wordbookId, status);
    emit(state().copyWith({.error = error, .statuses = std::move(statuses)}));
}

QCoro::Task<void> WordInWordbookCubit::change(bool add, QString wordbookId)
{
    setStatus(wordbookId, NetworkStatus::loading);
    // A missing word or id sends an empty id; the call is not skipped.
    const std::string wordId = m_word && m_word->id() ? m_word->id()->toStdString() : std::string();
    json::object params;
    if (add) {
        params.emplace("wordId", wordId);
        params.emplace("wordbookToId", wordbookId.toStdString());
    } else {
        // Removal takes a list of ids, here holding one, plus the source wordbook; addition takes
        // a single id plus the target.
        params.emplace("wordIds", json::array{json::value(wordId)});
        params.emplace("wordbookFromId", wordbookId.toStdString());
    }
    QPointer<WordInWordbookCubit> self(this);
    QPointer<WordbooksCubit> list = m_wordbooksCubit;
    // The list's user generation at send time, or 0 when the list is gone. A reply updates the
    // list only if the generation is still the same.
    const quint64 user = list ? list->userGeneration() : 0;
    OVService::Success<void> onReply = [self, list, user, wordbookId](json::value data) {
        if (self)
            self->setStatus(wordbookId, NetworkStatus::succeeded);
        const Wordbook changed = Wordbook::fromReply(data);
        if (list && list->userGeneration() == user)
            list->updateWithNewWordbook(changed);
    };
    OVService::Failed<void> onFailed = [self, list, user, wordbookId](QString code) {
        // A lost reply leaves the service's state unknown, so the list rereads itself using the
        // send-time generation. This runs even when this cubit is gone.
        if (list && WordbooksCubit::isLostReply(code))
            list->rereadAfterLostReply(user);
        if (!self)
            return;
        // The failure is recorded through addError and also stored in the state next to the
        // wordbook's failed status.
        self->addError(WordbookErrors::generic());
        self->setStatus(wordbookId, NetworkStatus::failed, WordbookErrors::generic());
    };
    const QString action = add ? QStringLiteral("user.wordbook.addWordToWordbook")
                               : QStringLiteral("user.wordbook.removeWordsFromWordbook");
    auto task = OVService::callFunctionWithTryCatch(action, std::move(params), onReply, onFailed,
                                                    {.ignoreGeneralErrorMessageWhenFailedExists = false});
    co_await std::move(task);
}

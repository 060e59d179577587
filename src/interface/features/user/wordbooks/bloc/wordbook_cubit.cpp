/*
 * Renames and removes wordbooks through the service and mirrors the app-wide list into its own
 * state. Each operation marks the state loading with the wordbook it works on. On a reply it shows
 * a toast, marks the state succeeded, and hands the returned wordbook or wordbooks to the list if
 * the list's user generation has not changed. On a failure it records a generic error and, for a
 * lost reply, asks the list to reread itself.
 */
#include "wordbook_cubit.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "services/ov_service.h"
#include "util/run_detached.h"
#include "wordbook_errors.h"

namespace json = boost::json;

namespace {
// Success toasts stay up for two seconds.
constexpr int kSuccessToastMs = 2000;
// False, so the general failure message is not held back because a failure handler exists;
// WordbookErrors::generic counts on that message having been shown.
constexpr OVServiceOptions kOptions{.ignoreGeneralErrorMessageWhenFailedExists = false};
} // namespace

WordbookCubit::WordbookCubit(WordbooksCubit *wordbooksCubit, QObject *parent)
    : Cubit(WordbookState{{}, wordbooksCubit->state(), std::nullopt}, parent), m_wordbooksCubit(wordbooksCubit)
{
    // Every list change is copied into this cubit's state.
    m_wordbooksCubitSubscription = connect(wordbooksCubit, &StateHolderBase::stateChanged, this, [this] {
        emit(state().copyWith({.wordbooksState = m_wordbooksCubit->state()}));
    });
}

void WordbookCubit::close()
{
    disconnect(m_wordbooksCubitSubscription);
    Cubit::close();
}

void WordbookCubit::renameWordbook(const QString &wordbookId, const QString &newName)
{
    // The request starts without being awaited, so the QML call returns at once.
    runDetached(rename(wordbookId, newName), this);
}

void WordbookCubit::removeWordbook(const QString &wordbookId)
{
    runDetached(remove(wordbookId), this);
}

QCoro::Task<void> WordbookCubit::rename(QString wordbookId, QString newName)
{
    emit(state().copyWith({.status = NetworkStatus::loading, .wordbookIdWorkingOn = wordbookId}));
    QPointer<WordbookCubit> self(this);
    QPointer<WordbooksCubit> list = m_wordbooksCubit;
    const quint64 user = list ? list->userGeneration() : 0;
    // The toast shows even if the cubit is gone. The list update has its own guard: the list
    // pointer and the send-time generation.
    OVService::Success<void> onReply = [self, list, user](json::value data) {
        ToastLayer::instance().showText(S::current().renamed_successfully(), kSuccessToastMs);
        if (self)
            self->emit(self->state().copyWith({.status = NetworkStatus::succeeded}));
        const Wordbook renamed = Wordbook::fromReply(data);
        if (list && list->userGeneration() == user)
            list->updateWithNewWordbook(renamed);
    };
    // This cubit and the list are checked separately; either may be gone when the failure arrives.
    OVService::Failed<void> onFailed = [self, list, user](QString code) {
        if (self)
            self->fail();
        if (list && WordbooksCubit::isLostReply(code))
            list->rereadAfterLostReply(user);
    };
    auto task = OVService::callFunctionWithTryCatch(
        QStringLiteral("user.wordbook.renameWordbook"),
        json::object{{"wordbookId", wordbookId.toStdString()}, {"newName", newName.toStdString()}}, onReply, onFailed,
        kOptions);
    co_await std::move(task);
}

QCoro::Task<void> WordbookCubit::remove(QString wordbookId)
{
    emit(state().copyWith({.status = NetworkStatus::loading, .wordbookIdWorkingOn = wordbookId}));
    QPointer<WordbookCubit> self(this);
    QPointer<WordbooksCubit> list = m_wordbooksCubit;
    const quint64 user = list ? list->userGeneration() : 0;
    OVService::Success<void> onReply = [self, list, user](json::value data) {
        // A removal reply carries the remaining wordbooks. An empty list is rejected: the state
        // fails, no toast shows and the list is left unchanged.
        QList<Wordbook> remaining = Wordbook::listFromReply(data);
        if (remaining.isEmpty()) {
            if (self) {
                self->addError(WordbookErrors::assertionFailure("the service sent no wordbook"));
                self->emit(self->state().copyWith({.error = WordbookErrors::assertionFailure("the service sent no wordbook"),
                                                   .status = NetworkStatus::failed}));
            }
            return;
        }
        ToastLayer::instance().showText(S::current().removed_successfully(), kSuccessToastMs);
        if (self)
            self->emit(self->state().copyWith({.status = NetworkStatus::succeeded}));
        // The whole remaining list is handed over, not just the removed id.
        if (list && list->userGeneration() == user)
            list->updateWithNewWordbooks(remaining);
    };
    OVService::Failed<void> onFailed = [self, list, user](QString code) {
        if (self)
            self->fail();
        if (list && WordbooksCubit::isLostReply(code))
            list->rereadAfterLostReply(user);
    };
    auto task = OVService::callFunctionWithTryCatch(QStringLiteral("user.wordbook.removeWordbook"),
                                                    json::object{{"wordbookId", wordbookId.toStdString()}}, onReply,
                                                    onFailed, kOptions);
    co_await std::move(task);
}

// Records the generic error through addError and in the state, together with the failed status.
void WordbookCubit::fail()
{
    addError(WordbookErrors::generic());
    emit(state().copyWith({.error = WordbookErrors::generic(), .status = NetworkStatus::failed}));
}

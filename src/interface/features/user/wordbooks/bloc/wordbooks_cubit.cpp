/*
 * Runs the load and create requests of the shared wordbook list as detached tasks and publishes
 * each outcome as a new state. Each request captures the user generation at its start, and its
 * callbacks hold only a guarded pointer, so a reply that arrives after the cubit is gone or after
 * switchUser is dropped. Reply lists go through acceptList, where an empty list counts as a
 * failure; a create whose failure carries an empty code leads to a quiet reread.
 */
#include "wordbooks_cubit.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "services/ov_service.h"
#include "util/run_detached.h"
#include "wordbook_errors.h"

#include <QPointer>

namespace json = boost::json;

namespace {
constexpr int kSuccessToastMs = 2000;
constexpr OVServiceOptions kOptions{.ignoreGeneralErrorMessageWhenFailedExists = false};
} // namespace

WordbooksCubit::WordbooksCubit(WordbooksState initial, QObject *parent) : Cubit(std::move(initial), parent) {}

void WordbooksCubit::loadWordbooks()
{
    runDetached(load(false), this);
}

void WordbooksCubit::createWordbook(const QString &name)
{
    runDetached(create(name), this);
}

QCoro::Task<void> WordbooksCubit::load(bool quietly)
{
    // A quiet load keeps the current status, so screens that show the list do not drop to a
    // loading view while it is read again.
    if (!quietly)
        emit(state().copyWith({.status = NetworkStatus::loading}));
    QPointer<WordbooksCubit> self(this);
    // switchUser increments this counter, so the comparison in both callbacks fails for a reply
    // that belongs to the previous user.
    const quint64 user = m_userGeneration;
    OVService::Success<void> onReply = [self, user, quietly](json::value data) {
        QList<Wordbook> wordbooks = Wordbook::listFromReply(data);
        // A quiet load drops an empty list here, so acceptList never turns it into a failure.
        if (!self || self->m_userGeneration != user || (quietly && wordbooks.isEmpty()))
            return;
        self->acceptList(std::move(wordbooks));
    };
    OVService::Failed<void> onFailed = [self, user, quietly](QString) {
        if (!quietly && self && self->m_userGeneration == user)
            self->fail();
    };
    auto task = OVService::callFunctionWithTryCatch(QStringLiteral("user.wordbook.fetchWordbooks"),
                                                    json::object{{"withWordMap", true}}, onReply, onFailed, kOptions);
    co_await std::move(task);
}

QCoro::Task<void> WordbooksCubit::create(QString name)
{
    emit(state().copyWith({.status = NetworkStatus::loading}));
    QPointer<WordbooksCubit> self(this);
    const quint64 user = m_userGeneration;
    OVService::Success<void> onReply = [self, user](json::value data) {
        QList<Wordbook> wordbooks = Wordbook::listFromReply(data);
        // The toast depends only on the reply, so it shows even when the cubit is gone or the user
        // has changed since the request started.
        if (!wordbooks.isEmpty())
            ToastLayer::instance().showText(S::current().created_successfully(), kSuccessToastMs);
        if (self && self->m_userGeneration == user)
            self->acceptList(std::move(wordbooks));
    };
    OVService::Failed<void> onFailed = [self, user](QString code) {
        if (self && self->m_userGeneration == user)
            self->fail();
        // The failure is published first, then the list is read again quietly;
        // rereadAfterLostReply itself ignores a stale generation.
        if (self && isLostReply(code))
            self->rereadAfterLostReply(user);
    };
    auto task = OVService::callFunctionWithTryCatch(QStringLiteral("user.wordbook.createWordbook"),
                                                    json::object{{"name", name.toStdString()}}, onReply, onFailed, kOptions);
    co_await std::move(task);
}

void WordbooksCubit::rereadAfterLostReply(quint64 userGeneration)
{
    // After a change of user, switchUser has already reset the list and started that user's load
    // when there is one.
    if (userGeneration == m_userGeneration)
        runDetached(load(true), this);
}

void WordbooksCubit::acceptList(QList<Wordbook> wordbooks)
{
    if (wordbooks.isEmpty()) {
        // Only status and error change; the previously published wordbooks stay in the state.
        addError(WordbookErrors::assertionFailure("the service sent no wordbook"));
        emit(state().copyWith({.error = WordbookErrors::assertionFailure("the service sent no wordbook"),
                               .status = NetworkStatus::failed}));
        return;
    }
    emit(state().copyWith({.status = NetworkStatus::succeeded, .wordbooks = std::move(wordbooks)}));
}

void WordbooksCubit::fail()
{
    addError(WordbookErrors::generic());
    emit(state().copyWith({.error = WordbookErrors::generic(), .status = NetworkStatus::failed}));
}

void WordbooksCubit::switchUser(bool hasUser)
{
    ++m_userGeneration;
    // A fresh state rather than copyWith, so the previous user's error goes too.
    emit(WordbooksState());
    if (hasUser)
        loadWordbooks();
}

void WordbooksCubit::updateWithNewWordbook(const Wordbook &wordbook)
{
    QList<Wordbook> list = state().wordbooks();
    // Works on a copy and publishes it. Every entry with a matching id is replaced: with [a, b]
    // and a new b', the result is [a, b'].
    for (Wordbook &entry : list) {
        if (entry.id() == wordbook.id())
            entry = wordbook;
    }
    emit(state().copyWith({.wordbooks = std::move(list)}));
}

void WordbooksCubit::updateWithNewWordbooks(const QList<Wordbook> &wordbooks)
{
    // Unlike acceptList, this publishes the list as given, even when it is empty, and keeps the
    // status and the error.
    emit(state().copyWith({.wordbooks = wordbooks}));
}

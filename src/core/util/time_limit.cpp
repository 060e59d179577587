/*
 * Runs the task inside a watcher coroutine that records its end and any failure in a shared
 * Outcome and then signals through the notifier. endsWithin waits for that signal at most the
 * limit, then reads the outcome. Both coroutines hold the Outcome, so the later of the two to
 * finish frees it.
 */
#include "util/time_limit.h"

#include <QCoro/QCoroSignal>

#include <exception>
#include <memory>

namespace {

struct Outcome
{
    bool ended = false;
    std::exception_ptr failure;
    TaskEndNotifier notifier;
};

// Shares the outcome, so a task that ends after the limit still finds it.
QCoro::Task<void> watch(QCoro::Task<void> task, std::shared_ptr<Outcome> outcome)
{
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->ended = true;
    // Emitted after ended is set, so a waiter that wakes on the signal always sees the end
    // recorded.
    Q_EMIT outcome->notifier.ended();
}

} // namespace

QCoro::Task<bool> endsWithin(QCoro::Task<void> task, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<Outcome>();
    watch(std::move(task), outcome);
    // The watcher starts at once, so a task that finished synchronously has already signalled, and
    // waiting for the signal now would only run out the limit.
    if (!outcome->ended)
        co_await qCoro(&outcome->notifier, &TaskEndNotifier::ended, limit);
    // Still not ended here means the limit passed first.
    if (!outcome->ended)
        co_return false;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    co_return true;
}

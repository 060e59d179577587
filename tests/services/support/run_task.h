/*
 * Lets synchronous tests await QCoro tasks. runTask wraps the task in a driver coroutine and spins
 * a local event loop until the driver sets done or the time limit passes. It then rethrows the
 * task's failure or returns its value. failureOf turns that into an exception_ptr, and as() tests
 * whether such a pointer holds a given exception type and copies it out.
 */
#pragma once
// Runs a task to its end on a nested event loop; its failure is rethrown here.
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace testsupport {

// If the task finishes without suspending, done is already true and the loop never starts.
// Otherwise a single-shot timer quits the loop after limitMs (20 s by default), and a still-false
// done becomes a runtime_error.
template<typename T>
T runTask(QCoro::Task<T> task, int limitMs = 20000)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    // For void tasks a dummy bool stands in for the optional, so one lambda body compiles for both
    // cases.
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    (void)result;
    auto drive = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
            {
                auto value = co_await task;
                result.emplace(std::move(value));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    // Held in a local so the driver task stays alive while the loop runs.
    auto driver = drive();
    if (!done) {
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done)
        throw std::runtime_error("task did not finish in time");
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// The failure a task ends with, or null when it succeeds.
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Copies the exception into storage so the pointer stays valid after the catch; a null pointer or
// any other type gives null.
template<typename E>
const E *as(const std::exception_ptr &p, std::optional<E> &storage)
{
    if (!p)
        return nullptr;
    try {
        std::rethrow_exception(p);
    } catch (const E &e) {
        storage.emplace(e);
        return &*storage;
    } catch (...) {
    }
    return nullptr;
}

} // namespace testsupport

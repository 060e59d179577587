/*
 * Wraps a callback taking Arg so that calling it always gives a QCoro::Task<R>: a callable that
 * already returns a task is stored as it is, any other is wrapped by runPlain into a coroutine
 * that calls it and returns its result.
 */
#pragma once
// A callback that callers may write as a plain function or as a coroutine; the service code
// always awaits it.
#include <QCoro/QCoroTask>

#include <concepts>
#include <functional>
#include <type_traits>

namespace ovdetail {
template<typename T>
struct IsTask : std::false_type {};
template<typename T>
struct IsTask<QCoro::Task<T>> : std::true_type {};
} // namespace ovdetail

template<typename R, typename Arg>
class OVCallback
{
public:
    OVCallback() = default;
    OVCallback(std::nullptr_t) {}

    // Leaving out OVCallback and nullptr_t keeps this constructor from taking over copying and the
    // null constructor.
    template<typename F>
        requires(std::invocable<F &, Arg> && !std::is_same_v<std::decay_t<F>, OVCallback>
                 && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    OVCallback(F f)
    {
        using Ret = std::invoke_result_t<F &, Arg>;
        if constexpr (ovdetail::IsTask<Ret>::value) {
            // A task of another result type is rejected at compile time rather than converted.
            static_assert(std::is_same_v<Ret, QCoro::Task<R>>, "callback returns a task of the wrong type");
            m_fn = std::move(f);
        } else {
            m_fn = [f = std::move(f)](Arg arg) { return runPlain(f, std::move(arg)); };
        }
    }

    explicit operator bool() const { return bool(m_fn); }
    // Calling an empty OVCallback throws std::bad_function_call from the std::function; test it
    // with operator bool first.
    QCoro::Task<R> operator()(Arg arg) const { return m_fn(std::move(arg)); }

private:
    // The callable is taken by value so the coroutine frame owns it for as long as the task runs.
    template<typename F>
    static QCoro::Task<R> runPlain(F f, Arg arg)
    {
        if constexpr (std::is_void_v<R>) {
            f(std::move(arg));
            co_return;
        } else {
            co_return f(std::move(arg));
        }
    }

    std::function<QCoro::Task<R>(Arg)> m_fn;
};

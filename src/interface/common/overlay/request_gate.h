#pragma once
// One request at a time for a page's action. The overlay stops taps and keys while a request
// runs, but a screen reader's press action reaches the page all the same; the gate refuses that
// second request.
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class RequestGate
{
    struct Shared
    {
        bool busy = false;
        std::function<void()> onChanged;
    };

public:
    // Held by a running request; the gate opens again when it goes. It may outlive its gate.
    class Pass
    {
    public:
        explicit Pass(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
        Pass(Pass &&other) noexcept : m_shared(std::move(other.m_shared)) {}
        Pass &operator=(Pass &&) = delete;
        Pass(const Pass &) = delete;
        ~Pass()
        {
            if (!m_shared)
                return;
            m_shared->busy = false;
            if (m_shared->onChanged)
                m_shared->onChanged();
        }

    private:
        std::shared_ptr<Shared> m_shared;
    };

    // onChanged runs whenever the gate closes or opens, as long as the gate lives.
    explicit RequestGate(std::function<void()> onChanged = {}) : m_shared(std::make_shared<Shared>())
    {
        m_shared->onChanged = std::move(onChanged);
    }
    ~RequestGate() { m_shared->onChanged = {}; }
    RequestGate(const RequestGate &) = delete;
    RequestGate &operator=(const RequestGate &) = delete;

    bool isBusy() const { return m_shared->busy; }

    // None while a request runs.
    std::optional<Pass> enter()
    {
        if (m_shared->busy)
            return std::nullopt;
        m_shared->busy = true;
        if (m_shared->onChanged)
            m_shared->onChanged();
        return Pass(m_shared);
    }

    // The task that `start` makes, holding the gate until it ends; none (and `start` not called)
    // while a request runs.
    template<typename Start>
    std::optional<QCoro::Task<void>> run(Start &&start)
    {
        std::optional<Pass> pass = enter();
        if (!pass)
            return std::nullopt;
        return holding(std::move(*pass), std::forward<Start>(start)());
    }

private:
    static QCoro::Task<void> holding(Pass pass, QCoro::Task<void> task)
    {
        // Awaited from a local: g++ 12 mishandles temporaries inside a co_await expression.
        QCoro::Task<void> running = std::move(task);
        co_await std::move(running);
        (void)pass;
    }

    std::shared_ptr<Shared> m_shared;
};

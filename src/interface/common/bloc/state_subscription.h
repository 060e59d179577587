#pragma once
// A handle on one listener of a state holder's stream.
#include <memory>

class StateSubscription
{
public:
    StateSubscription() = default;

    // Stops the deliveries; safe to call more than once, also after the holder is gone.
    void cancel()
    {
        if (m_active)
            *m_active = false;
    }
    bool isActive() const { return m_active && *m_active; }

private:
    friend class StateHolderBase;
    explicit StateSubscription(std::shared_ptr<bool> active) : m_active(std::move(active)) {}
    std::shared_ptr<bool> m_active;
};

#pragma once
// The typed state holder: keeps one immutable current state and publishes each new one.
#include "common/bloc/network_base_state.h"
#include "common/bloc/state_holder.h"

#include <concepts>
#include <type_traits>
#include <utility>

template<class State>
class Cubit : public StateHolderBase
{
public:
    using StateType = State;

    // The current state; stateChanged follows each change of it.
    const State &state() const { return m_state; }

    NetworkStatus networkStatus() const override
    {
        if constexpr (std::is_base_of_v<NetworkBaseState, State>)
            return m_state.status;
        else
            return NetworkStatus::initial;
    }

protected:
    explicit Cubit(State initial, QObject *parent = nullptr)
        : StateHolderBase(parent), m_state(std::move(initial))
    {}

    // Makes newState current and publishes it, unless the holder is closed or the state equals
    // the current one. States without operator== compare by identity: every update goes out.
    // Returns whether it was published.
    bool emit(State newState)
    {
        if (isClosed())
            return false;
        if constexpr (std::equality_comparable<State>) {
            if (newState == m_state)
                return false;
        }
        m_state = std::move(newState);
        publish();
        return true;
    }

private:
    State m_state;
};

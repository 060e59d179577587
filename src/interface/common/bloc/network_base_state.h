#pragma once
// The immutable base of the states that carry an operation's status.
#include "common/bloc/network_status.h"

#include <exception>

struct NetworkBaseState
{
    NetworkStatus status = NetworkStatus::initial;
    // The error of the last failed operation; empty when none.
    std::exception_ptr error;

    bool isLoading() const { return status == NetworkStatus::loading; }

    // Only the status counts: a second failure with another error is not a new state. Subclasses
    // that default their own operator== compare their fields and, through this, the status.
    bool operator==(const NetworkBaseState &other) const { return status == other.status; }
};

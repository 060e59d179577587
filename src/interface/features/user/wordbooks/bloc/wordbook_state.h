#pragma once

#include "wordbooks_state.h"

#include <QString>

#include <optional>

// The renaming and removal of one wordbook at a time, with the list it follows.
struct WordbookState : NetworkBaseState
{
    struct Changes
    {
        std::optional<std::exception_ptr> error{};
        std::optional<NetworkStatus> status{};
        std::optional<std::optional<QString>> wordbookIdWorkingOn{};
        std::optional<WordbooksState> wordbooksState{};
    };

    WordbooksState wordbooksState;
    // The wordbook of the running or last operation.
    std::optional<QString> wordbookIdWorkingOn;

    WordbookState copyWith(Changes changes) const
    {
        WordbookState next = *this;
        if (changes.error)
            next.error = *changes.error;
        if (changes.status)
            next.status = *changes.status;
        if (changes.wordbookIdWorkingOn)
            next.wordbookIdWorkingOn = *changes.wordbookIdWorkingOn;
        if (changes.wordbooksState)
            next.wordbooksState = std::move(*changes.wordbooksState);
        return next;
    }

    // Status and list; the error and the wordbook worked on do not count.
    bool operator==(const WordbookState &other) const
    {
        return status == other.status && wordbooksState == other.wordbooksState;
    }
};

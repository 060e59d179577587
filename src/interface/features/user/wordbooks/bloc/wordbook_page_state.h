#pragma once

#include "common/bloc/network_base_state.h"
#include "list_page_state.h"
#include "models/wordbook.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the page of one wordbook shows. `status` is the progress of the last move or removal.
struct WordbookPageState : NetworkBaseState
{
    struct Changes
    {
        std::optional<NetworkStatus> status{};
        std::optional<std::exception_ptr> error{};
        std::optional<QSet<QString>> wordIdsSelected{};
        std::optional<ListPageState> pageStatus{};
        std::optional<Wordbook> wordbook{};
        std::optional<ListPageSortState> sortState{};
        std::optional<QList<WordbookWordPtr>> wordsDisplaying{};
    };

    explicit WordbookPageState(Wordbook wordbook_ = {}) : wordbook(std::move(wordbook_)) {}

    QSet<QString> wordIdsSelected;
    ListPageState pageStatus = ListPageState::initial;
    Wordbook wordbook;
    ListPageSortState sortState = ListPageSortState::byDate;
    // Entries of the wordbook's map with their words attached, in the order of sortState.
    QList<WordbookWordPtr> wordsDisplaying;

    WordbookPageState copyWith(Changes changes) const
    {
        WordbookPageState next = *this;
        if (changes.status)
            next.status = *changes.status;
        if (changes.error)
            next.error = *changes.error;
        if (changes.wordIdsSelected)
            next.wordIdsSelected = std::move(*changes.wordIdsSelected);
        if (changes.pageStatus)
            next.pageStatus = *changes.pageStatus;
        if (changes.wordbook)
            next.wordbook = std::move(*changes.wordbook);
        if (changes.sortState)
            next.sortState = *changes.sortState;
        if (changes.wordsDisplaying)
            next.wordsDisplaying = std::move(*changes.wordsDisplaying);
        return next;
    }

    // Entries compare by identity; the error does not count.
    bool operator==(const WordbookPageState &other) const
    {
        return status == other.status && pageStatus == other.pageStatus
               && wordIdsSelected == other.wordIdsSelected && sortState == other.sortState
               && wordbook == other.wordbook && wordsDisplaying == other.wordsDisplaying;
    }
};

/*
 * Builds the list state and derives the latest updated wordbook once, in the constructor, so every
 * copyWith recomputes it from the list it carries.
 */
#include "wordbooks_state.h"

WordbooksState::WordbooksState(NetworkStatus status_, std::exception_ptr error_, QList<Wordbook> wordbooks)
    : NetworkBaseState{status_, std::move(error_)}, m_wordbooks(std::move(wordbooks))
{
    for (const Wordbook &wordbook : m_wordbooks) {
        // Strictly greater keeps the first of equal times: with times 5, 9, 9, the second entry
        // wins.
        if (!m_latestUpdatedWordbook
            || WordbookTime::compareInstants(wordbook.updatedAt(), m_latestUpdatedWordbook->updatedAt()) > 0)
            m_latestUpdatedWordbook = wordbook;
    }
}

WordbooksState WordbooksState::copyWith(Changes changes) const
{
    return WordbooksState(changes.status.value_or(status), changes.error.value_or(error),
                          changes.wordbooks ? std::move(*changes.wordbooks) : m_wordbooks);
}

/*
 * Works out, at construction, which wordbooks in the list contain the word, and completes the
 * status map. copyWith goes through the same constructor, so both stay in step with every list
 * change.
 */
#include "word_in_wordbook_state.h"

#include <algorithm>

WordInWordbookState::WordInWordbookState(WordPtr word, WordbooksState wordbooksState, Statuses statuses,
                                         std::exception_ptr error)
    : m_word(std::move(word)),
      m_wordbooksState(std::move(wordbooksState)),
      m_statuses(std::move(statuses)),
      m_error(std::move(error))
{
    // Without a word or an id, every wordbook is marked as not holding it. Example: wordbooks A
    // and B, with the word in A's map only, give {A: true, B: false}.
    const std::optional<QString> id = m_word ? m_word->id() : std::nullopt;
    for (const Wordbook &wordbook : m_wordbooksState.wordbooks()) {
        m_wordbookHasWord.insert(wordbook.id(), id && wordbook.wordMap().contains(*id));
        if (!m_statuses.contains(wordbook.id()))
            m_statuses.insert(wordbook.id(), NetworkStatus::initial);
    }
}

// Counts every status entry, including those of wordbooks no longer in the list.
bool WordInWordbookState::anyWordbookLoading() const
{
    return std::any_of(m_statuses.cbegin(), m_statuses.cend(),
                       [](NetworkStatus s) { return s == NetworkStatus::loading; });
}

bool WordInWordbookState::anyWordbookContainsWord() const
{
    return std::any_of(m_wordbookHasWord.cbegin(), m_wordbookHasWord.cend(), [](bool has) { return has; });
}

WordInWordbookState WordInWordbookState::copyWith(Changes changes) const
{
    // An error passed as an empty exception_ptr clears the stored one; an error left out keeps it.
    return WordInWordbookState(m_word, changes.wordbooksState ? std::move(*changes.wordbooksState) : m_wordbooksState,
                               changes.statuses ? std::move(*changes.statuses) : m_statuses,
                               changes.error ? *changes.error : m_error);
}

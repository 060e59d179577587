#pragma once

#include "common/bloc/network_status.h"
#include "models/word.h"
#include "wordbooks_state.h"

#include <QHash>
#include <QString>

#include <exception>
#include <optional>

// Which wordbooks hold the word of a word page, and the progress of adding it to or removing it
// from each of them.
class WordInWordbookState
{
public:
    using Statuses = QHash<QString, NetworkStatus>;
    struct Changes
    {
        std::optional<std::exception_ptr> error{};
        std::optional<Statuses> statuses{};
        std::optional<WordbooksState> wordbooksState{};
    };

    // Every wordbook of the list without an entry in `statuses` gets one, initial; entries of
    // wordbooks that left the list stay.
    WordInWordbookState(WordPtr word, WordbooksState wordbooksState, Statuses statuses = {},
                        std::exception_ptr error = {});

    const WordPtr &word() const { return m_word; }
    const WordbooksState &wordbooksState() const { return m_wordbooksState; }
    const QHash<QString, bool> &wordbookHasWord() const { return m_wordbookHasWord; }
    const Statuses &statuses() const { return m_statuses; }
    const std::exception_ptr &error() const { return m_error; }

    bool hasWord(const QString &wordbookId) const { return m_wordbookHasWord.value(wordbookId); }
    NetworkStatus statusOf(const QString &wordbookId) const
    {
        return m_statuses.value(wordbookId, NetworkStatus::initial);
    }
    bool anyWordbookLoading() const;
    bool anyWordbookContainsWord() const;

    // Keeps the word and whatever is left out.
    WordInWordbookState copyWith(Changes changes) const;

    // Statuses, list and word; the error does not count.
    bool operator==(const WordInWordbookState &other) const
    {
        return m_statuses == other.m_statuses && m_wordbooksState == other.m_wordbooksState
               && m_word == other.m_word;
    }

private:
    WordPtr m_word;
    WordbooksState m_wordbooksState;
    QHash<QString, bool> m_wordbookHasWord;
    Statuses m_statuses;
    std::exception_ptr m_error;
};

#pragma once

#include "common/bloc/network_base_state.h"
#include "models/wordbook.h"

#include <QList>

#include <optional>

// The user's wordbooks as the application knows them.
class WordbooksState : public NetworkBaseState
{
public:
    struct Changes
    {
        std::optional<std::exception_ptr> error{};
        std::optional<NetworkStatus> status{};
        std::optional<QList<Wordbook>> wordbooks{};
    };

    WordbooksState() = default;
    WordbooksState(NetworkStatus status, std::exception_ptr error, QList<Wordbook> wordbooks);

    // In the order the service sent them.
    const QList<Wordbook> &wordbooks() const { return m_wordbooks; }
    // The one with the greatest update time (as instants), the first of equals; none when empty.
    const std::optional<Wordbook> &latestUpdatedWordbook() const { return m_latestUpdatedWordbook; }

    // Whatever is left out keeps its value, the error included.
    WordbooksState copyWith(Changes changes) const;

    // Status and wordbooks; the error does not count.
    bool operator==(const WordbooksState &other) const
    {
        return status == other.status && m_wordbooks == other.m_wordbooks;
    }

private:
    QList<Wordbook> m_wordbooks;
    std::optional<Wordbook> m_latestUpdatedWordbook;
};

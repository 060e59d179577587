#pragma once

#include "iso_time.h"
#include "word.h"

#include <memory>

// One entry of a wordbook. Entries compare by identity: a wordbook read again from a reply holds
// new entries, so it never equals the copy read before (which is what makes screens refresh).
class WordbookWord
{
public:
    explicit WordbookWord(IsoTime::Instant addedAt) : m_addedAt(std::move(addedAt)) {}
    WordbookWord(const WordbookWord &) = delete;
    WordbookWord &operator=(const WordbookWord &) = delete;

    const IsoTime::Instant &addedAt() const { return m_addedAt; }
    // The dictionary entry; none until the wordbook page attaches the loaded one.
    const WordPtr &word() const { return m_word; }
    void setWord(WordPtr word) { m_word = std::move(word); }

private:
    IsoTime::Instant m_addedAt;
    WordPtr m_word;
};

using WordbookWordPtr = std::shared_ptr<WordbookWord>;

// The times of wordbooks: equal when they denote the same instant in the same time base (a text
// with a zone reads as UTC, one without as local time); ordered by instant alone.
namespace WordbookTime {
bool equal(const IsoTime::Instant &a, const IsoTime::Instant &b);
// Negative, zero or positive as a is before, at or after b.
int compareInstants(const IsoTime::Instant &a, const IsoTime::Instant &b);
} // namespace WordbookTime

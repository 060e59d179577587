#pragma once

#include <atomic>
#include <cstdint>

// One counter for every change to the stored entries and their maps: each change takes the next
// number, so "changed since the file was written" is a comparison with the number taken then.
namespace Revision {

inline std::atomic<std::uint64_t> &counter()
{
    static std::atomic<std::uint64_t> value{0};
    return value;
}

inline std::uint64_t next()
{
    return ++counter();
}

// The number of the latest change.
inline std::uint64_t current()
{
    return counter().load();
}

} // namespace Revision

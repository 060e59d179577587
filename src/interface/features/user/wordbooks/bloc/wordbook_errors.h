#pragma once

#include <exception>
#include <stdexcept>

// The errors the wordbook holders keep in their states.
namespace WordbookErrors {

// A service call failed (the general network message has been shown).
inline std::exception_ptr generic()
{
    return std::make_exception_ptr(std::runtime_error("the wordbook operation failed"));
}

// The service answered with a list that cannot be right, such as no wordbook at all.
inline std::exception_ptr assertionFailure(const char *what)
{
    return std::make_exception_ptr(std::logic_error(what));
}

} // namespace WordbookErrors

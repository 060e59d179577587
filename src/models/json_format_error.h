#pragma once

#include <stdexcept>
#include <string>

// Raised when a JSON record from the service or a cache file does not have the expected shape.
// Callers catch it per reply or file; nothing partly read is handed out.
class JsonFormatError : public std::runtime_error
{
public:
    explicit JsonFormatError(const std::string &what) : std::runtime_error(what) {}
};

#pragma once

#include <stdexcept>
#include <string>

// Raised when JSON from the service (the reply envelope, its data, a record in it) or from a
// cache file does not have the expected shape. Callers catch it per reply or file; nothing partly
// read is handed out.
class JsonFormatError : public std::runtime_error
{
public:
    explicit JsonFormatError(const std::string &what) : std::runtime_error(what) {}
};

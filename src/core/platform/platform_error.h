#pragma once

#include <stdexcept>
#include <string>

// A platform service refused or failed a request (device or package information, SDK calls).
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Something asked for a service or setting that does not exist on this platform.
class UnsupportedPlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

#pragma once
// The login type, stored by index, and the state of a live session.
#include <QString>

#include <optional>

enum class OVAuthType { EMPTY = 0, WX = 1, EMAILPASS = 2, ANONYMOUS = 3 };

// "OVAuthType.<name>".
QString toString(OVAuthType type);
// Throws std::out_of_range for an index outside 0 to 3.
OVAuthType authTypeFromIndex(long long index);

struct OVAuthState
{
    std::optional<OVAuthType> authType;
    QString refreshToken;
};

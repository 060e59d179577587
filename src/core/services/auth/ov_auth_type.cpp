/*
 * Names each login type and turns a stored index back into a type, refusing indexes outside the
 * four enumerators.
 */
#include "services/auth/ov_auth_type.h"

#include <stdexcept>

QString toString(OVAuthType type)
{
    switch (type) {
    case OVAuthType::EMPTY: return QStringLiteral("OVAuthType.EMPTY");
    case OVAuthType::WX: return QStringLiteral("OVAuthType.WX");
    case OVAuthType::EMAILPASS: return QStringLiteral("OVAuthType.EMAILPASS");
    case OVAuthType::ANONYMOUS: return QStringLiteral("OVAuthType.ANONYMOUS");
    }
    // Reached only by a value outside the enumerators, which yields an empty string.
    return {};
}

OVAuthType authTypeFromIndex(long long index)
{
    if (index < 0 || index > 3)
        throw std::out_of_range("stored login type is outside 0 to 3");
    return static_cast<OVAuthType>(index);
}

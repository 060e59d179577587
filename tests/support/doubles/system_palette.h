#pragma once
// Switches the appearance the way the system does: through the application's palette.
#include <optional>

namespace testsupport {
// A dark or a light palette; std::nullopt puts back the palette the application had first.
void setSystemDark(std::optional<bool> dark);
} // namespace testsupport

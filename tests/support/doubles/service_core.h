#pragma once
// A service client that starts afresh over the test's protected store.
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include <memory>

namespace testsupport {
// A new core over `secrets` (no configuration, no login service, no trace id held) and a fresh
// OVAuth.
inline void installServiceCore(std::shared_ptr<SecretStore> secrets)
{
    OVAuth::resetForTesting();
    OVCore::install(std::make_unique<OVCore>(std::move(secrets)));
}
} // namespace testsupport

#pragma once
// A service client that starts afresh over the test's protected store.
#include "app/app_root.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include <memory>

namespace testsupport {
// A new core over `secrets` (no configuration, no trace id held) with the process's login service
// and the frame's feedback attached: the ones the composition root wires to the repositories. The
// login service keeps its state in the core's protected entry, so it starts afresh too.
inline OVAuth &installServiceCore(std::shared_ptr<SecretStore> secrets)
{
    OVCore::install(std::make_unique<OVCore>(std::move(secrets)));
    OVAuth &auth = AppRoot::instance().auth();
    OVCore::instance().setAuthInstance(&auth);
    OVCore::instance().setFeedback(&AppRoot::instance().feedback());
    return auth;
}
} // namespace testsupport

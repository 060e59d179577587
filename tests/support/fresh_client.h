#pragma once
// The client core as before its first use, over the given protected store, with the process's
// login service attached: the one the composition root wires to the user repository.
#include "app/app_root.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include <memory>

namespace testsupport {

inline OVAuth &freshClient(std::shared_ptr<SecretStore> secrets)
{
    OVCore::resetForTesting(std::move(secrets));
    OVAuth &auth = AppRoot::instance().auth();
    OVCore::instance().setAuthInstance(&auth);
    return auth;
}

} // namespace testsupport

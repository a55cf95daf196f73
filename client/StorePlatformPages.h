#pragma once
// The store platform integration (core/PlatformIntegration.h) for the roots whose headers
// also see the streaming platforms' enumeration of the same name: its start at the menu's
// readiness and the player profile pages it opens.
#include <optional>
#include <string>

#include "core/StorePlatform.h"

namespace scrivora {

// Chooses the integration once from the login's store (none: an error is logged).
void InitStorePlatform(std::optional<StorePlatform> localStore);
// Before the integration is chosen no page opens.
void OpenStoreProfile(StorePlatform theirStore, const std::string& platformId);

}  // namespace scrivora

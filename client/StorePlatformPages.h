#pragma once
// The store platform integration (core/PlatformIntegration.h) for the roots whose headers
// also see the streaming platforms' enumeration of the same name: its start at the menu's
// readiness and the player profile pages it opens.
#include <memory>
#include <optional>
#include <string>

#include "core/StorePlatform.h"

namespace scrivora {

class IUrlOpener;
class PlatformIntegration;

// Chooses the client's integration once from the login's store, opening pages through the
// client's `opener` (no store: an error is logged).
void InitStorePlatform(PlatformIntegration& integration, std::optional<StorePlatform> localStore,
                       std::shared_ptr<IUrlOpener> opener);
// Before the integration is chosen no page opens.
void OpenStoreProfile(const PlatformIntegration& integration, StorePlatform theirStore, const std::string& platformId);

}  // namespace scrivora

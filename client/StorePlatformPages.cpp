// Starts the store platform integration and opens profile pages through it, apart from the
// headers whose streaming enumeration shares its name.
#include "client/StorePlatformPages.h"

#include <utility>

#include "core/PlatformIntegration.h"

namespace scrivora {

void InitStorePlatform(PlatformIntegration& integration, std::optional<StorePlatform> localStore,
                       std::shared_ptr<IUrlOpener> opener) {
    integration.Init(localStore, std::move(opener));
}

void OpenStoreProfile(const PlatformIntegration& integration, StorePlatform theirStore, const std::string& platformId) {
    if (PlatformObject* platform = integration.Current()) platform->ShowProfile(theirStore, platformId);
}

}  // namespace scrivora

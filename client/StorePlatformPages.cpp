// Starts the store platform integration and opens profile pages through it, apart from the
// headers whose streaming enumeration shares its name.
#include "client/StorePlatformPages.h"

#include "core/PlatformIntegration.h"

namespace scrivora {

void InitStorePlatform(std::optional<StorePlatform> localStore) { PlatformIntegration::Init(localStore); }

void OpenStoreProfile(StorePlatform theirStore, const std::string& platformId) {
    if (auto* integration = PlatformIntegration::Current()) integration->ShowProfile(theirStore, platformId);
}

}  // namespace scrivora

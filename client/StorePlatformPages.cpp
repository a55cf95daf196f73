#include "client/StorePlatformPages.h"

#include "core/PlatformIntegration.h"

namespace scrivora {

void InitStorePlatform(std::optional<StorePlatform> localStore) { PlatformIntegration::Init(localStore); }

void OpenStoreProfile(StorePlatform theirStore, const std::string& platformId) {
    if (auto* integration = PlatformIntegration::Current()) integration->ShowProfile(theirStore, platformId);
}

}  // namespace scrivora

// One client's core services: a memory store until the preference file is installed, the
// system's URL opener and the platform integration.
#include "core/ClientServices.h"

#include "core/PlatformIntegration.h"
#include "core/UrlOpener.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {

ClientServices::ClientServices()
    : memoryStore(std::make_shared<platform::MemoryKeyValueStore>()),
      urlOpener(std::make_shared<SystemUrlOpener>()),
      platformIntegration(std::make_unique<PlatformIntegrationState>()) {}

PlatformIntegration& ClientServices::StoreIntegration() { return platformIntegration->integration; }
LinkServices& ClientServices::Links() { return platformIntegration->links; }
ZoScreenshot& ClientServices::Screenshots() { return platformIntegration->screenshots; }

ClientServices::~ClientServices() = default;

}  // namespace scrivora

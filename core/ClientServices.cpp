// One client's core services, with the objects added by type torn down newest first; Current() is
// the client bound on this thread.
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

ClientServices::~ClientServices() {
    // The last made first: a later object may use an earlier one.
    while (!locals_.empty()) locals_.pop_back();
}

void* ClientServices::FindLocal(std::type_index type) const {
    for (const auto& [kind, object] : locals_) {
        if (kind == type) return object.get();
    }
    return nullptr;
}

ClientServices& ClientServices::Current() {
    if (ClientServices* bound = platform::ThreadBound<ClientServices>::Current()) return *bound;
    return Unbound();
}

ClientServices& ClientServices::Unbound() {
    static ClientServices unbound;
    return unbound;
}

}  // namespace scrivora

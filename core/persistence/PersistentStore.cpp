// Gives the current client's preference store, installed by the composition root.
#include "core/persistence/PersistentStore.h"

#include "core/ClientServices.h"
#include "core/log/LogHelper.h"

namespace scrivora {

platform::KeyValueStore& PersistentStore::Get() {
    ClientServices& client = ClientServices::Current();
    // A unique_lock, so that it can be released before the warning is logged: logging code that
    // itself asked for the store would otherwise wait on a mutex its own thread holds.
    std::unique_lock lock(client.mutex);
    if (client.store) return *client.store;
    // Read and set under the same lock, so when several threads arrive together only one of them
    // logs.
    const bool warn = !client.warnedAboutMemoryStore;
    client.warnedAboutMemoryStore = true;
    auto& fallback = *client.memoryStore;
    lock.unlock();
    if (warn) LogHelper::Warn("[Settings] No preference store installed; settings live in memory for this run");
    return fallback;
}

void PersistentStore::Install(std::shared_ptr<platform::KeyValueStore> store) {
    ClientServices& client = ClientServices::Current();
    std::lock_guard lock(client.mutex);
    client.store = std::move(store);
}

}  // namespace scrivora

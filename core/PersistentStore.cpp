/*
 * Picks the key-value store that settings use: the installed one, or else an in-memory one. Both
 * sit in one slot guarded by a mutex, which is created on first use. Values written to the memory
 * store are not copied when another store is installed.
 */
#include "core/PersistentStore.h"

#include <mutex>

#include "core/LogHelper.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {
namespace {

struct StoreSlot {
    std::mutex mutex;
    std::shared_ptr<platform::KeyValueStore> installed;
    std::shared_ptr<platform::KeyValueStore> fallback = std::make_shared<platform::MemoryKeyValueStore>();
    bool warned = false;
};

StoreSlot& Slot() {
    static StoreSlot slot;
    return slot;
}

}  // namespace

platform::KeyValueStore& PersistentStore::Get() {
    auto& slot = Slot();
    std::unique_lock lock(slot.mutex);
    if (slot.installed) return *slot.installed;
    const bool warn = !slot.warned;
    slot.warned = true;
    auto& fallback = *slot.fallback;
    // The lock is released before logging, because the mutex is not recursive and a logger that
    // called Get would block itself.
    lock.unlock();
    if (warn) LogHelper::Warn("[Settings] No preference store installed; settings live in memory for this run");
    return fallback;
}

void PersistentStore::Install(std::shared_ptr<platform::KeyValueStore> store) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.installed = std::move(store);
}

}  // namespace scrivora

#pragma once
// The key-value store every persisted setting reads and writes. The start-up path
// installs the product's store; until then (and in tools without one) settings live
// in a process-local memory store, and the first use logs a warning.
#include <memory>

#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class PersistentStore {
public:
    static platform::KeyValueStore& Get();
    // nullptr returns to the process-local memory store.
    static void Install(std::shared_ptr<platform::KeyValueStore> store);
};

}  // namespace scrivora

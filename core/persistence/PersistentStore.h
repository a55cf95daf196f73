#pragma once
// The key-value store every persisted setting reads and writes: the current client's
// (core/ClientServices.h). The composition root installs the client's preference file;
// until then (and in tools without one) settings live in the client's memory store,
// and the first use logs a warning.
#include <memory>

#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class PersistentStore {
public:
    static platform::KeyValueStore& Get();
    // Into the current client; nullptr returns to its memory store.
    static void Install(std::shared_ptr<platform::KeyValueStore> store);
};

}  // namespace scrivora

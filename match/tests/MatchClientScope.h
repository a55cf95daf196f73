#pragma once
// A client bound for a test: its services, an in-memory preference store installed as the
// persistent store, and its match context (safety options, moderation store) made current.
// Declared before what uses them, so it outlives them.
#include <memory>

#include "core/ClientServices.h"
#include "core/persistence/PersistentStore.h"
#include "match/MatchContext.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora::match_test {

struct MatchClientScope {
    ClientServices client;
    ClientServices::Scope bindClient{client};
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    bool installed = (PersistentStore::Install(store), true);
    MatchContext match;
    testsupport::BoundMatch bindMatch{match};

    ~MatchClientScope() { PersistentStore::Install(nullptr); }
};

}  // namespace scrivora::match_test

#pragma once
// A client bound for a test: its services, an in-memory preference store, and its match
// context over that store (safety options, moderation store) made current.
// Declared before what uses them, so it outlives them.
#include <memory>

#include "core/ClientServices.h"
#include "match/MatchContext.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora::match_test {

struct MatchClientScope {
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    MatchContext match{*store};
    testsupport::BoundMatch bindMatch{match};
};

}  // namespace scrivora::match_test

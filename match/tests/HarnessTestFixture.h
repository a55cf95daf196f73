#pragma once
// The fixture the round framework's tests share: peers of a harness match on the
// in-memory relay, the captured log, and helpers to read the relay's traffic and to
// build host states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/MatchMessageCatalog.h"
#include "net/party/PartyPayload.h"
#include "net/sync/SyncMessageCatalog.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "testsupport/match/HarnessMode.h"
#include "testsupport/match/MatchPeers.h"

namespace scrivora::match_test {

using testsupport::HarnessModeState;
using testsupport::HarnessPlayer;
using testsupport::HarnessRoundManager;
using testsupport::MatchPeers;

inline void DeclareHarnessOnce() {
    static const bool declared = [] {
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareMatchPartyMessages();
        testsupport::DeclareHarnessMessages();
        MessageDispatcher::InitTypes();
        return true;
    }();
    (void)declared;
}

// Every payload on the relay whose header is `header`, in sending order.
inline std::vector<const testsupport::MemoryRelay::Sent*> SentWithHeader(const testsupport::MemoryRelay& relay,
                                                                         int header) {
    std::vector<const testsupport::MemoryRelay::Sent*> found;
    for (const auto& sent : relay.traffic) {
        if (!sent.payload.empty() && sent.payload[0] == header) found.push_back(&sent);
    }
    return found;
}

// A host state in `phase` whose 30 s timer was stamped at `epoch`.
inline std::shared_ptr<HarnessModeState> StateAt(std::int32_t phase, std::int32_t epoch) {
    auto state = std::make_shared<HarnessModeState>();
    state->Phase = phase;
    state->Timer = std::make_shared<SyncedTimerState>(30, 0);
    state->Timer->CreatedAtEpoch = epoch;
    return state;
}

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareHarnessOnce();
        HarnessPlayer::notReady.clear();
        log = std::make_unique<sync_test::LogCapture>();
    }
    void TearDown() override {
        peers.reset();
        HarnessPlayer::notReady.clear();
        log.reset();
    }
    // Every peer of `peerIds` loads the match scene; the first is the host.
    void Start(std::vector<std::string> peerIds, HarnessRoundManager::Config config = {}) {
        ids = std::move(peerIds);
        peers = std::make_unique<MatchPeers>(ids);
        peers->StartMatch<HarnessRoundManager>(config);
    }
    // Started and every peer in the play phase.
    void StartPlaying(std::vector<std::string> peerIds, HarnessRoundManager::Config config = {}) {
        Start(std::move(peerIds), config);
        ASSERT_TRUE(peers->RunUntil(
            [&] {
                for (const auto& id : ids)
                    if (Rm(id).SyncedState->Phase != 2) return false;
                return true;
            },
            5.0));
    }
    HarnessRoundManager& Rm(const std::string& id) { return peers->Rm<HarnessRoundManager>(id); }
    bool Logged(const std::string& text) { return log->Text().find(text) != std::string::npos; }

    std::vector<std::string> ids;
    std::unique_ptr<sync_test::LogCapture> log;
    std::unique_ptr<MatchPeers> peers;
};

}  // namespace scrivora::match_test

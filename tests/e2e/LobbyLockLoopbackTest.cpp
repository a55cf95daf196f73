// The host's lock over the local relay and tools/services: a public lobby is in the
// service's list; the lock button takes it out at once (the forced heartbeat), and
// unlocking lists it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/settings/LobbyLockAndLimit.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/SceneObject.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "tests/e2e/LocalRelayTest.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

class LobbyLockLoopbackTest : public LobbyServicesTest {
protected:
    // The room codes the service lists now, as another player's browser asks for them.
    std::optional<std::vector<std::string>> Listed(LobbyFlowPeer& asker) {
        std::optional<std::vector<std::string>> codes;
        bool done = false;
        asker.services->client.GetLobbies(
            {}, {},
            [&](const std::vector<TrackedLobby>& lobbies) {
                codes.emplace();
                for (const auto& lobby : lobbies) codes->push_back(lobby.RoomCode);
                done = true;
            },
            [&](AuthError) { done = true; });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return codes;
    }
    bool Lists(LobbyFlowPeer& asker, const std::string& code) {
        const auto codes = Listed(asker);
        return codes && std::find(codes->begin(), codes->end(), code) != codes->end();
    }
};

TEST_F(LobbyLockLoopbackTest, LockTogglesTheServiceListing) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    ann.handler->TryCreatePublicMatch();
    ASSERT_TRUE(RunUntil([&] { return ann.Sync() && !ann.Sync()->GameSpec->RoomCode.empty(); }));
    const std::string code = ann.Sync()->GameSpec->RoomCode;
    ASSERT_TRUE(RunUntil([&] { return Lists(bob, code); }));

    auto* holder = platform::SceneObject::Create(ann.Lobby()->GetRuntime(), "Lock");
    auto* lock = holder->AddComponent<LockLobby>();
    lock->BindLobby(&ann.party);
    lock->PrivateLobby = platform::SceneObject::Create("Private", holder)->AddComponent<platform::Button>();
    lock->PublicLobby = platform::SceneObject::Create("Public", holder)->AddComponent<platform::Button>();
    RunFor(0.2);
    ASSERT_TRUE(lock->PublicLobby->Object().ActiveSelf());
    lock->PublicLobby->Press();
    EXPECT_TRUE(ann.Sync()->GameSpec->IsLobbyLocked);
    // Well inside the heartbeat's 10 s: the forced post takes it out.
    EXPECT_TRUE(RunUntil([&] { return !Lists(bob, code); }, 5.0));
    RunFor(0.2);
    lock->PrivateLobby->Press();
    EXPECT_TRUE(RunUntil([&] { return Lists(bob, code); }, 5.0));
}

}  // namespace
}  // namespace scrivora::e2e

// The per-frame match summary: nothing outside a connected relay match, the host line
// when the settings name a host, and the lines in order.
#include <gtest/gtest.h>

#include "app/reports/LogMatchState.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Builds the summary from stand-alone callbacks, then changes one condition at a time and compares
// the whole text, so the order of the lines and their breaks count as well.
TEST(LogMatchStateTest, SummaryLines) {
    platform::Runtime runtime{platform::RuntimeConfig{}, std::make_shared<platform::ManualClock>()};
    auto* component = platform::SceneObject::Create("match log")->AddComponent<LogMatchState>();
    bool connected = false;
    auto host = std::make_shared<GameSpecPlayer>();
    host->PlayfabUserId = "HOST1";
    MatchStateSources sources;
    // connected and host are captured by reference, so assigning to them later changes the next
    // summary without setting the sources again.
    sources.relayConnected = [&] { return connected; };
    sources.inRelayMatchScene = [] { return true; };
    sources.playersAtStartOfGame = [] { return std::size_t{4}; };
    sources.remotePresenceCount = [] { return std::size_t{3}; };
    sources.hostFromGameSpec = [&] { return host; };
    // Knows a single id, so the nickname Ann in the summary shows that the host's id was used for
    // the lookup.
    sources.presenceUserName = [](const std::string& id) -> std::optional<std::string> {
        return id == "HOST1" ? std::optional<std::string>("Ann") : std::nullopt;
    };
    // The same id as the host's, which is what makes the summary say IsLocalPlayer: True.
    sources.ownPlayerId = [] { return std::string("HOST1"); };
    // With no active mode state the last line keeps its label, and nothing follows it.
    sources.activeModeState = []() -> const ModeState* { return nullptr; };
    component->SetSources(sources);
    EXPECT_EQ(component->Summary(), "") << "nothing while the relay connection is down";

    connected = true;
    EXPECT_EQ(component->Summary(),
              "PlayersCount at start of game: 4\nCurrently connected Skiff Client RemotePresences Count: 3\n"
              "Host Player: GameSpecPlayer HOST1, Nick: Ann, IsLocalPlayer: True\nDumped State: ");
    // Without a host the whole host line is left out, not printed with blanks, and the lines
    // around it stay as they were.
    host = nullptr;
    EXPECT_EQ(component->Summary(),
              "PlayersCount at start of game: 4\nCurrently connected Skiff Client RemotePresences Count: 3\n"
              "Dumped State: ");
}

}  // namespace
}  // namespace scrivora

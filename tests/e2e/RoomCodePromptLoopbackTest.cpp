// A room code typed into the main menu's prompt joins the lobby another client hosts,
// through the local services (the code lookup) and the local relay, on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "menus/frontdoor/RoomCodePrompt.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/text/CaseMapping.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "tests/e2e/LocalRelayTest.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

class RoomCodePromptLoopbackTest : public LobbyServicesTest {
protected:
    static constexpr double kRealRequests = 120.0;

    LobbyFlowPeer& Peer(const std::string& id) { return LobbyServicesTest::Peer(id, kRealRequests); }
};

TEST_F(RoomCodePromptLoopbackTest, ATypedCodeJoinsTheHostedLobby) {
    auto& host = Peer("ann");
    auto& guest = Peer("bob");
    host.handler->TryCreatePublicMatch();
    ASSERT_TRUE(RunUntil([&] { return host.Sync() && !host.Sync()->GameSpec->RoomCode.empty(); }, kRealRequests));
    const std::string code = host.Sync()->GameSpec->RoomCode;

    RoomCodePromptServices services;
    services.clickSound = NullSeam{"headless: no sounds"};
    services.joinByRoomCode = [&](const std::string& normalised) {
        guest.handler->TryJoinByRoomCodeWWaitBox(normalised);
    };
    RoomCodePrompt prompt(std::move(services));
    // Typed in lower case, as the box hands it over (trimmed).
    prompt.TryJoin(platform::ToLower(code, "root"));
    ASSERT_TRUE(
        RunUntil([&] { return guest.Sync() && guest.Sync()->GotFirstSpecMsg && guest.Entry("bob"); }, kRealRequests));
    EXPECT_EQ(guest.Sync()->GameSpec->RoomCode, code);
    EXPECT_TRUE(RunUntil([&] { return host.Entry("bob") != nullptr; }, kRealRequests));
    EXPECT_TRUE(guest.dialogs.infos.empty());

    // A code nobody hosts ends in the lobby connection's own notice.
    auto& late = Peer("cat");
    RoomCodePromptServices lateServices;
    lateServices.clickSound = NullSeam{"headless: no sounds"};
    lateServices.joinByRoomCode = [&](const std::string& c) { late.handler->TryJoinByRoomCodeWWaitBox(c); };
    RoomCodePrompt other(std::move(lateServices));
    other.TryJoin(code == "QQQQ" ? "ZZZZ" : "qqqq");
    ASSERT_TRUE(RunUntil([&] { return !late.dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(late.dialogs.infos, std::vector<std::string>{"InvalidRoomCode!"});
}

}  // namespace
}  // namespace scrivora::e2e

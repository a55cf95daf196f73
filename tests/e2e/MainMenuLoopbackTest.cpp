// The main menu's way into play on loopback: a host opens a public match (the menu's host
// button), a second headless client's lobby browser finds it through the local lobby
// service and joins it over the local relay; and the game program, started with its
// services unreachable, keeps its menu locked with UICouldNotConnectToMatchmaking.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "tests/e2e/LocalRelayTest.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"
#include "testsupport/WiringLogCheck.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

// Drives the menu's path into a match at two levels. The first test wires browser components to
// the guest's lobby handler through callbacks: the host's room code goes out with a forced
// heartbeat, comes back as a row, and selecting that row joins the guest. The second runs the real
// executable as a child process and judges it only by its exit code and its log.
class MainMenuLoopbackTest : public LobbyServicesTest {
protected:
    static constexpr double kRealRequests = 120.0;

    // Hides the base's two-argument Peer, so the call must name the base class: an unqualified one
    // would find only this overload.
    LobbyFlowPeer& Peer(const std::string& id) { return LobbyServicesTest::Peer(id, kRealRequests); }
};

TEST_F(MainMenuLoopbackTest, AHostedLobbyIsFoundInTheBrowserAndJoined) {
    auto& host = Peer("ann");
    auto& guest = Peer("bob");
    host.handler->TryCreatePublicMatch();
    // Sync() can still be null while the match is being created, so it is tested before the room
    // code is read.
    ASSERT_TRUE(RunUntil([&] { return host.Sync() && !host.Sync()->GameSpec->RoomCode.empty(); }, kRealRequests));
    host.heartbeat->Force();

    // The guest's browser, on the guest's runtime and lobby connection.
    LobbyBrowserServices browser;
    LobbyConnectionHandler* handler = guest.handler;
    // The callbacks are copied into the wrappers, so they stay valid if the answer arrives after
    // this call has returned.
    browser.getLobbies = [handler](const std::vector<Language>& languages, auto ok, auto failed) {
        handler->GetLobbies(
            languages, [ok](const std::vector<TrackedLobby>& l) { ok(l); }, [failed](AuthError e) { failed(e); });
    };
    browser.joinLobby = [handler](const TrackedLobby& l) {
        handler->JoinLobby(l, PartyJoinContext::JoinLobbyAsClient());
    };
    browser.isKickedFrom = [handler](const std::string& ip, std::int32_t id) {
        return handler->IsMatchWeWereKickedFrom(ip, id);
    };
    platform::Runtime& runtime = guest.client.runtime;
    browser.createRow = [&runtime](platform::SceneObject& parent) {
        return platform::SceneObject::Create(runtime, "Row", &parent)->AddComponent<LobbyListEntry>(LobbyRowServices{});
    };
    auto* panel = platform::SceneObject::Create(runtime, "LobbyList");
    panel->KeepAcrossSceneLoads();
    auto* list = panel->AddComponent<LobbyList>(browser);
    list->Parent = platform::SceneObject::Create(runtime, "Rows", panel);
    auto* filters = panel->AddComponent<LobbyFilterManager>(LobbyFilterServices{});
    // List and filter manager refer to each other, so both must exist before linking, and both
    // links are set before the first SetActive().
    filters->LobbyList = list;
    list->FilterManager = filters;

    bool found = false;
    // The lobby may not be listed at the first request, so the list is activated again, up to 20
    // times with a limit of 120 / 4 = 30 each.
    for (int attempt = 0; attempt < 20 && !found; ++attempt) {
        list->SetActive();
        found = RunUntil([&] { return !list->SpawnedEntries().empty(); }, kRealRequests / 4);
    }
    ASSERT_TRUE(found) << "the hosted lobby never reached the browser";
    // Reading begin() needs a non-empty map, which the assertion above ensures.
    auto* row = list->SpawnedEntries().begin()->second.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Data.RoomCode, host.Sync()->GameSpec->RoomCode);
    // Ok() takes no row, so the selection has to come first.
    list->SetCurrent(*row);
    list->Ok();
    ASSERT_TRUE(
        RunUntil([&] { return guest.Sync() && guest.Sync()->GotFirstSpecMsg && guest.Entry("bob"); }, kRealRequests));
    // The guest's own entry does not prove that the host has seen the join, so the host's side is
    // awaited separately.
    EXPECT_TRUE(RunUntil([&] { return host.Entry("bob") != nullptr; }, kRealRequests));
}

TEST_F(MainMenuLoopbackTest, WithTheServicesDownTheMenuStaysLocked) {
    // Declared before the child process and so destroyed after it.
    testsupport::TempDir dataHome;
    testsupport::ChildProcess game;
    // A port nobody listens on.
    ASSERT_TRUE(game.Start(SCRIVORA_EXECUTABLE, {"--headless", "--profile", "offline", "--frames", "600"},
                           {"XDG_DATA_HOME=" + dataHome.Path().string(), "SCRIVORA_SERVICES_URL=http://127.0.0.1:9",
                            "SDL_AUDIODRIVER=dummy"}));
    // The log is read only after the game has exited, when nothing more is being written to it.
    EXPECT_EQ(game.WaitForExit(std::chrono::seconds(60)), 0);
    std::ifstream log(dataHome / "scrivora" / "profiles" / "offline" / "Player.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Unable to play: Failed to contact lobby server or parse response!"), std::string::npos)
        << text.str().substr(0, 2000);
    // An empty log would pass this check too; the search above for the failure message rules that
    // out.
    EXPECT_EQ(text.str().find("Ready to play!"), std::string::npos);
    EXPECT_EQ(testsupport::WiringLogMismatch(dataHome / "scrivora" / "profiles" / "offline" / "Player.log",
                                             SCRIVORA_SOURCE_DIR),
              "");
}

}  // namespace
}  // namespace scrivora::e2e

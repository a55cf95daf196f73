#pragma once
// The fixture of the lobby and menu loopback tests: the local relay, the local services
// listing it, and lobby peers logged in on demand. Tests hold the peers by reference; they
// go before the relay and the services.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "platform/web/HttpClient.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LocalRelayTest.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/WiringLogCheck.h"
#include "testsupport/account/PlayerLogin.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {

class LobbyServicesTest : public LocalRelayTest {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareLobbyPartyMessages();
        MessageDispatcher::InitTypes();
        ServicesConfig config;
        config.relays.push_back(LocalRelay{"127.0.0.1", relayPort, relayPort + 1});
        services = std::make_unique<ServicesServer>(config);
        ASSERT_TRUE(services->Start());
    }
    void TearDown() override {
        peers.clear();
        LocalRelayTest::TearDown();
        services.reset();
    }

    // Frame time granted to a wait on the local services' HTTP answers. They come in real time
    // while frames run about twenty times faster, so a loaded machine needs this margin.
    static constexpr double kServiceAnswerFrameSeconds = 120.0;

    // A new peer, once it has logged in and fetched the relays (within `frameSeconds`);
    // `hostPlayerLimit` is the lobby size it hosts with.
    // `relayPort` and `connection` reach the relay client as AddClient's do (a cuttable link).
    LobbyFlowPeer& Peer(const std::string& id, double frameSeconds = kServiceAnswerFrameSeconds,
                        int hostPlayerLimit = 8, std::optional<std::uint16_t> relayPort = std::nullopt,
                        RelayConnectionConfig connection = {}) {
        auto& client = AddClient(id, relayPort, connection);
        peers.push_back(std::make_unique<LobbyFlowPeer>(client, services->BaseUrl(), hostPlayerLimit));
        LobbyFlowPeer& peer = *peers.back();
        EXPECT_TRUE(RunUntil([&] { return peer.Ready(); }, frameSeconds)) << id;
        return peer;
    }

    // Signs up the profile "guest" under `dataHome` as a returning player whose device is
    // linked and who has chosen the nickname "Guest", through `client`'s queue; its title
    // user id, empty when that failed.
    std::string SignUpGuestProfile(testsupport::HeadlessClient& client, const std::filesystem::path& dataHome) {
        const std::filesystem::path profile = dataHome / "scrivora" / "profiles" / "guest";
        platform::SqliteKeyValueStore preferences(profile / "Scrivora" /
                                                  platform::SqliteKeyValueStore::kDefaultFileName);
        platform::HttpClient http(client.runtime.Queue());
        auto* owner = platform::SceneObject::Create(client.runtime, "sign-up")->AddComponent<platform::Component>();
        testsupport::PlayerLogin signUp(http, preferences, *owner, services->BaseUrl());
        signUp.Start();
        std::string guestId;
        if (RunUntil([&] { return signUp.LoggedIn().has_value(); }) && *signUp.LoggedIn() &&
            RunUntil([&] { return services->Backend().ByDevice(signUp.platformData.UserOrDeviceId).has_value(); }) &&
            services->Backend().SetDisplayName(signUp.network.PlayfabUser->MasterPlayerUserId, "Guest"))
            guestId = signUp.network.PlayfabUser->PlayfabTitleUserId;
        platform::SceneObject::DestroyImmediate(&owner->Object());
        return guestId;
    }

    // The game as a second program started by an invitation link:
    // `scrivora --headless --test-client --profile guest +connect_lobby CODE`.
    bool StartGuestProgram(testsupport::ChildProcess& guest, const std::filesystem::path& dataHome,
                           const std::string& code) {
        return guest.Start(SCRIVORA_EXECUTABLE,
                           {"--headless", "--test-client", "--profile", "guest", "+connect_lobby", code},
                           {"XDG_DATA_HOME=" + dataHome.string(), "SCRIVORA_SERVICES_URL=" + services->BaseUrl(),
                            "SDL_AUDIODRIVER=dummy"});
    }

    // The guest program runs the real root: its log names exactly the pending seams.
    static void ExpectGuestWiringAsPending(const std::filesystem::path& dataHome) {
        EXPECT_EQ(testsupport::WiringLogMismatch(dataHome / "scrivora" / "profiles" / "guest" / "Player.log",
                                                 SCRIVORA_SOURCE_DIR),
                  "");
    }

    std::unique_ptr<ServicesServer> services;
    std::vector<std::unique_ptr<LobbyFlowPeer>> peers;
};

}  // namespace scrivora::e2e

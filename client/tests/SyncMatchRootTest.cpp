// The composition root's Sync and Chain match wiring on one whole client hosting a Sync
// match on the in-memory relay: client accolade reports reach the client's Sync accolade
// parser under the drawing id, the stage shows the catalogue's portraits and plays its
// clips on the client's sound pool, the drawer's canvas goes to the image archive (a fake
// archive service on 127.0.0.1 records the upload), the canvas sounds its strokes, the
// match end removes the in-match chat and switches the match screen off, and Chain's hooks
// reach its parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/audio/SoundProvider.h"
#include "client/ClientComposition.h"
#include "client/MatchArchiveRoot.h"
#include "client/MatchAudio.h"
#include "client/SyncMatchRoot.h"
#include "core/GlobalVars.h"
#include "core/persistence/PersistentSettings.h"
#include "core/ServiceEndpoints.h"
#include "catalogue/CatalogueFile.h"
#include "drawing/archive/ArchiveImage.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "match/MatchContext.h"
#include "match/chatui/IngameChat.h"
#include "modes/chain/ChainAccoladeParser.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/SyncZoPlayer.h"
#include "modes/sync/SyncZoPlayer_M.h"
#include "modes/sync/screens/SyncDrawModule.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/Audience_Abstract.h"
#include "modes/sync/stage/BigCurtain.h"
#include "net/party/MessageDispatcher.h"
#include "net/sync/ClientMatchState.h"
#include "net/sync/CommonMessages.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/match/MemoryRelay.h"
#include "client/tests/ClientRig.h"

namespace scrivora {
namespace {

using testing::kAssets;
using testing::SyncClient;

class SyncMatchRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingSortingLayers::RegisterAll();
        testing::DeclareOnce();
    }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    platform::FakeHttpServer archive;
};

const CharacterPlacer* FindPlacer(const platform::SceneObject& object) {
    if (object.Name() == "AnimatedCharacter" && object.ActiveSelf())
        if (const auto* placer = object.GetComponent<CharacterPlacer>()) return placer;
    for (const platform::SceneObject* child : object.Children())
        if (const auto* found = FindPlacer(*child)) return found;
    return nullptr;
}

TEST_F(SyncMatchRootTest, TheClientsSyncSceneReachesAccoladesStageAndArchive) {
    archive.On("POST", "/submitp", platform::FakeHttpReply::Text("ok"));
    SyncClient client(root / "ann", archive.BaseUrl(), [](SyncClient& self, SyncMatchSceneConfig& sync) {
        ConnectSyncImageArchive(
            self.app->Http(), self.context.Preferences(), [] { return std::uint8_t{3}; },
            [&self] { return self.context.Core().Endpoints().IMAGE_ARCHIVE_BASE_URL; }, sync);
        ConnectSyncAccolades(self.match, sync);
        self.stage = [](SyncClient& c) {
            return MakeSyncStageServices({&c.app->Audio(), kAssets, c.views.get(), c.dictionary.get(), &c.match});
        };
    });
    const std::string rirave = "2699d71d-815c-484e-9a25-77b51dddcbde";
    client.StartMatch(rirave);
    for (int i = 0; i < 30 && SyncZoPlayer::LocalOf(client.match) == nullptr; ++i) client.Frame();
    SyncRoundManager* rm = dynamic_cast<SyncRoundManager*>(client.match.Round().activeRoundManager);
    ASSERT_NE(rm, nullptr);
    SyncZoPlayer* local = SyncZoPlayer::LocalOf(client.match);
    ASSERT_NE(local, nullptr);
    for (int i = 0; i < 10; ++i) client.Frame();

    // A client's report lands in this client's Sync parser under the reporter's drawing id.
    auto report = std::make_shared<AccoladeMessages::ClientAccoladeData>();
    report->MajorRound = 0;
    report->Floats.insert_or_assign(AccoladeEnum::Misc_Lightning, 2.5f);
    rm->RegisterClientAccoladeData("ann", report);
    const auto& perDrawing = client.match.SyncAccolades().GetDataForPlayer("ann").DataPerDrawing;
    ASSERT_EQ(perDrawing.size(), 1U);
    EXPECT_TRUE(perDrawing.contains(local->GenDrawingId(0)));
    EXPECT_TRUE(rm->SyncHooks.evaluateAccoladesOnGameEnd);

    // The stage: the desk shows the catalogue's character, placed; the curtain
    // plays its clip on the client's sound pool.
    Audience_Abstract* audience = Audience_Abstract::Instance();
    ASSERT_NE(audience, nullptr);
    audience->SetUpDesks(1, false);
    audience->SetPlayers({AudienceSlotData{"ann", "Ann", rirave, Platform::None, 0, true, false}});
    client.Frame();
    const CharacterPlacer* placer = nullptr;
    for (const platform::SceneObject* object : client.runtime.Scenes().ActiveScene()->RootObjects())
        if (placer == nullptr) placer = FindPlacer(*object);
    ASSERT_NE(placer, nullptr) << "a desk or cell shows the character placed";
    ASSERT_NE(placer->CurrentlySetCharacter, nullptr);
    EXPECT_EQ(placer->CurrentlySetCharacter->PlayfabCatalogID, rirave);
    SoundProvider* sounds = client.app->Audio().Sounds();
    ASSERT_NE(sounds, nullptr);
    BigCurtain* curtain = BigCurtain::Instance();
    ASSERT_NE(curtain, nullptr);
    const int before = sounds->NextIndex();
    curtain->OpenCurtain();
    curtain->CloseCurtain();
    EXPECT_NE(sounds->NextIndex(), before) << "the curtain clip loaded and played";

    // The drawer's own canvas goes to the image archive with the word and the language.
    ASSERT_TRUE(rm->SyncHooks.archiveOwnDrawing);
    rm->SyncHooks.archiveOwnDrawing("ice cream");
    auto* uploader = rm->Object().GetComponent<ArchiveImage>();
    ASSERT_NE(uploader, nullptr);
    EXPECT_EQ(uploader->Started(), 1U);
    ASSERT_TRUE(archive.WaitForRequests(1));
    const auto upload = archive.RequestsTo("/submitp");
    ASSERT_EQ(upload.size(), 1U);
    EXPECT_NE(upload[0].body.find("ice cream"), std::string::npos);

    // Without the player's consent nothing leaves the device.
    PersistentBool(client.app->Client().Preferences(), "data_collection", true).SetValue(false);
    rm->SyncHooks.archiveOwnDrawing("ice cream");
    EXPECT_EQ(uploader->Started(), 1U);
}

// The client's Sync scene on a phone (the phone layout forced on) spawns the phone's player
// objects, with the phone rules on; a desktop spawns the desktop ones.
TEST_F(SyncMatchRootTest, APhonesSyncSceneSpawnsThePhonePlayers) {
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        GlobalVars::SetIsMobile(phone);
        SyncClient client(root / (phone ? "phone" : "desktop"), archive.BaseUrl(),
                          [](SyncClient&, SyncMatchSceneConfig&) {});
        client.StartMatch("2699d71d-815c-484e-9a25-77b51dddcbde");
        for (int i = 0; i < 30 && SyncZoPlayer::LocalOf(client.match) == nullptr; ++i) client.Frame();
        GlobalVars::SetIsMobile(false);
        SyncZoPlayer* local = SyncZoPlayer::LocalOf(client.match);
        ASSERT_NE(local, nullptr);
        EXPECT_EQ(dynamic_cast<SyncZoPlayer_M*>(local) != nullptr, phone);
        EXPECT_EQ(local->PlayerHooks.isMobile, phone);
    }
}

TEST_F(SyncMatchRootTest, ChainHooksReachTheClientsChainParser) {
    MatchContext match;
    ChainMatchSceneConfig chain;
    ConnectChainAccolades(match, chain);
    ASSERT_TRUE(chain.hooks);
    const ChainModeHooks hooks = chain.hooks();
    ASSERT_TRUE(hooks.persistClientAccoladeData);
    ASSERT_TRUE(hooks.evaluateAccoladesOnGameEnd);
    auto report = std::make_shared<AccoladeMessages::ClientAccoladeData>();
    hooks.persistClientAccoladeData("bob", report, 16338);
    EXPECT_TRUE(match.ModeStore<ChainAccoladeParser>().GetDataForPlayer("bob").DataPerDrawing.contains(16338));
    hooks.persistClientAccoladeData("bob", nullptr, 16400);  // an empty report changes nothing
    EXPECT_FALSE(match.ModeStore<ChainAccoladeParser>().GetDataForPlayer("bob").DataPerDrawing.contains(16400));
}

// The Sync scene's canvas plays the pen stroke through the screens' clips, and the match
// end removes the in-match chat (the guess module) and switches the match screen off.
TEST_F(SyncMatchRootTest, TheClientsSyncSceneSoundsItsStrokesAndEndsItsMatchScreen) {
    SyncClient client(root / "ann", archive.BaseUrl(), [](SyncClient& self, SyncMatchSceneConfig& sync) {
        sync.screenSources = [&self, sources = sync.screenSources] {
            SyncSceneScreenSources built = sources();
            ConnectMatchScreenAudio(self.app->Audio(), kAssets, "chain", built.services);
            return built;
        };
    });
    client.StartMatch("2699d71d-815c-484e-9a25-77b51dddcbde");
    for (int i = 0; i < 30 && SyncZoPlayer::LocalOf(client.match) == nullptr; ++i) client.Frame();
    SyncZoPlayer* local = SyncZoPlayer::LocalOf(client.match);
    ASSERT_NE(local, nullptr);
    platform::Scene* scene = client.runtime.Scenes().ActiveScene();
    ASSERT_NE(scene, nullptr);
    platform::SceneObject* screen = scene->FindRoot("SyncMatchScreen");
    ASSERT_NE(screen, nullptr);

    auto* draw = screen->GetComponent<SyncDrawModule>();
    ASSERT_NE(draw, nullptr);
    ASSERT_TRUE(draw->StrokeSound.Connected());
    SoundProvider* sounds = client.app->Audio().Sounds();
    ASSERT_NE(sounds, nullptr);
    const int before = sounds->NextIndex();
    draw->StrokeSound();
    EXPECT_NE(sounds->NextIndex(), before) << "the stroke's clip reached the sound pool";

    const SyncPlayerHooks& hooks = local->PlayerHooks;
    ASSERT_TRUE(hooks.destroyIngameChat.Connected());
    ASSERT_TRUE(hooks.deactivateMatchObjects.Connected());
    ASSERT_NE(client.match.Panels().Active(), nullptr);
    ASSERT_FALSE(screen->Children().empty());
    hooks.deactivateMatchObjects();
    hooks.destroyIngameChat();
    client.Frame();
    EXPECT_EQ(client.match.Panels().Active(), nullptr);
    for (const platform::SceneObject* child : screen->Children()) EXPECT_FALSE(child->ActiveSelf()) << child->Name();
}

}  // namespace
}  // namespace scrivora

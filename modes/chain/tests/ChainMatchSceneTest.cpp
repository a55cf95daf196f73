// The Chain match scene's builder: loading the Chain scene starts a Chain round manager
// over the link it is given (a scene without a link stays empty, logged); the local
// player's scene carries the screens and the client's reconnect prompt; the census of
// the screens' seams names only what the root brings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/playerlist/ChainPlayerListScreen.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "match/chatui/IngameChat.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "ui/kit/UiKitContext.h"
#include "ui/reconnect/ReconnectionUI.h"

namespace scrivora::chain_test {
namespace {

TEST(ChainMatchScene, LoadingTheChainSceneStartsTheRoundManager) {
    DeclareOnce();
    testsupport::ScopedLogCapture log;
    testsupport::MatchPeers peers({"ann", "bob", "cat", "dan"});
    auto spec = peers.SpecOfAll();
    spec->RoundCount = 1;
    int built = 0;
    for (auto& peer : peers.peers) {
        peer->With([&] {
            peer->client.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            ChainMatchSceneConfig config;
            config.link = [link = peer->link] { return link; };
            config.onBuilt = [&built](ChainRoundManager&) { ++built; };
            RegisterChainMatchScene(peer->runtime, peer->match, config);
            peer->runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
        });
    }
    EXPECT_EQ(built, 4);
    ASSERT_TRUE(peers.RunUntil([&] {
        auto* rm = dynamic_cast<ChainRoundManager*>(peers.Peer("ann").Rm());
        return rm != nullptr && rm->SyncedState->RoundPhase == ChainModeRoundPhase::ChoosingWord;
    }));

    // The scene carries the chat panel and the player lists; the local player drives the
    // please-wait overlay over the wait screen.
    auto& ann = peers.Peer("ann");
    ann.With([&] {
        ASSERT_NE(ann.match.Panels().Active(), nullptr);
        EXPECT_TRUE(ann.match.Panels().Active()->ChatSendTarget != nullptr);
        ChainPlayerListScreen* overlay = nullptr;
        for (platform::SceneObject* root : ann.runtime.Scenes().ActiveScene()->RootObjects())
            if (auto* found = root->GetComponent<ChainPlayerListScreen>()) overlay = found;
        ASSERT_NE(overlay, nullptr);
        // The local player initialised it with the starting players and marks each of them.
        EXPECT_TRUE(overlay->AllInitialised());
        EXPECT_EQ(overlay->SubmittedByIdx().size(), 4U);
        overlay->SetSubmitted("zed", true, ChainPlayerListAction::Drawing);  // unknown: skipped
        EXPECT_EQ(overlay->SubmittedByIdx().size(), 4U);
        overlay->ShowOverlay();
        EXPECT_EQ(ChainPlayerListScreen::ToListAction(ChainPlayerListAction::ChoosingWord),
                  player_lists::Action::ChoosingWord);
        overlay->HideOverlay();
    });

    platform::Runtime lone(platform::RuntimeConfig{}, std::make_shared<platform::ManualClock>());
    MatchContext loneMatch;
    RegisterChainMatchScene(lone, loneMatch, {});
    lone.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
    EXPECT_NE(log.Text().find("no relay match"), std::string::npos);
}

platform::SceneObject* FindShown(platform::SceneObject& at, const std::string& name) {
    if (!at.ActiveInHierarchy()) return nullptr;
    if (at.Name() == name) return &at;
    for (platform::SceneObject* child : at.Children())
        if (platform::SceneObject* found = FindShown(*child, name)) return found;
    return nullptr;
}

platform::SceneObject* FindShown(testsupport::MatchPeer& peer, const std::string& name) {
    for (platform::SceneObject* root : peer.runtime.Scenes().ActiveScene()->RootObjects())
        if (platform::SceneObject* found = FindShown(*root, name)) return found;
    return nullptr;
}

// One peer builds its match screen from the client's drawing context; the others stay
// headless. The cutoffs move the unplayed match through every phase, and the local
// player drives the screens it was given: word choice, drawing, guessing, round end.
TEST(ChainMatchScene, TheBuiltSceneCarriesTheTurnScreensAndThePresentation) {
    DeclareOnce();
    DrawingSortingLayers::RegisterAll();
    // The client's reconnect prompts and UI kit outlive its scenes.
    ReconnectionPrompts prompts;
    UiKitContext kit;
    testsupport::MatchPeers peers({"ann", "bob", "cat", "dan"});
    auto spec = peers.SpecOfAll();
    spec->RoundCount = 1;
    spec->BrushOptions.STime = 15;
    spec->BrushOptions.SGuessTime = 15;
    spec->BrushOptions.FastMode = true;
    platform::Input input;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    for (auto& peer : peers.peers) {
        peer->With([&] {
            peer->client.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            ChainMatchSceneConfig config;
            config.link = [link = peer->link] { return link; };
            if (peer->id == "ann")
                config.playerScreens = [&runtime = peer->runtime, &drawing, &prompts, &kit](ChainRoundManager& rm) {
                    ChainSceneScreenSources sources;
                    sources.drawing = &drawing;
                    sources.buildReconnectPrompt = [&prompts, &kit](platform::SceneObject& canvas) {
                        BuildReconnectionPrompt(canvas, kit, prompts, {}, false);
                    };
                    return BuildChainSceneScreens(runtime, sources, rm);
                };
            RegisterChainMatchScene(peer->runtime, peer->match, config);
            peer->runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
        });
    }
    auto& ann = peers.Peer("ann");
    const auto phase = [&] {
        auto* rm = dynamic_cast<ChainRoundManager*>(ann.Rm());
        return rm != nullptr ? rm->SyncedState->RoundPhase : ChainModeRoundPhase::WaitForConnect;
    };
    ASSERT_TRUE(peers.RunUntil([&] { return phase() == ChainModeRoundPhase::ChoosingWord; }));
    ann.With([&] {
        ChainZoPlayer* local = ChainZoPlayer::LocalOf(ann.match);
        ASSERT_NE(local, nullptr);
        const ChainPlayerScreens& s = local->Screens;
        EXPECT_NE(s.ChainHeader, nullptr);
        EXPECT_NE(s.ChooseWordModule, nullptr);
        EXPECT_NE(s.TypeWordPrompt, nullptr);
        EXPECT_NE(s.AcceptWordPrompt, nullptr);
        EXPECT_NE(s.DrawModule, nullptr);
        EXPECT_NE(s.GuessModule, nullptr);
        EXPECT_NE(s.GetReadyPrompt, nullptr);
        ASSERT_NE(s.PresentationManager, nullptr);
        EXPECT_NE(s.WaitScreenWithAvatars, nullptr);
        EXPECT_NE(FindShown(ann, "ChooseWord.Option0"), nullptr);
        // The round counter with the phase timer, the heads of who is still choosing, and
        // the menu button of the leave prompt.
        EXPECT_NE(FindShown(ann, "RoundInfoDisplay"), nullptr);
        EXPECT_NE(FindShown(ann, "PhaseTimer"), nullptr);
        EXPECT_NE(FindShown(ann, "WaitingHeads"), nullptr);
        EXPECT_NE(FindShown(ann, "MatchMenuButton"), nullptr);
        EXPECT_EQ(FindShown(ann, "MatchStandIn"), nullptr);
        // The lobby's event system went with its scene: the match scene has its own.
        EXPECT_NE(platform::EventSystem::Current(), nullptr);
        // The reconnect prompt, hidden, last on the screen canvas: over the turn screens.
        ReconnectionUI* prompt = prompts.Instance();
        ASSERT_NE(prompt, nullptr);
        platform::SceneObject* canvas = prompt->Object().Parent();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->Name(), "ChainMatchScreen");
        EXPECT_EQ(canvas->Children().back(), &prompt->Object());
        EXPECT_FALSE(prompt->Showing());
    });
    // The headless peers have none.
    peers.Peer("bob").With(
        [&] { EXPECT_EQ(ChainZoPlayer::LocalOf(peers.Peer("bob").match)->Screens.DrawModule, nullptr); });

    ASSERT_TRUE(peers.RunUntil([&] { return phase() == ChainModeRoundPhase::Drawing; }, 120));
    peers.RunFor(1);
    ann.With([&] {
        EXPECT_TRUE(ChainZoPlayer::LocalOf(ann.match)->Screens.DrawModule->IsShowing());
        EXPECT_NE(FindShown(ann, "ChainDraw.Canvas"), nullptr);
    });
    ASSERT_TRUE(peers.RunUntil([&] { return phase() == ChainModeRoundPhase::RoundEnding; }, 240));
    peers.RunFor(1);
    ann.With([&] {
        const ChainZoPlayer* local = ChainZoPlayer::LocalOf(ann.match);
        EXPECT_FALSE(local->Screens.DrawModule->IsShowing());
        EXPECT_NE(local->Screens.PresentationManager->CurrentChain(), nullptr);
    });
    EXPECT_TRUE(peers.RunUntil([&] { return phase() == ChainModeRoundPhase::MatchEnding; }, 240));
    peers.RunFor(1);
    // The in-match chat goes at the match end (the ending has its own).
    ann.With([&] {
        platform::SceneObject* lists = FindShown(ann, "ChatAndPlayerLists");
        ASSERT_NE(lists, nullptr);
        EXPECT_EQ(FindShown(*lists, "IngameChat"), nullptr);
    });
}

// The census of the screens' shared seams: the scene connects the match's own answers,
// so empty sources leave exactly what the root brings; filled sources leave none.
TEST(ChainMatchScene, TheScreensCensusNamesOnlyWhatTheRootBrings) {
    ChainSceneScreenSources sources;
    WiringGaps empty;
    ListChainSceneScreensWiring(sources, empty);
    EXPECT_EQ(std::set<std::string>(empty.Names().begin(), empty.Names().end()),
              (std::set<std::string>{
                  "ChainScreenContext.showPromptBox", "ChainPresentationServices.localiseSmart",
                  "ChainPresentationServices.placeCharacter", "ChainPresentationServices.freeCharFromUsername",
                  "ChainPresentationServices.spawnLine", "ChainPresentationServices.playSound",
                  "ChainPresentationServices.startOrSetChain", "ChainPresentationServices.streamingIcon"}));

    platform::Input input;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    sources.drawing = &drawing;
    sources.services.localiseSmart = [](const std::string& key, const std::map<std::string, std::string>&) {
        return key;
    };
    sources.services.playOneShot = [](const std::string&, float, float) {};
    sources.showPromptBox = [](const std::string&, std::function<void()>, std::function<void()>) {};
    sources.extendPresentation = [](ChainPresentationServices& presentation) {
        presentation.placeCharacter = [](platform::SceneObject&, const std::string&, CharacterAnim) {};
        presentation.freeCharFromUsername = [](const std::string& name) { return name; };
        presentation.startOrSetChain = [](std::uint32_t, const std::string&,
                                          const std::vector<std::shared_ptr<ChainSummary>>&, int, int, bool) {};
        presentation.streamingIcon = [](Platform) { return std::shared_ptr<const platform::Sprite>(); };
    };
    WiringGaps filled;
    ListChainSceneScreensWiring(sources, filled);
    EXPECT_TRUE(filled.Names().empty()) << filled.Names().front();
}

}  // namespace
}  // namespace scrivora::chain_test

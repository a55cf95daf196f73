// Four clients of one Chain match over the memory relay play the turns of a round up to
// its round end driven only through their screens: each client has the real match screens
// (word choice, drawing and guessing screens, header) on its own canvas, event system and
// scripted input, and its player object sends what those screens hand it. No client
// answers at the message level.
//
// One process holds all four screens, so before each client's frame only its canvas takes
// pointer hits and its event system is the current one.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/services/RuntimeGameClock.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/screens/ChainMatchScreens.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "modes/chain/tests/ChainTestArchive.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDriver.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora {
namespace {

using Phase = ChainModeRoundPhase;

// One client's screens and what drives them.
struct ScreenClient {
    platform::Input input;
    platform::ScriptedInputSource script;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    MatchScreenServices services;
    ChainScreenContext context;
    std::unique_ptr<ChainMatchScreens> set;
    std::unique_ptr<RuntimeGameClock> clock;  // over the peer's runtime
    platform::SceneObject* root = nullptr;
    platform::Canvas* canvas = nullptr;
    platform::EventSystem* events = nullptr;
    int drawings = 0, guesses = 0, choices = 0;

    // The object of that name on screen (past header bubbles keep their hidden inputs).
    platform::SceneObject* Shown(platform::SceneObject& at, const std::string& name) {
        if (!at.ActiveInHierarchy()) return nullptr;
        if (at.Name() == name) return &at;
        for (auto* child : at.Children())
            if (auto* found = Shown(*child, name)) return found;
        return nullptr;
    }
    platform::SceneObject* Shown(const std::string& name) { return Shown(*root, name); }
    platform::Vector2 Centre(platform::SceneObject& o) {
        return platform::UiDriver::ScreenCenter(platform::RectTransform::Of(o));
    }
};

TEST(ChainScreensHarness, FourClientsPlayTheTurnsOfARoundThroughTheirScreens) {
    chain_test::DeclareOnce();
    DrawingSortingLayers::RegisterAll();
    platform::ScreenSettings::Main().SetSizePixels({640, 360});
    const std::vector<std::string> ids{"p0", "p1", "p2", "p3"};
    chain_test::ChainRig rig(ids);
    rig.script.silent = {ids.begin(), ids.end()};

    std::map<std::string, std::unique_ptr<ScreenClient>> clients;
    for (auto& peer : rig.peers.peers) {
        auto client = std::make_unique<ScreenClient>();
        ScreenClient& c = *client;
        peer->With([&] {
            // Each client draws through the camera of its own runtime.
            auto* camera =
                platform::SceneObject::Create(peer->runtime, "Main Camera")->AddComponent<platform::Camera2D>();
            camera->SetOrthographicSize(5);
            c.events =
                platform::SceneObject::Create(peer->runtime, "EventSystem")->AddComponent<platform::EventSystem>();
            c.events->SetInput(&c.input);
            c.events->SetInputSource(&c.script);
            c.root = platform::SceneObject::Create(peer->runtime, "MatchScreen");
            platform::RectTransform::Of(*c.root);
            c.canvas = c.root->AddComponent<platform::Canvas>();
            auto* scaler = c.root->AddComponent<platform::CanvasScaler>();
            scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = {1280, 720};
            scaler->matchWidthOrHeight = 0.5f;
            c.context.services = &c.services;
            c.clock = std::make_unique<RuntimeGameClock>(peer->runtime);
            ChainTurnScreenDeps deps{c.drawing, c.canvasServices, c.accolades, c.context, *c.clock};
            c.set = BuildChainMatchScreens(*c.root, chain_test::WithoutArchive(deps), c.context, {});
        });
        clients[peer->id] = std::move(client);
    }
    rig.onSceneLoaded = [&](testsupport::MatchPeer& peer, ChainRoundManager& rm) {
        rm.LocalScreens = clients.at(peer.id)->set->screens;
    };
    rig.Start([](GameSpec& spec) {
        spec.BrushOptions.STime = 40;
        spec.BrushOptions.SGuessTime = 20;
    });

    // What each client does on what its screens show, when its script is idle.
    const auto drive = [&](testsupport::MatchPeer& peer, ScreenClient& c) {
        if (c.context.player == nullptr) c.context.player = ChainZoPlayer::LocalOf(peer.match);
        if (c.script.FramesLeft() > 0) return;
        ChainPlayerScreens& s = c.set->screens;
        if (auto* option = c.Shown("ChooseWord.Option0"); option != nullptr && !s.ChooseWordModule->HasSubmitted()) {
            platform::UiDriver::Click(c.script, platform::RectTransform::Of(*option));
            ++c.choices;
            return;
        }
        if (s.DrawModule->IsShowing() && c.set->turn.draw->CanDraw() && !s.DrawModule->HasSubmitted()) {
            if (platform::SceneObject* area = c.Shown("ChainDraw.Canvas")) {
                const platform::Vector2 centre = c.Centre(*area);
                const float offset = static_cast<float>(c.drawings % 3) * 12;
                c.script.Drag({centre.x - 80, centre.y - 30 + offset}, {centre.x + 70, centre.y + 25 + offset}, 6);
                if (auto* submit = c.Shown("ChainDraw.Submit"))
                    platform::UiDriver::Click(c.script, platform::RectTransform::Of(*submit));
                ++c.drawings;
            }
            return;
        }
        if (s.GuessModule->IsShowing() && !c.set->turn.getReady->IsActive() && !s.GuessModule->HasSubmitted()) {
            // The bubble takes input once the get-ready sequence is over.
            auto* input = c.Shown("ChainGuess.Input");
            auto* submit = c.Shown("ChainGuess.Submit");
            if (input != nullptr && submit != nullptr) {
                platform::UiDriver::Click(c.script, platform::RectTransform::Of(*input));
                c.script.Type("guess of " + peer.id).NextFrame();
                platform::UiDriver::Click(c.script, platform::RectTransform::Of(*submit));
                ++c.guesses;
            }
        }
    };
    // One fleet frame: before each client's frame its canvas alone takes the pointer and
    // its event system becomes the current one.
    const auto frame = [&] {
        auto& peers = rig.peers;
        peers.relay.now += testsupport::MatchPeers::kFrameSeconds;
        for (auto& peer : peers.peers) {
            ScreenClient& c = *clients.at(peer->id);
            for (auto& [id, other] : clients) other->canvas->SetEnabled(id == peer->id);
            c.events->SetEnabled(false);
            c.events->SetEnabled(true);
            peer->With([&] { drive(*peer, c); });
            peer->relayNow = peers.relay.now;
            peer->Frame(testsupport::MatchPeers::kFrameSeconds);
        }
    };
    bool reached = false;
    for (int i = 0; i < 4000 && !reached; ++i) {
        frame();
        reached = rig.HostState().RoundPhase == Phase::RoundEnding;
    }
    ASSERT_TRUE(reached);

    // Every client chose its word, drew and guessed through its screens, and every chain
    // of the round holds those drawings and guesses.
    for (const auto& id : ids) {
        const ScreenClient& c = *clients.at(id);
        EXPECT_EQ(c.choices, 1) << id;
        EXPECT_GE(c.drawings, 1) << id;
        EXPECT_GE(c.guesses, 1) << id;
    }
    const auto chains = rig.As("p0", [] { return (*testsupport::CurrentMatch()).Chains().GetSummariesForRound(1); });
    ASSERT_EQ(chains.size(), ids.size());
    for (const auto& chain : chains) {
        ASSERT_FALSE(chain->ChainSegments->empty()) << chain->ToString();
        for (const GameChainPart& part : *chain->ChainSegments) {
            EXPECT_EQ(part.WordFromGuesser.rfind("guess of p", 0), 0u)
                << part.WordFromGuesser << " part " << (&part - chain->ChainSegments->data());
            EXPECT_FALSE(part.NoGuessSubmitted) << chain->ToString();
            const auto drawing = rig.peers.Peer("p0").client.Drawings().GetDrawing(part.GameDrawingId);
            ASSERT_NE(drawing, nullptr) << part.GameDrawingId;
            EXPECT_FALSE(drawing->GetLines().empty()) << part.GameDrawingId;
        }
    }
}

}  // namespace
}  // namespace scrivora

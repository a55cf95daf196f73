// The Sync match screens built on every peer of a match in one process: the drawer's
// strokes (scripted pointer frames on its canvas) reach the other players' canvases
// through the relay, each turn reconfigures the canvases, an own close guess gets the
// hint line in the guesser's chat, a streaming drawer uses its moderation panel, and
// pixel-art row edits reach the others' grids.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/services/RuntimeGameClock.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/input/DrawInputDevices.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "drawing/pixel/PixelArtBlock.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/pixel/PixelArtHost.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/chatui/ChatLine.h"
#include "match/moderation/ContentModerationPrompts.h"
#include "match/moderation/ModerationPanelBuilder.h"
#include "modes/sync/screens/SyncDrawModule.h"
#include "modes/sync/screens/SyncGuessModule.h"
#include "modes/sync/screens/SyncMatchScreens.h"
#include "modes/sync/tests/SyncMatchRig.h"
#include "testsupport/drawing/ScriptedPeerCanvas.h"

namespace scrivora::sync_test {
namespace {

using Phase = SyncModeRoundPhase;

// The match settings' stroke mode, as the scene's hooks read it from the running spec.
struct ModeHooks final : NullMatchCanvasHooks {
    GameSpecialMode mode = GameSpecialMode::Normal;
    MatchBrushOptions BrushOptions() const override { return {mode}; }
};

// One peer's drawing context and its screens.
struct PeerCanvas : testsupport::ScriptedPeerCanvas {
    ModeHooks hooks;
    std::unique_ptr<RuntimeGameClock> clock;  // over the peer's runtime
    std::unique_ptr<SyncMatchScreens> screens;
};

class SyncMatchScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareOnce();
        rig.Start([mode = Mode()](GameSpec& spec) { spec.BrushOptions.StrokeMode = mode; });
        for (const std::string& id : ids) {
            auto& c = canvases[id];
            c = std::make_unique<PeerCanvas>();
            c->canvasServices.localId = id;
            c->canvasServices.mode = Mode();
            c->hooks.mode = Mode();
            rig.As(id, [&] {
                auto& peer = rig.peers.Peer(id);
                platform::SceneObject& root = MakeMatchOverlayCanvas(peer.runtime, "SyncMatchScreen", 0);
                ChatPanelServices chat;
                c->clock = std::make_unique<RuntimeGameClock>(peer.runtime);
                c->screens = BuildSyncMatchScreens(root, SyncScreenDeps{c->drawing,
                                                                        c->canvasServices,
                                                                        c->accolades,
                                                                        peer.match,
                                                                        {},
                                                                        chat,
                                                                        *c->clock,
                                                                        &c->hooks,
                                                                        nullptr,
                                                                        &rig.Rm(id)});
                c->Steer(*c->screens->draw);
                SyncZoPlayer* p = rig.Rm(id).PlayerIdToPlayer(id);
                p->Screens = c->screens->screens;
                EquipPeer(id, *p);
            });
        }
        rig.Frame();
    }
    virtual GameSpecialMode Mode() const { return GameSpecialMode::Normal; }
    // Adds to a peer's player before the first state arrives.
    virtual void EquipPeer(const std::string&, SyncZoPlayer&) {}
    bool AllApplied(Phase phase) {
        for (const std::string& id : ids) {
            const SyncZoPlayer* p = rig.Rm(id).PlayerIdToPlayer(id);
            const SyncModeState* s = p->LastStateThatWasHandledFully();
            if (s == nullptr || s->RoundPhase != phase) return false;
        }
        return true;
    }
    // A pointer stroke on the peer's canvas, one frame per step.
    void StrokeOn(const std::string& id, platform::Vector2 from, platform::Vector2 to) {
        canvases[id]->Stroke(from, to, [this] { rig.Frame(); });
    }

    std::vector<std::string> ids{"ann", "bob", "cat"};
    SyncRig rig{ids};
    std::map<std::string, std::unique_ptr<PeerCanvas>> canvases;
};

TEST_F(SyncMatchScreensTest, TheDrawersStrokesReachEveryOtherCanvas) {
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
    const std::string drawer = rig.CallerId();
    SyncDrawModule& drawerCanvas = *canvases[drawer]->screens->draw;
    EXPECT_TRUE(drawerCanvas.UserIsDrawer);
    StrokeOn(drawer, {-2, -1}, {2, 1});
    StrokeOn(drawer, {-2, 1}, {2, -1});
    rig.RunFor(0.3);
    ASSERT_EQ(drawerCanvas.CurrentLines.size(), 2U);
    for (const std::string& id : rig.Others()) {
        const SyncDrawModule& canvas = *canvases[id]->screens->draw;
        EXPECT_FALSE(canvas.UserIsDrawer) << id;
        std::vector<std::int32_t> seen, drawn;
        for (const auto& [lineId, e] : canvas.CurrentLines) seen.push_back(lineId);
        for (const auto& [lineId, e] : drawerCanvas.CurrentLines) drawn.push_back(lineId);
        EXPECT_EQ(seen, drawn) << id;
    }
    // Undo on the drawer's canvas removes the stroke everywhere.
    rig.As(drawer, [&] { drawerCanvas.Undo(DrawingToolTrigger::Button); });
    rig.RunFor(0.3);
    for (const std::string& id : rig.Others()) EXPECT_EQ(canvases[id]->screens->draw->CurrentLines.size(), 1U) << id;
    // The next turn empties every canvas.
    rig.As(rig.peers.relay.hostId, [&] { rig.HostRm().EvaluateScoresIfHost(); });
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 15.0));
    for (const std::string& id : ids) EXPECT_FALSE(canvases[id]->screens->draw->HasLines()) << id;
}

TEST_F(SyncMatchScreensTest, AnOwnCloseGuessGetsTheHintLine) {
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    // The longest of the random choices: the close-guess rule needs four units or more.
    const std::vector<std::string> choices = rig.HostState().WordSelectState->WordChoices;
    ASSERT_FALSE(choices.empty());
    std::uint8_t longest = 0;
    for (std::size_t i = 1; i < choices.size(); ++i)
        if (choices[i].size() > choices[longest].size()) longest = static_cast<std::uint8_t>(i);
    rig.Choose(longest);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
    const std::string word = rig.HostState().DrawingState->ChosenWord;
    ASSERT_GE(word.size(), 4U) << word;
    const std::string guesser = rig.Others().front(), other = rig.Others().back();
    // One letter wrong: distance 1, allowed for a guess of four or more units.
    std::string close = word;
    close[1] = close[1] == 'q' ? 'x' : 'q';
    rig.Guess(guesser, close);
    rig.RunFor(0.5);
    auto hints = [&](const std::string& id) {
        int n = 0;
        for (const auto& line : canvases[id]->screens->guess->SpawnedLines())
            if (const ChatLine* l = line.Get(); l != nullptr && l->Text().find("HintClose") != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(hints(guesser), 1);
    EXPECT_EQ(hints(other), 0);
}

// While a stream is connected the caller picks its word in the moderation panel, out of
// the audience's sight, and the panel shows the word to the drawer until the round ends.
class SyncStreamingScreensTest : public SyncMatchScreensTest {
protected:
    void EquipPeer(const std::string& id, SyncZoPlayer& player) override {
        auto& peer = rig.peers.Peer(id);
        panels[id] = BuildModerationPanel(peer.runtime, peer.match, {}).manager;
        player.PlayerHooks.streamingConnected = [] { return true; };
    }
    static bool Shown(const ContentModerationManager& m) { return m.Canvas.Get()->ActiveSelf(); }
    std::map<std::string, ContentModerationManager*> panels;
};

TEST_F(SyncStreamingScreensTest, TheCallerPicksAndSeesTheWordInTheModerationPanel) {
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    const std::string caller = rig.CallerId();
    ContentModerationManager& panel = *panels[caller];
    ConModProvideOptions* options = panel.ProvideOptions.Get();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(Shown(panel));
    EXPECT_TRUE(options->Object().ActiveInHierarchy());
    for (const std::string& id : rig.Others()) EXPECT_FALSE(Shown(*panels[id])) << id;

    const std::vector<std::string> choices = rig.HostState().WordSelectState->WordChoices;
    ASSERT_GE(choices.size(), 2U);
    ASSERT_GE(options->ButtonTexts.size(), 2U);
    EXPECT_EQ(options->ButtonTexts[1]->Text(), choices[1]);
    rig.As(caller, [&] { options->SendButton(1); });
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
    EXPECT_EQ(rig.HostState().DrawingState->ChosenWord, choices[1]);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(panel.ModerationText->Text(), choices[1]);
    for (const std::string& id : rig.Others()) EXPECT_FALSE(Shown(*panels[id])) << id;

    rig.As(rig.peers.relay.hostId, [&] { rig.HostRm().EvaluateScoresIfHost(); });
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::RoundEnding); }, 5.0));
    EXPECT_FALSE(Shown(panel));
}

class SyncPixelArtScreensTest : public SyncMatchScreensTest {
protected:
    GameSpecialMode Mode() const override { return GameSpecialMode::PixelArt; }
    PixelArtHost& Grid(const std::string& id) { return *canvases[id]->screens->draw->PixelDrawModule->PixelHost.Get(); }
    std::vector<std::int32_t> Coloured(const std::string& id) {
        std::vector<std::int32_t> coloured;
        PixelArtHost& grid = Grid(id);
        for (std::int32_t i = 0; i < grid.BlockCount(); ++i)
            if (grid.Get(i)->IsColored) coloured.push_back(i);
        return coloured;
    }
};

// The drawer's row edits colour and clear the same blocks on every other grid; a row that
// runs past the grid is dropped whole.
TEST_F(SyncPixelArtScreensTest, RowEditsReachTheOtherPlayersGrids) {
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
    const std::string drawer = rig.CallerId();
    for (const std::string& id : ids) ASSERT_TRUE(Grid(id).Initialised) << id;
    const std::int32_t last = Grid(drawer).BlockCount() - 1;
    SyncZoPlayer& player = *rig.Rm(drawer).PlayerIdToPlayer(drawer);
    rig.As(drawer, [&] { player.DrawCallUpdateRow(2, 5, platform::Color{1, 0, 0, 1}); });
    rig.RunFor(0.3);
    for (const std::string& id : rig.Others()) {
        EXPECT_EQ(Coloured(id), (std::vector<std::int32_t>{2, 3, 4, 5})) << id;
        EXPECT_EQ(Grid(id).Get(3)->ColorCurrentlyActive, (platform::Color{1, 0, 0, 1})) << id;
    }
    rig.As(drawer, [&] {
        player.DrawCallDeleteRow(3, 4);
        player.DrawCallDeleteRow(5, last + 1);
        player.DrawCallUpdateRow(last, last + 1, platform::Color{0, 0, 1, 1});
    });
    rig.RunFor(0.3);
    for (const std::string& id : rig.Others()) EXPECT_EQ(Coloured(id), (std::vector<std::int32_t>{2, 5})) << id;
}

}  // namespace
}  // namespace scrivora::sync_test

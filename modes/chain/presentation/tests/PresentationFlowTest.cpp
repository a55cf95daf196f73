// The presentation of a chain on one client: from the first round-end state through the
// intro and the segments to the vote box, a late joiner, a drawing that grows while it
// is shown, a drawing that never comes, and the drum rolls.
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/input/PlatformInputDevices.h"
#include "drawing/pixel/PixelArtBlock.h"
#include "drawing/pixel/PixelArtHost.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "match/MatchContext.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "modes/chain/presentation/DisableAnimator.h"
#include "modes/chain/presentation/tests/PresentationRig.h"

namespace scrivora::presentation_test {
namespace {

struct PresentationFlow : ::testing::Test {
    PresentationRig rig;
    std::shared_ptr<ChainSummary> chain = rig.Chain(0, {0, 1});

    void SetUp() override {
        rig.summaries = {chain, rig.Chain(1, {1, 2}), rig.Chain(2, {2, 0})};
        rig.StoreDrawing(100, 10, "p0");
        rig.StoreDrawing(101, 20, "p1", 50);
    }
    float Estimate() const {
        return ChainPresentationModule::CalculatePresentationTimeForChain(*chain->ChainSegments, false,
                                                                          GameSpecialMode::Normal, false, rig.drawings);
    }
    void Start(float hostLeft) {
        rig.manager->PrepareNewChain(chain);
        const int total = static_cast<int>(std::ceil(Estimate()));
        rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 0),
                                    PresentationRig::Timer(total, static_cast<float>(total) - hostLeft));
    }
    bool VoteBoxShown() const { return rig.manager->VoteModule->Object().ActiveInHierarchy(); }
};

TEST_F(PresentationFlow, OnTimeThePresentationRunsWithTheIntroAndOpensTheVote) {
    Start(Estimate());
    auto* module = rig.manager->PresentationModule;
    EXPECT_TRUE(module->Object().ActiveInHierarchy());
    EXPECT_TRUE(rig.manager->IntroCards->PresentationPlaying());
    EXPECT_EQ(module->Bubble(), 0);
    EXPECT_EQ(rig.sent.savedRounds, 1);
    rig.RunSeconds(4.5);  // the intro
    EXPECT_FALSE(rig.manager->IntroCards->PresentationPlaying());
    EXPECT_EQ(module->SegmentOnScreen(), 0);
    // Both segments: strokes 1..10 then 50..69, each once (frames round each pause up).
    rig.RunSeconds(Estimate() + 1.5);
    std::vector<std::int32_t> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back(i);
    for (int i = 50; i < 70; ++i) expected.push_back(i);
    EXPECT_EQ(rig.sent.spawned, expected);
    EXPECT_TRUE(VoteBoxShown());
    EXPECT_FALSE(module->Object().ActiveInHierarchy());
    EXPECT_EQ(module->Bubble(), 4);  // two bubbles per segment
    // The last segment's drum roll is the long one in normal mode.
    EXPECT_DOUBLE_EQ(module->LastDrumRollSeconds(), ChainPresentationModule::kLastDrumRollSeconds);
    EXPECT_EQ(std::count(rig.sent.sounds.begin(), rig.sent.sounds.end(), "LongDrum"), 1);
    EXPECT_EQ(std::count(rig.sent.sounds.begin(), rig.sent.sounds.end(), "MidDrum"), 1);
}

TEST_F(PresentationFlow, FastModePlaysOnlyTheShortDrumRoll) {
    rig.settings.fastMode = true;
    Start(Estimate());
    rig.RunSeconds(Estimate() + 5);
    EXPECT_TRUE(VoteBoxShown());
    EXPECT_EQ(std::count(rig.sent.sounds.begin(), rig.sent.sounds.end(), "LongDrum"), 0);
    EXPECT_EQ(std::count(rig.sent.sounds.begin(), rig.sent.sounds.end(), "MidDrum"), 2);
}

TEST_F(PresentationFlow, AClientJoiningAtTheEndOpensTheVoteAtOnce) {
    Start(0.2f);
    rig.Run(2);
    EXPECT_TRUE(VoteBoxShown());
    EXPECT_TRUE(rig.sent.spawned.empty());
}

TEST_F(PresentationFlow, ALateClientSkipsFromTheFrontWithoutTheIntro) {
    // Behind by about the first segment (10 strokes: 1.2 + 1 + 0.7 + 1 + 5 s).
    Start(Estimate() - 8.9f);
    EXPECT_FALSE(rig.manager->IntroCards->PresentationPlaying());
    EXPECT_EQ(rig.manager->PresentationModule->Bubble(), 2);
    rig.RunSeconds(1);
    EXPECT_EQ(rig.manager->PresentationModule->SegmentOnScreen(), 1);
    EXPECT_EQ(rig.sent.spawned.front(), 50);
}

TEST_F(PresentationFlow, AGrowingDrawingContinuesWithoutRespawnedStrokes) {
    rig.drawings.Remove(101);
    rig.StoreDrawing(101, 8, "p1", 50);
    Start(Estimate() - 8.9f);  // straight to segment 1
    rig.RunSeconds(0.8);       // the guesser slid in, some strokes shown
    ASSERT_FALSE(rig.sent.spawned.empty());
    // The rest of the drawing streams in while it is replayed.
    auto grown = std::make_shared<VectorDrawingContainer>(Strokes(50, 30));
    grown->DrawingId = 101;
    rig.drawings.Upsert(grown);
    rig.RunSeconds(8);
    std::vector<std::int32_t> expected;
    for (int i = 50; i < 80; ++i) expected.push_back(i);
    EXPECT_EQ(rig.sent.spawned, expected);
}

TEST_F(PresentationFlow, AMissingDrawingTimesOutIntoAnEmptyReplay) {
    rig.drawings.Remove(101);
    Start(Estimate() - 8.9f);
    auto* module = rig.manager->PresentationModule;
    rig.RunSeconds(0.5 + 1.9);  // slide-in, then not yet 2 s of waiting
    EXPECT_TRUE(module->IsWaitingForLineSpawnToFinish());
    EXPECT_EQ(rig.manager->PresentationModule->Bubble(), 2);
    rig.RunSeconds(0.2 + 1.0 + 1.3);  // the time-out, the 1 s hold and the drum roll
    EXPECT_FALSE(module->IsWaitingForLineSpawnToFinish());
    EXPECT_EQ(module->Bubble(), 3);  // the guess is revealed
    EXPECT_TRUE(rig.sent.spawned.empty());
}

TEST_F(PresentationFlow, OnlyOtherPlayersStrokesGoToTheModeration) {
    std::vector<std::size_t> moderated;
    int disabled = 0;
    rig.manager->Moderation.setLines = [&](const std::vector<LineInformation>& lines) {
        moderated.push_back(lines.size());
    };
    rig.manager->Moderation.disable = [&] { ++disabled; };
    Start(Estimate());
    rig.RunSeconds(Estimate() + 6);
    EXPECT_EQ(moderated, std::vector<std::size_t>{20});  // Bob's drawing, not Ann's own
    EXPECT_GE(disabled, 2);
}

TEST(PresentationPictures, TheCanvasHookKeepsTheBackgroundForLaterPictures) {
    MatchContext match, other;
    ChainPictureCanvasHooks hooks(match.Widgets().lastCanvasColour);
    hooks.SetLastDrawModuleBGColor({0.2f, 0.3f, 0.4f, 1});
    EXPECT_FLOAT_EQ(match.Widgets().lastCanvasColour.g, 0.3f);
    EXPECT_FLOAT_EQ(other.Widgets().lastCanvasColour.g, 1.0f);  // another client keeps its own
}

TEST(PresentationPictures, DisableAnimatorSwitchesOffItsObjectsAnimation) {
    platform::testing::UiTestScene scene;
    auto* object = platform::SceneObject::Create(scene.runtime, "Animated");
    auto* anim = object->AddComponent<platform::StateAnimator>();
    auto* off = object->AddComponent<DisableAnimator>();
    scene.Frame();
    off->DisableAnim();
    EXPECT_FALSE(anim->Enabled());
}

TEST_F(PresentationFlow, AWrongStateHidesEverything) {
    Start(Estimate());
    rig.RunSeconds(1);
    rig.manager->HideOnWrongState();
    rig.RunSeconds(30);
    EXPECT_FALSE(rig.manager->Object().ActiveSelf());
    EXPECT_TRUE(rig.sent.spawned.empty());
}

// A player keeps the colour the lobby gave it, whatever its index in this match; without
// the lobby's tracker the index decides, alike on every screen.
TEST(PresentationPlayerColour, TheTrackersColourFollowsThePlayerNotItsIndex) {
    PlayerColorTracker colours(PlayerColorTracker::DefaultPalette(), 7);
    colours.UpdateRegisteredUsers({"ann", "bob"});
    PlayerColour ann;
    ASSERT_TRUE(colours.TryGetColorForUser("ann", true, ann));
    const platform::Color annShown{ann.r, ann.g, ann.b, ann.a};
    EXPECT_EQ(ChainPresentationServices::PlayerColour(&colours, 0, "ann"), annShown);
    EXPECT_EQ(ChainPresentationServices::PlayerColour(&colours, 3, "ann"), annShown);
    EXPECT_NE(ChainPresentationServices::PlayerColour(&colours, 1, "bob"), annShown);

    EXPECT_EQ(ChainPresentationServices::PlayerColour(nullptr, 2, "ann"),
              ChainPresentationServices::PlayerColour(nullptr, 2, "bob"));
    EXPECT_NE(ChainPresentationServices::PlayerColour(nullptr, 0, "ann"),
              ChainPresentationServices::PlayerColour(nullptr, 1, "ann"));
}

// A pixel-art match reveals each drawing on the presentation's own grid (set up with the
// local canvas, which keeps its own grid), in the reveal's second, then locks it.
TEST(PresentationPixelArt, DrawingsAreRevealedOnTheGrid) {
    PresentationRig rig;
    rig.settings.strokeMode = GameSpecialMode::PixelArt;
    PlatformInputDevices devices{rig.input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    canvasServices.mode = GameSpecialMode::PixelArt;
    DrawModuleAccoladeTracker accolades;
    auto* canvasObject = platform::SceneObject::Create(rig.scene.runtime, "LocalCanvas");
    auto* lines = platform::SceneObject::Create(rig.scene.runtime, "LocalLines");
    auto* canvas = canvasObject->AddComponent<DrawModule>();
    canvas->Setup(
        drawing, canvasServices, accolades, [&rig] { return rig.scene.runtime.RealtimeSinceStartup(); }, *lines);
    rig.localCanvas = canvas;

    auto chain = rig.Chain(0, {0, 1});
    rig.summaries = {chain};
    rig.StorePixelDrawing(100, {{0, 0}, {1, 0}, {2, 1}, {30, 14}});
    rig.StorePixelDrawing(101, {{5, 5}});
    rig.manager->PrepareNewChain(chain);
    const float estimate = ChainPresentationModule::CalculatePresentationTimeForChain(
        *chain->ChainSegments, false, GameSpecialMode::PixelArt, false, rig.drawings);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 0),
                                PresentationRig::Timer(static_cast<int>(std::ceil(estimate)), 0));
    auto* module = rig.manager->PresentationModule;
    PixelArtHost* grid = module->PixelGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->BlockCount(), 31 * 15);       // granularity 0
    EXPECT_EQ(canvas->PixelDrawModule, nullptr);  // the canvas keeps its own companion

    rig.RunSeconds(4.5 + 0.6);  // intro, figures in: the first reveal runs
    EXPECT_EQ(module->SegmentOnScreen(), 0);
    EXPECT_TRUE(rig.sent.spawned.empty());  // nothing replayed as strokes
    rig.RunSeconds(1.2);
    const auto shownBlocks = [grid] {
        int n = 0;
        for (int i = 0; i < grid->BlockCount(); ++i)
            if (const PixelArtBlock* b = grid->Get(i);
                b->ColorOnPresentation.a > 0 &&
                b->Object().GetComponent<platform::Image>()->color == b->ColorOnPresentation)
                ++n;
        return n;
    };
    EXPECT_EQ(shownBlocks(), 4);
    rig.RunSeconds(estimate + 1);
    EXPECT_TRUE(rig.manager->VoteModule->Object().ActiveInHierarchy());
    EXPECT_FALSE(grid->Object().ActiveSelf());
    EXPECT_FALSE(grid->CanDrawNow());
}

}  // namespace
}  // namespace scrivora::presentation_test

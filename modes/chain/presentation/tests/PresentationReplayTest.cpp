// The presentation's timing that needs no screen: where a late client starts, and the
// stroke replay's steps, its growing drawings and its hold.
#include <gtest/gtest.h>

#include <vector>

#include "modes/chain/ChainPresentationModule.h"
#include "modes/chain/presentation/PresentationCatchUp.h"
#include "modes/chain/presentation/StrokeReplay.h"
#include "platform/runtime/Component.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora {
namespace {

// A chain of one-stroke drawings whose estimate from segment k is `perSegment` seconds
// for each remaining segment plus the closing 0.5 s.
std::function<float(std::size_t)> Uniform(std::size_t segments, float perSegment) {
    return
        [=](std::size_t from) { return 0.5f + perSegment * static_cast<float>(segments - std::min(from, segments)); };
}

TEST(PresentationCatchUp, StartsWhereTheHostTimerSays) {
    struct Row {
        const char* what;
        std::size_t segments;
        float perSegment, hostLeft;
        std::size_t first;
        bool intro;
    };
    const Row rows[] = {
        {"on time", 3, 10, 30.5f, 0, true},
        {"4.9 s behind", 3, 10, 25.6f, 0, true},
        {"ahead of the host", 3, 10, 40, 0, true},
        {"one segment behind", 3, 10, 20.5f, 1, false},
        {"two and a half behind: the closer start", 3, 10, 5.6f, 2, false},
        {"joined at the end: the vote at once", 3, 10, 0.2f, 3, false},
        // 6 s behind on one segment: skipping it would leave 24 s of difference.
        {"no useful skip", 1, 30, 24.5f, 0, false},
    };
    for (const auto& row : rows) {
        const auto plan = PresentationCatchUp::Plan(row.hostLeft, row.segments, Uniform(row.segments, row.perSegment));
        EXPECT_EQ(plan.firstSegment, row.first) << row.what;
        EXPECT_EQ(plan.withIntro, row.intro) << row.what;
    }
}

TEST(PresentationCatchUp, UsesTheHostsEstimate) {
    DrawingContainerLookup drawings;  // nothing stored: 7 s per drawing
    const std::vector<GameChainPart> chain(2, GameChainPart{0, 5, 1, false, "w"});
    const float total = ChainPresentationModule::CalculatePresentationTimeForChain(
        chain, false, GameSpecialMode::Normal, false, drawings);
    EXPECT_EQ(PresentationCatchUp::Plan(total, chain, false, GameSpecialMode::Normal, drawings).firstSegment, 0u);
    const auto late = PresentationCatchUp::Plan(total - 14.9f, chain, false, GameSpecialMode::Normal, drawings);
    EXPECT_EQ(late.firstSegment, 1u);
    EXPECT_FALSE(late.withIntro);
}

struct RecordingCanvas final : IReplayCanvas {
    std::vector<std::int32_t> spawned;
    int penStrokes = 0;
    void SpawnLine(const LineInformation& line) override { spawned.push_back(line.Ident); }
    void PlayPenStroke() override { ++penStrokes; }
};

class StepHost final : public platform::Component {};

std::vector<LineInformation> Strokes(int from, int count, std::size_t points = 2) {
    std::vector<LineInformation> lines(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lines[static_cast<std::size_t>(i)].Ident = from + i;
        lines[static_cast<std::size_t>(i)].Points.resize(points);
    }
    return lines;
}

struct ReplayFixture : ::testing::Test {
    platform::testing::UiTestScene scene;
    StepHost* host = platform::SceneObject::Create(scene.runtime, "Replay")->AddComponent<StepHost>();
    StrokeReplay replay;
    RecordingCanvas canvas;

    // Frames of 1 ms until the replay ends; the seconds it took (each wait may end up to
    // a frame late).
    double RunToEnd(double limit = 60) {
        double t = 0;
        while (replay.IsWaitingForLineSpawnToFinish && t < limit) {
            scene.Frame(0.001);
            t += 0.001;
        }
        return t;
    }
};

TEST_F(ReplayFixture, StrokesPerStepCapTheReplayAtFiftySteps) {
    EXPECT_EQ(StrokeReplay::StrokesPerStep(120), 3u);
    EXPECT_EQ(StrokeReplay::StrokesPerStep(20), 1u);
    EXPECT_EQ(StrokeReplay::StrokesPerStep(0), 0u);
    EXPECT_EQ(StrokeReplay::StrokesPerStep(2000), 40u);

    host->StartStep(replay.Play(Strokes(1, 120), false, canvas));
    EXPECT_EQ(canvas.spawned.size(), 3u);  // the first step runs at once
    scene.Frame(0.125);
    EXPECT_EQ(canvas.spawned.size(), 6u);
    const double seconds = RunToEnd();
    EXPECT_EQ(canvas.spawned.size(), 120u);
    EXPECT_EQ(canvas.penStrokes, 40);
    EXPECT_NEAR(seconds, 40 * 0.12 + 1.0 - 0.125, 0.1);
}

TEST_F(ReplayFixture, AnEmptyDrawingOnlyHolds) {
    host->StartStep(replay.Play({}, false, canvas));
    EXPECT_TRUE(replay.IsWaitingForLineSpawnToFinish);
    EXPECT_NEAR(RunToEnd(), 1.0, 0.02);
    EXPECT_TRUE(canvas.spawned.empty());
}

TEST_F(ReplayFixture, SinglePointsPauseShorterAndFastModeIsFaster) {
    host->StartStep(replay.Play(Strokes(1, 20, 1), false, canvas));
    EXPECT_NEAR(RunToEnd(), 20 * 0.07 + 1.0, 0.1);
    replay.Reset();
    canvas = {};
    host->StartStep(replay.Play(Strokes(1, 20), true, canvas));
    EXPECT_NEAR(RunToEnd(), 20 * 0.05 + 1.0, 0.1);
    EXPECT_EQ(canvas.penStrokes, 0);  // no pen sounds in fast mode
}

TEST_F(ReplayFixture, AGrowingDrawingContinuesWithoutRespawning) {
    auto first = host->StartStep(replay.Play(Strokes(1, 20), false, canvas));
    for (int i = 0; i < 50; ++i) scene.Frame(0.01);  // 0.5 s: strokes 1..5 shown
    const auto shown = canvas.spawned.size();
    ASSERT_GT(shown, 3u);
    ASSERT_LT(shown, 20u);
    // The drawing grew to 30 strokes: the replay restarts with all of them.
    host->StopStep(first);
    host->StartStep(replay.Play(Strokes(1, 30), false, canvas));
    RunToEnd();
    std::vector<std::int32_t> expected;
    for (int i = 1; i <= 30; ++i) expected.push_back(i);
    EXPECT_EQ(canvas.spawned, expected);  // each stroke once, in order
}

}  // namespace
}  // namespace scrivora

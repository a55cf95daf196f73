// The ML match screen in the software renderer, with the clock stepped: the word choice
// beside the judge robot, the drawing tablet with two strokes dragged by the scripted
// pointer, and a presented round of two drawings (its first verdict, then its second
// with stars). References in modes/ai/ml/tests/data.
#include <gtest/gtest.h>

#include "drawing/DrawingContainerLookup.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "modes/ai/ml/screens/MLDrawModule.h"
#include "modes/ai/ml/screens/MLMatchScreens.h"
#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "platform/render/Camera2D.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::ml_test {
namespace {

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/ai/ml/tests/data", actual, name);
}

// What the canvas hands to the local player, recorded.
struct Recorder final : IMLCanvasSender {
    std::vector<LineInformation> sent;
    int submissions = 0;
    void DistributeDrawingPartial(const LineInformation& line) override { sent.push_back(line); }
    void DrawCallUpdatePrecise(std::int32_t, platform::Color) override {}
    void DrawCallClear() override {}
    void DrawCallDeletePrecise(std::int32_t) override {}
    void SubmitFinalDrawing(std::int32_t, const std::vector<LineInformation>&) override { ++submissions; }
    bool TryGenDrawingId(std::int32_t& id) const override {
        id = 16338;
        return true;
    }
    void SetPleaseWait(bool) override {}
};

struct ClientFirst {
    match_test::MatchClientScope client;
};

struct MLScreenRig : ClientFirst, match_test::MatchScreenRig {
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    DrawingContext drawing{devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    DrawingContainerLookup store;
    Recorder recorder;
    std::unique_ptr<MLMatchScreens> screens;
    struct BrushHooks final : MatchCanvasHooks {
    } brush;

    MLScreenRig() {
        DrawingSortingLayers::RegisterAll();
        if (auto* camera = platform::Camera2D::Main()) {
            camera->SetOrthographicSize(5);
            camera->backgroundColor = {1, 1, 1, 1};
        }
        MLScreenDeps deps{drawing,
                          canvasServices,
                          accolades,
                          services,
                          [this] { return scene.runtime.UnscaledTime(); },
                          &brush,
                          {},
                          {},
                          {},
                          {},
                          nullptr,
                          {},
                          {}};
        deps.labelText = [](std::int16_t label, bool) {
            static const char* names[] = {"circle", "square", "moon", "sun", "tree"};
            return std::string(label >= 0 && label < 5 ? names[label] : "?");
        };
        deps.offerToArchive = [](const std::string&, std::vector<LineInformation>) {};
        deps.drawings = [this] { return &store; };
        deps.player = [](const std::string&) -> const ZoPlayer* { return nullptr; };
        screens = BuildMLMatchScreens(*root, deps);
        screens->draw->player = &recorder;
        Run(1);
    }
    MLPlayerScreens& S() { return screens->screens; }
    void DragOnCanvas(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        const platform::Vector2 c =
            platform::UiDriver::ScreenCenter(platform::RectTransform::Of(Named("MLDraw.Canvas")));
        script.Drag({c.x + from.x / 2, c.y + from.y / 2}, {c.x + to.x / 2, c.y + to.y / 2}, steps);
        Run(2);
    }
    void StoreDrawing(std::int32_t id, std::vector<LineInformation> lines) {
        auto d = std::make_shared<VectorDrawingContainer>(std::move(lines));
        d->DrawingId = id;
        d->FinalHash = d->Hash();
        store.Upsert(d);
    }
};

LineInformation Stroke(std::int32_t id, std::vector<SerializableV2> points) {
    LineInformation line;
    line.Ident = id;
    line.BrushSize = 12;
    line.IsNormalized = true;
    line.Points = std::move(points);
    return line;
}

TEST(MLMatchScreen, WordChoiceTabletAndAPresentedRound) {
    MLScreenRig rig;
    rig.S().Scenery->ShowGeneral(true);
    rig.S().RoundInfo->SetRounds(1, 3);
    rig.S().Scenery->ShowRobot(true);
    rig.S().ChooseWordModule->Activate({0, 1, 2}, true);
    rig.Run();
    EXPECT_TRUE(rig.Named("MLChooseWord.Option2").ActiveInHierarchy());
    ExpectScreen(rig.Render(), "ml-choose-word.png");

    // The drawing tablet: the robot and words go, the tablet is put in place.
    rig.S().ChooseWordModule->Hide();
    rig.S().Scenery->ShowRobot(false);
    rig.S().Scenery->PlaceTabletNow();
    rig.S().RoundInfo->SetWord("sun", false);
    rig.S().DrawModule->Activate("sun", SyncedTimerState(30, 5), false, true);
    rig.Run();
    rig.DragOnCanvas({-300, -100}, {200, 150});
    rig.DragOnCanvas({-250, 180}, {300, -200});
    EXPECT_EQ(rig.recorder.sent.size(), 2U);
    ExpectScreen(rig.Render(), "ml-drawing-tablet.png");

    // A presented round of two drawings.
    rig.S().DrawModule->Hide();
    rig.StoreDrawing(100, {Stroke(1, {{0.2f, 0.2f}, {0.8f, 0.8f}}), Stroke(2, {{0.2f, 0.8f}, {0.8f, 0.2f}})});
    rig.StoreDrawing(101, {Stroke(1, {{0.3f, 0.5f}, {0.5f, 0.8f}, {0.7f, 0.5f}, {0.5f, 0.2f}, {0.3f, 0.5f}})});
    MLModeMessages::MLRoundEndState verdicts;
    verdicts.Players = {{"ann", 3, 100, 0, 0.4f, false}, {"bob", 2, 101, 2, 0.95f, true}};
    rig.S().PresentationModule->Activate(verdicts, SyncedTimerState(60, 0));
    rig.RunSeconds(4.5 + 0.2 + 0.5 + 0.6 + 0.5 + 0.5 + 2.2 + 0.5);
    MLPresentationModule& p = *rig.screens->presentation;
    EXPECT_EQ(p.ShownLines.size(), 2U);
    EXPECT_TRUE(p.Gu533.Stars.Loss);
    ExpectScreen(rig.Render(), "ml-presentation-first.png");
    rig.RunSeconds(2.0 + 4.0 + 0.2 + 0.5 + 0.4 + 0.5 + 0.5 + 2.2 + 0.6);
    EXPECT_EQ(p.ShownLines.size(), 1U);
    EXPECT_EQ(p.Gu533.Guess, "moon");
    EXPECT_TRUE(p.Gu533.Stars.ExtraDifficultStar);
    ExpectScreen(rig.Render(), "ml-presentation-second.png");
}

}  // namespace
}  // namespace scrivora::ml_test

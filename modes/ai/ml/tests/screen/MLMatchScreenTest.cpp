// The ML match screen in the software renderer, with the clock stepped: the word choice
// beside the judge robot, the drawing tablet with two strokes dragged by the scripted
// pointer, and a presented round of two drawings (its first verdict, then its second
// with stars). References in modes/ai/ml/tests/data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "drawing/DrawingContainerLookup.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "core/GlobalVars.h"
#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "modes/ai/ml/screens/MLChooseWordModule_M.h"
#include "modes/ai/ml/screens/MLPlayerOrderAvatar_M.h"
#include "modes/ai/ml/screens/MLDrawModule.h"
#include "modes/ai/ml/screens/MLMatchScreens.h"
#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "platform/render/Camera2D.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "tools/mlmodels/ModelInputs.h"
#include "testsupport/drawing/FixedPalette.h"

namespace scrivora::ml_test {
namespace {

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/ai/ml/tests/data", actual, name);
}

// What the canvas hands to the local player, recorded.
struct Recorder final : IMLCanvasSender {
    std::vector<LineInformation> sent;
    int submissions = 0;
    std::vector<LineInformation> submitted;
    void DistributeDrawingPartial(const LineInformation& line) override { sent.push_back(line); }
    void DrawCallUpdatePrecise(std::int32_t, platform::Color) override {}
    void DrawCallUpdatePosition(std::int32_t, std::int32_t, const LineInformation&) override {}
    void DrawCallClear() override {}
    void DrawCallDeletePrecise(std::int32_t) override {}
    void SubmitFinalDrawing(std::int32_t, const std::vector<LineInformation>& lines) override {
        ++submissions;
        submitted = lines;
    }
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

    // `phone`: the phone layout (IsMobile forced on while the screens are built).
    explicit MLScreenRig(bool phone = false) {
        GlobalVars::SetIsMobile(phone);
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
        GlobalVars::SetIsMobile(false);
        screens->draw->player = &recorder;
        testsupport::FixPaletteColours(*root);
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

// The phone layout: the word choice is the phone's, zoomed in while it is open, and each
// card of the presented round has its outline.
TEST(MLMatchScreen, OnPhonesTheWordChoiceZoomsInAndTheCardsHaveOutlines) {
    MLScreenRig rig(true);
    ASSERT_NE(dynamic_cast<MLChooseWordModule_M*>(rig.screens->chooseWord), nullptr);
    rig.S().Scenery->ShowGeneral(true);
    rig.S().RoundInfo->SetRounds(1, 3);
    rig.S().Scenery->ShowRobot(true);
    rig.S().ChooseWordModule->Activate({0, 1, 2}, true);
    rig.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(rig.screens->chooseWord->Object()).LocalScale().x, 1.2f);
    ExpectScreen(rig.Render(), "ml-phone-choose-word.png");

    rig.S().ChooseWordModule->Hide();
    rig.S().Scenery->ShowRobot(false);
    rig.S().Scenery->PlaceTabletNow();
    rig.S().RoundInfo->SetWord("sun", false);
    rig.S().DrawModule->Activate("sun", SyncedTimerState(30, 5), false, true);
    rig.Run();
    rig.S().DrawModule->Hide();
    rig.StoreDrawing(100, {Stroke(1, {{0.2f, 0.2f}, {0.8f, 0.8f}}), Stroke(2, {{0.2f, 0.8f}, {0.8f, 0.2f}})});
    rig.StoreDrawing(101, {Stroke(1, {{0.3f, 0.5f}, {0.5f, 0.8f}, {0.7f, 0.5f}, {0.5f, 0.2f}, {0.3f, 0.5f}})});
    MLModeMessages::MLRoundEndState verdicts;
    verdicts.Players = {{"ann", 3, 100, 0, 0.4f, false}, {"bob", 2, 101, 2, 0.95f, true}};
    rig.S().PresentationModule->Activate(verdicts, SyncedTimerState(60, 0));
    rig.RunSeconds(4.5 + 0.2 + 0.5 + 0.6 + 0.5 + 0.5 + 2.2 + 0.5);
    for (const char* card : {"MLPresentation.Card0.Outline", "MLPresentation.Card1.Outline"}) {
        const platform::SceneObject& outline = rig.Named(card);
        EXPECT_TRUE(outline.ActiveInHierarchy()) << card;
        EXPECT_NE(outline.GetComponent<MLPlayerOrderAvatar_M>(), nullptr) << card;
    }
    ExpectScreen(rig.Render(), "ml-phone-presentation.png");
}

// The host judges the drawing the canvas submits; the model maker trains on the sketcher's
// drawings in their own units. A sketch put on the canvas by the pointer, as a bot draws it,
// must reach the classifier as the picture the model maker makes of it, and get its verdict.
TEST(MLMatchScreen, ACanvasSketchReachesTheClassifierAsTrained) {
    MLScreenRig rig;
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
    MLProcessor processor;
    {
        std::ifstream in(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / "classifier.onnx", std::ios::binary);
        processor.ClassificationModel.assign(std::istreambuf_iterator<char>(in), {});
    }
    processor.StartProcessor();
    ASSERT_TRUE(processor.HasSession());
    rig.S().Scenery->PlaceTabletNow();
    const platform::RectTransform& canvas = platform::RectTransform::Of(rig.Named("MLDraw.Canvas"));
    const float aspect = canvas.SizeDelta().x / canvas.SizeDelta().y;
    SketchRandom random(5);
    for (const char* label : {"square", "triangle", "house", "star"}) {
        rig.recorder.submitted.clear();
        rig.S().DrawModule->Activate(label, SyncedTimerState(30, 5), false, true);
        rig.Run();
        const std::vector<LineInformation> sketch = LabelSketcher::Sketch(label, random);
        for (const LineInformation& line : sketch) {
            const auto at = [&](SerializableV2 p) {
                return platform::UiDriver::ScreenPointAt(canvas, {0.5f + 0.4f * p.x / aspect, 0.5f + 0.4f * p.y});
            };
            rig.script.MoveMouse(at(line.Points.front())).NextFrame().PressMouse().NextFrame();
            for (const SerializableV2& p : line.Points) rig.script.MoveMouse(at(p)).NextFrame();
            rig.script.ReleaseMouse().NextFrame();
        }
        rig.Run(2);
        rig.screens->draw->SubmitDrawing();
        rig.Run(2);
        const std::vector<LineInformation>& drawn = rig.recorder.submitted;
        ASSERT_EQ(drawn.size(), sketch.size()) << label;
        // The model maker's picture of the same drawing in the canvas's brush and colour.
        std::vector<LineInformation> trained = sketch;
        for (LineInformation& line : trained) {
            line.BrushSize = drawn.front().BrushSize;
            line.Color = drawn.front().Color;
        }
        const auto game = MLProcessor::CreateArrayFromBitmap(MLProcessor::Render(drawn), true);
        const auto maker = MLProcessor::CreateArrayFromBitmap(MLProcessor::Render(trained), true);
        const auto gameInk = mlmodels::InkGrid(game), makerInk = mlmodels::InkGrid(maker);
        double difference = 0;
        for (std::size_t i = 0; i < gameInk.size(); ++i) difference += std::abs(gameInk[i] - makerInk[i]);
        EXPECT_LT(difference / static_cast<double>(gameInk.size()), 0.04) << label;
        const SinglePrediction judged = processor.Predict(drawn, PredictionMode::OnlyClassification);
        EXPECT_EQ(judged.LabelIdx, processor.Predict(trained, PredictionMode::OnlyClassification).LabelIdx) << label;
    }
    processor.StopProcessor();
    MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false;
}

}  // namespace
}  // namespace scrivora::ml_test

// The ML match screen in the software renderer, with the clock stepped: the word choice
// beside the judge robot, the drawing tablet with two strokes dragged by the scripted
// pointer, and a presented round of two drawings (its first verdict, then its second
// with stars). References in modes/ai/ml/tests/data. Also the judge on what the tablet
// records of a player's mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <vector>

#include "drawing/DrawingContainerLookup.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "app/text/StringTableDatabase.h"
#include "modes/ai/classifier/LabelDictionary.h"
#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "core/GlobalVars.h"
#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "modes/ai/ml/screens/MLChooseWordModule_M.h"
#include "modes/ai/ml/screens/MLPlayerOrderAvatar_M.h"
#include "modes/ai/ml/screens/MLDrawModule.h"
#include "modes/ai/ml/screens/MLJudgeArt.h"
#include "modes/ai/ml/screens/MLMatchScreens.h"
#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "platform/render/Camera2D.h"
#include "platform/ui/InputSource.h"
#include "modes/ai/ml/tests/screen/MLScreenRig.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "tools/mlmodels/ModelInputs.h"
#include "testsupport/drawing/FixedPalette.h"

namespace scrivora::ml_test {
namespace {

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/ai/ml/tests/data", actual, name);
}

LineInformation Stroke(std::int32_t id, std::vector<SerializableV2> points) {
    LineInformation line;
    line.Ident = id;
    line.BrushSize = 12;
    line.IsNormalized = true;
    line.Points = std::move(points);
    return line;
}

// A presented round of two drawings: Ann's judged wrong, Bob's right on a difficult word.
void PresentTwoDrawings(MLScreenRig& rig) {
    rig.S().DrawModule->Hide();
    rig.StoreDrawing(100, {Stroke(1, {{0.2f, 0.2f}, {0.8f, 0.8f}}), Stroke(2, {{0.2f, 0.8f}, {0.8f, 0.2f}})});
    rig.StoreDrawing(101, {Stroke(1, {{0.3f, 0.5f}, {0.5f, 0.8f}, {0.7f, 0.5f}, {0.5f, 0.2f}, {0.3f, 0.5f}})});
    MLModeMessages::MLRoundEndState verdicts;
    verdicts.Players = {{"ann", 3, 100, 0, 0.4f, false}, {"bob", 2, 101, 2, 0.95f, true}};
    rig.S().PresentationModule->Activate(verdicts, SyncedTimerState(60, 0));
}

TEST(MLMatchScreen, WordChoiceTabletAndAPresentedRound) {
    MLScreenRig rig;
    rig.EnterWordChoice();
    EXPECT_TRUE(rig.Named("MLChooseWord.Option2").ActiveInHierarchy());
    auto* heads = rig.Named("MLHeads").GetComponent<WaitForPlayersCharHeadRow>();
    ASSERT_NE(heads, nullptr);
    ASSERT_EQ(heads->HeadCount(), 3U);
    EXPECT_EQ(heads->HeadFor(0)->State(), HeadState::Colored);
    EXPECT_EQ(heads->HeadFor(1)->State(), HeadState::Gray);
    // The robot is a picture of its skin and animation, no debug text.
    const auto* robot = rig.Named("MLRobot.Face").GetComponent<platform::Image>();
    EXPECT_EQ(robot->GetSprite(), mljudgeart::Robot("unselected", "action"));
    ExpectScreen(rig.Render(), "ml-choose-word.png");
    rig.Click("MLChooseWord.Option2");
    EXPECT_EQ(robot->GetSprite(), mljudgeart::Robot("difficult", "idle"));
    EXPECT_NE(mljudgeart::Robot("difficult", "idle"), mljudgeart::Robot("normal", "idle"));

    // The drawing tablet.
    rig.EnterDrawingAndDrawTwoStrokes();
    EXPECT_EQ(rig.recorder.streamed.size(), 2U);
    EXPECT_FALSE(rig.Named("MLHeads").ActiveSelf());
    ExpectScreen(rig.Render(), "ml-drawing-tablet.png");

    PresentTwoDrawings(rig);
    rig.RunSeconds(MLScreenRig::kFirstVerdictSeconds);
    MLPresentationModule& p = *rig.screens->presentation;
    EXPECT_EQ(p.ShownLines.size(), 2U);
    EXPECT_TRUE(p.Gu533.Stars.Loss);
    // A wrong guess: the sad judge, the loss mark and no star.
    const auto* judge = rig.Named("MLPresentation.Judge").GetComponent<platform::Image>();
    EXPECT_EQ(judge->GetSprite(), mljudgeart::Robot("normal", "sad"));
    EXPECT_TRUE(rig.Named("MLPresentation.Loss").ActiveInHierarchy());
    EXPECT_FALSE(rig.Named("MLPresentation.Star0").ActiveInHierarchy());
    ExpectScreen(rig.Render(), "ml-presentation-first.png");
    rig.RunSeconds(MLScreenRig::kSecondVerdictSeconds);
    EXPECT_EQ(p.ShownLines.size(), 1U);
    EXPECT_EQ(p.Gu533.Guess, "moon");
    EXPECT_TRUE(p.Gu533.Stars.ExtraDifficultStar);
    // Four stars on a difficult word: three regular stars, then the extra one.
    EXPECT_EQ(judge->GetSprite(), mljudgeart::Robot("normal", "happy"));
    EXPECT_FALSE(rig.Named("MLPresentation.Loss").ActiveInHierarchy());
    for (const char* star :
         {"MLPresentation.Star0", "MLPresentation.Star1", "MLPresentation.Star2", "MLPresentation.Star3"})
        EXPECT_TRUE(rig.Named(star).ActiveInHierarchy()) << star;
    ExpectScreen(rig.Render(), "ml-presentation-second.png");
}

// The same round at 1920 x 1080: the word choice beside the robot, the tablet with two
// strokes and the presented round with its judge; each shot passes the layout check.
TEST(MLMatchScreen, TheRoundIsReadableAtFullHd) {
    MLScreenRig rig(false, match_test::kRigFullHd);
    rig.EnterWordChoice();
    ExpectScreen(rig.Render(), "hd-ml-choose-word.png");
    rig.Click("MLChooseWord.Option2");
    rig.EnterDrawingAndDrawTwoStrokes();
    EXPECT_EQ(rig.recorder.streamed.size(), 2U);
    ExpectScreen(rig.Render(), "hd-ml-drawing-tablet.png");
    PresentTwoDrawings(rig);
    rig.RunSeconds(MLScreenRig::kFirstVerdictSeconds + MLScreenRig::kSecondVerdictSeconds);
    EXPECT_EQ(rig.screens->presentation->Gu533.Guess, "moon");
    ExpectScreen(rig.Render(), "hd-ml-presentation.png");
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

// One stroke as a player's mouse draws it: pressed at its first point, moved through every
// point a frame each, released.
void ScriptMouseStroke(platform::ScriptedInputSource& script, const std::vector<platform::Vector2>& stroke) {
    script.MoveMouse(stroke.front()).NextFrame().PressMouse().NextFrame();
    for (const platform::Vector2& p : stroke) script.MoveMouse(p).NextFrame();
    script.ReleaseMouse().NextFrame();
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
            std::vector<platform::Vector2> stroke;
            for (const SerializableV2& p : line.Points) stroke.push_back(at(p));
            ScriptMouseStroke(rig.script, stroke);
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

// Shapes a player draws with the mouse on the tablet, corner to corner: in canvas heights
// from the canvas's centre (x right, y up), one list of corners a drag.
struct MouseShape {
    const char* file;  // <label>_<what>.txt
    const char* what;
    std::vector<std::vector<SerializableV2>> drags;
};

std::vector<MouseShape> MouseShapes() {
    return {
        {"triangle_clean.txt",
         "a clean triangle in one drag from its top",
         {{{0, 0.28f}, {-0.32f, -0.26f}, {0.32f, -0.26f}, {0.01f, 0.27f}}}},
        {"square_rectangle.txt",
         "a clean rectangle, 3:2, in one drag",
         {{{-0.33f, 0.22f}, {0.33f, 0.22f}, {0.33f, -0.22f}, {-0.33f, -0.22f}, {-0.33f, 0.21f}}}},
        {"square_long-rectangle.txt",
         "a long thin rectangle, 5:2, in one drag",
         {{{-0.5f, 0.2f}, {0.5f, 0.2f}, {0.5f, -0.2f}, {-0.5f, -0.2f}, {-0.5f, 0.19f}}}},
        {"triangle_thin.txt",
         "a thin tall triangle, 1:3.4, in one drag from its top",
         {{{0, 0.39f}, {-0.115f, -0.39f}, {0.115f, -0.39f}, {0.002f, 0.38f}}}},
        {"square_tall-rectangle.txt",
         "a tall rectangle, 1:2, left of the middle, a drag a side",
         {{{-0.55f, 0.3f}, {-0.25f, 0.3f}},
          {{-0.25f, 0.31f}, {-0.25f, -0.3f}},
          {{-0.24f, -0.3f}, {-0.55f, -0.3f}},
          {{-0.55f, -0.29f}, {-0.55f, 0.31f}}}},
        {"triangle_three-drags.txt",
         "a small triangle up right, a drag a side",
         {{{0.35f, 0.35f}, {0.18f, 0.05f}}, {{0.17f, 0.05f}, {0.53f, 0.06f}}, {{0.53f, 0.05f}, {0.34f, 0.36f}}}},
        {"square_wide-rectangle.txt",
         "a wide rectangle, 3.2:1, low on the canvas, a drag a side",
         {{{-0.64f, -0.1f}, {0.64f, -0.1f}},
          {{0.64f, -0.1f}, {0.63f, -0.5f}},
          {{0.64f, -0.5f}, {-0.64f, -0.49f}},
          {{-0.64f, -0.49f}, {-0.64f, -0.11f}}}},
        {"square_narrow-tall-rectangle.txt",
         "a narrow tall rectangle, 1:3, in one drag",
         {{{0.3f, 0.42f}, {0.57f, 0.42f}, {0.57f, -0.39f}, {0.3f, -0.39f}, {0.3f, 0.41f}}}},
        {"triangle_flat.txt",
         "a flat wide triangle, 3:1, in one drag from its left corner",
         {{{-0.6f, -0.2f}, {0.6f, -0.2f}, {0, 0.2f}, {-0.59f, -0.19f}}}},
        {"triangle_right-angled.txt",
         "a right-angled triangle, 2:1, in one drag",
         {{{-0.4f, 0.2f}, {-0.4f, -0.2f}, {0.4f, -0.2f}, {-0.39f, 0.19f}}}},
    };
}

// The mouse of a player's hand: slow at the corners and fast between, each side bowed a
// little, the pointer at whole pixels, one position a frame.
std::vector<platform::Vector2> HandPath(const std::vector<SerializableV2>& corners,
                                        const platform::RectTransform& canvas, float aspect) {
    const auto screen = [&](SerializableV2 p) {
        const platform::Vector2 at = platform::UiDriver::ScreenPointAt(canvas, {0.5f + p.x / aspect, 0.5f + p.y});
        return platform::Vector2{std::round(at.x), std::round(at.y)};
    };
    std::vector<platform::Vector2> path{screen(corners.front())};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const SerializableV2 a = corners[i - 1], b = corners[i];
        const platform::Vector2 from = screen(a), to = screen(b);
        const float pixels = std::hypot(to.x - from.x, to.y - from.y);
        const int frames = std::max(4, static_cast<int>(pixels / 6));
        const float bow = (i % 2 == 0 ? 0.015f : -0.012f) * std::hypot(b.x - a.x, b.y - a.y);
        const float nx = -(b.y - a.y), ny = b.x - a.x, n = std::max(std::hypot(nx, ny), 1e-6f);
        for (int f = 1; f <= frames; ++f) {
            const float t = (1 - std::cos(std::numbers::pi_v<float> * static_cast<float>(f) / frames)) / 2;
            const float side = bow * std::sin(std::numbers::pi_v<float> * t);
            path.push_back(screen({a.x + (b.x - a.x) * t + side * nx / n, a.y + (b.y - a.y) * t + side * ny / n}));
        }
    }
    return path;
}

// The tablet's drawing of a word, its strokes pressed, moved and released on the canvas by the
// scripted mouse, submitted: the lines the ML player hands the host to judge.
struct TabletDrawing {
    MLScreenRig& rig;
    const platform::RectTransform& canvas;

    explicit TabletDrawing(MLScreenRig& r) : rig(r), canvas(platform::RectTransform::Of(r.Named("MLDraw.Canvas"))) {}
    float Aspect() const { return canvas.SizeDelta().x / canvas.SizeDelta().y; }
    std::vector<LineInformation> Draw(const char* word, const std::vector<std::vector<platform::Vector2>>& strokes) {
        rig.recorder.submitted.clear();
        rig.S().DrawModule->Activate(word, SyncedTimerState(60, 5), false, true);
        rig.Run();
        for (const auto& stroke : strokes) {
            ScriptMouseStroke(rig.script, stroke);
            rig.Run(2);
        }
        rig.screens->draw->SubmitDrawing();
        rig.Run(2);
        return rig.recorder.submitted;
    }
};

std::string StrokeFileText(const MouseShape& shape, const std::vector<LineInformation>& lines) {
    std::ostringstream out;
    out << "# " << shape.what << ": drawn with the mouse on the ML tablet and recorded by its canvas\n"
        << "# (MLMatchScreen.MouseDrawnShapesAreJudgedRight with SCRIVORA_RECORD_MOUSE_DRAWN=1); never trained on\n";
    for (const LineInformation& line : lines) {
        const char* gap = "";
        for (const SerializableV2& p : line.Points) {
            char point[32];
            std::snprintf(point, sizeof point, "%s%.4f,%.4f", gap, static_cast<double>(p.x), static_cast<double>(p.y));
            out << point;
            gap = " ";
        }
        out << "\n";
    }
    return out.str();
}

// A player's mouse drawings of the easy shapes, clean ones and long thin ones, from the
// stroke files the tablet recorded of them (SCRIVORA_RECORD_MOUSE_DRAWN=1 draws and records
// them again): replayed by the mouse on the tablet, submitted, and judged as the host judges
// a round's drawings, through the game's renderer and OpenCV.
TEST(MLMatchScreen, MouseDrawnShapesAreJudgedRight) {
    MLScreenRig rig;
    // The shipped classifier, started as a capable device starts it; the flag is put back
    // however the test ends.
    struct CapableDevice {
        CapableDevice() { MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true; }
        ~CapableDevice() { MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false; }
    } capable;
    MLProcessor processor;
    {
        std::ifstream in(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / "classifier.onnx", std::ios::binary);
        processor.ClassificationModel.assign(std::istreambuf_iterator<char>(in), {});
    }
    processor.StartProcessor();
    ASSERT_TRUE(processor.HasSession());
    StringTableDatabase texts{{"en"}};
    LabelDictionary labels{texts};
    {
        std::ifstream list(SCRIVORA_SOURCE_DIR "/assets/ml/labels.txt");
        labels.Load(std::string(std::istreambuf_iterator<char>(list), {}));
    }
    rig.S().Scenery->PlaceTabletNow();
    TabletDrawing tablet(rig);
    const std::filesystem::path folder = SCRIVORA_MOUSE_DRAWN_DIR;
    if (const char* record = std::getenv("SCRIVORA_RECORD_MOUSE_DRAWN"); record != nullptr && *record == '1') {
        for (const MouseShape& shape : MouseShapes()) {
            std::vector<std::vector<platform::Vector2>> strokes;
            for (const auto& corners : shape.drags)
                strokes.push_back(HandPath(corners, tablet.canvas, tablet.Aspect()));
            const std::vector<LineInformation> lines = tablet.Draw("word", strokes);
            ASSERT_EQ(lines.size(), shape.drags.size()) << shape.file;
            std::ofstream(folder / shape.file) << StrokeFileText(shape, lines);
        }
    }
    int judgedFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        const std::string label = name.substr(0, name.rfind('_'));
        std::ifstream in(entry.path());
        const auto recorded = mlmodels::CanvasStrokes(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_FALSE(recorded.empty()) << name;
        std::vector<std::vector<platform::Vector2>> strokes;
        for (const LineInformation& line : recorded) {
            auto& stroke = strokes.emplace_back();
            for (const SerializableV2& p : line.Points)
                stroke.push_back(platform::UiDriver::ScreenPointAt(tablet.canvas, {p.x, p.y}));
        }
        const std::vector<LineInformation> drawn = tablet.Draw(label.c_str(), strokes);
        ASSERT_EQ(drawn.size(), recorded.size()) << name;
        const SinglePrediction judged = processor.Predict(drawn, PredictionMode::OnlyClassification);
        ASSERT_GE(judged.LabelIdx, 0) << name;
        EXPECT_EQ(labels.GetLabelByIndex(judged.LabelIdx), label) << name << ", confidence " << judged.Confidence;
        ++judgedFiles;
    }
    EXPECT_GE(judgedFiles, 10);
    processor.StopProcessor();
}

}  // namespace
}  // namespace scrivora::ml_test

// The in-match canvas: the word rules, opening and submitting a turn through the match
// hooks, restoring the player's own drawing, and the pixel grid following the match's
// granularity.
#include <gtest/gtest.h>

#include "drawing/elements/FadeOutDrawElement.h"
#include "match/canvas/IngameDrawModule.h"
#include "drawing/pixel/tests/PixelTestRig.h"
#include "drawing/tests/CanvasTestRig.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Runs the real canvas code against recorded hooks, a counting subclass and simulated mouse
// frames. MatchRig wires these together; a test changes the match by writing to hooks.options,
// which the canvas reads anew at each question, then opens, draws, submits or restores and
// compares counters with canvas state. Hook calls not recorded here fall back to the null answers.
struct RecordingMatchHooks final : NullMatchCanvasHooks {
    MatchBrushOptions options;
    int ready = 0, restoreSounds = 0, groundDisabled = 0;
    std::optional<platform::Color> background;
    MatchBrushOptions BrushOptions() const override { return options; }
    void SetLocalReady() override { ++ready; }
    void SetLastDrawModuleBGColor(platform::Color c) override { background = c; }
    void PlayRestoreSound(float) override { ++restoreSounds; }
    void DisableGroundTemporarily() override { ++groundDisabled; }
};

class TestMatchCanvas final : public IngameDrawModule {
public:
    int clears = 0, turnsOpened = 0, restores = 0;
    // Counts and then runs the real clear, so tests can check both the number of calls and what is
    // left on the canvas.
    void ClearCanvas() override {
        ++clears;
        IngameDrawModule::ClearCanvas();
    }

protected:
    void OnSetActive(const TurnTimer*, bool) override { ++turnsOpened; }
    void OnOwnLineRestore() override { ++restores; }
};

// The canvas points at the hooks member and the callbacks capture this, so a rig must stay where
// it was built and not be copied or moved.
struct MatchRig {
    testing::DrawingRig rig;
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    RecordingMatchHooks hooks;
    TestMatchCanvas* canvas = nullptr;
    platform::SceneObject* lines = nullptr;
    Vector2 pointer{0, 0};

    MatchRig() {
        auto* object = platform::SceneObject::Create(rig.runtime, "MatchCanvas");
        lines = platform::SceneObject::Create(rig.runtime, "Lines");
        canvas = object->AddComponent<TestMatchCanvas>();
        // Set before Setup and UpdateInstance, so whatever they ask already reaches the recorder.
        canvas->Hooks = &hooks;
        // The pointer is always over the surface, at the position the test chose. The mouse
        // position in Frame stays fixed; strokes take their path from here.
        canvas->PointerOverSurface = [this](Vector2& p) {
            p = pointer;
            return true;
        };
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); }, *lines);
        canvas->UpdateInstance();
    }
    void Frame(bool down, bool held, bool up) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        // The assignment is intended: Prepared keeps the result, and the update tick runs only
        // when it is true.
        if ((canvas->Prepared = canvas->PrepareUpdateTick())) canvas->OnUpdateTick();
        rig.Frame();
    }
    // Plays a stroke as three frames: press at the start, drag to the end, release there. The
    // pointer is moved before each frame that reads a new position.
    void Stroke(Vector2 from, Vector2 to) {
        pointer = from, Frame(true, true, false);
        pointer = to, Frame(false, true, false);
        Frame(false, false, true);
    }
};

TEST(MatchCanvas, WordChangeClearsOnlyAfterAnEarlierWord) {
    struct Case {
        std::string last, word;
        bool flag;
        bool clears;
        std::string stored;
    };
    // In order: a real change clears; an empty or blank earlier word does not; the same word with
    // extra spaces does not; and with the flag off nothing is cleared, yet the trimmed word is
    // still stored.
    for (const Case& c : {Case{"house", "  tree \t", true, true, "tree"}, Case{"", "  tree ", true, false, "tree"},
                          Case{"   ", "tree", true, false, "tree"}, Case{"tree", " tree ", true, false, "tree"},
                          Case{"house", "tree", false, false, "tree"}}) {
        // A fresh rig per case, so the clear counter starts at 0 each time.
        MatchRig r;
        r.canvas->LastWord = c.last;
        r.canvas->SetWord(c.word, c.flag);
        EXPECT_EQ(r.canvas->clears, c.clears ? 1 : 0) << "'" << c.last << "' -> '" << c.word << "'";
        EXPECT_EQ(r.canvas->LastWord, c.stored);
    }
}

TEST(MatchCanvas, TurnOpensAndSubmitsThroughTheMatchHooks) {
    MatchRig r;
    r.canvas->BackgroundColor = {0.2f, 0.3f, 0.4f, 1};
    // Drawn before the turn opens, so that the reset has an undo step and a stroke count to take
    // back. It survives the opening, because clearCanvas is false and there is no earlier word.
    r.Stroke({-1, 0}, {1, 0});
    r.canvas->SetActive("tree", nullptr, false, false, true);
    EXPECT_EQ(r.canvas->turnsOpened, 1);
    EXPECT_EQ(r.hooks.background, (platform::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_FALSE(r.canvas->Undos().CanUndo());  // reset with the sub-components
    EXPECT_EQ(r.canvas->StrokeCount(false), DrawModule::Default_SortOrder);

    // Set by hand, since neither SetActive nor this test's OnSetActive does it, and the later
    // check needs a value that submitting changes.
    r.canvas->IsActive = true;
    r.canvas->SubmitDrawing();
    EXPECT_EQ(r.hooks.ready, 1);
    EXPECT_EQ(r.hooks.groundDisabled, 1);
    EXPECT_FALSE(r.canvas->IsActive);
    EXPECT_TRUE(r.canvas->HasSubmitted);
    r.Stroke({-1, 1}, {1, 1});  // a submitted canvas takes no strokes
    // The one line is the stroke from before the turn; the stroke after submission added none.
    EXPECT_EQ(r.canvas->NumberOfOwnLines(), 1);
}

// Two lines of player "me", with identifiers 30 and 31 and sorting orders -200 and -199, for the
// restore test to derive its numbers from.
VectorDrawingContainer OwnDrawing() {
    VectorDrawingContainer drawing;
    drawing.Version = 41;
    std::vector<LineInformation> lines;
    for (int i = 0; i < 2; ++i) {
        LineInformation line = testing::Record(DrawElementT::Line, {{-1, float(i)}, {1, float(i)}});
        line.Owner = "me";
        line.Ident = 30 + i;
        line.SortingOrder = static_cast<std::int16_t>(-200 + i);
        lines.push_back(line);
    }
    drawing.SetLines(lines);
    return drawing;
}

TEST(MatchCanvas, RestoreOwnDrawingPutsTheStrokesBackOnlyOnAnEmptyCanvas) {
    MatchRig r;
    const VectorDrawingContainer drawing = OwnDrawing();
    r.canvas->RestoreOwnDrawing(&drawing, false);
    EXPECT_EQ(r.hooks.restoreSounds, 1);
    EXPECT_EQ(r.canvas->restores, 1);
    EXPECT_EQ(r.canvas->NumberOfOwnLines(), 2);
    // The higher sorting order plus one: -199 + 1 = -198.
    EXPECT_EQ(r.canvas->StrokeCount(false), -198);
    // The highest restored identifier, so the next stroke cannot reuse 30 or 31.
    EXPECT_EQ(r.rig.drawing.StrokeIds().LastIdentifier(), 31);
    EXPECT_EQ(DrawingContainer::LastVersion, 41u);

    r.canvas->RestoreOwnDrawing(&drawing, false);  // an own stroke is there: nothing, not even the sound
    EXPECT_EQ(r.hooks.restoreSounds, 1);
    EXPECT_EQ(r.canvas->NumberOfOwnLines(), 2);
    // A null drawing returns at once, so the restore counter keeps the 1 from the first call.
    r.canvas->RestoreOwnDrawing(nullptr, false);
    EXPECT_EQ(r.canvas->restores, 1);
}

TEST(MatchCanvas, PixelGridFollowsTheMatchGranularity) {
    MatchRig r;
    auto* ui = platform::SceneObject::Create(r.rig.runtime, "UI");
    platform::RectTransform::Of(*ui);
    ui->AddComponent<platform::Canvas>();
    PixelArtDrawModule& padm = BuildPixelArtDrawModule(r.canvas->Object(), *ui, {20, 20});
    r.hooks.options.StrokeMode = GameSpecialMode::PixelArt;
    r.hooks.options.PAGranularity = 0;
    padm.Setup(*r.canvas, 0, true);
    r.canvas->SetActive("cat", nullptr, false, true, true);
    // The first turn has the granularity the grid was set up with, and the block count is 31 * 15
    // = 465.
    EXPECT_EQ(padm.PixelHost->BlockCount(), 31 * 15);
    r.hooks.options.PAGranularity = 2;
    r.canvas->SetActive("dog", nullptr, false, true, true);
    // Going from 0 to 2 rebuilds the grid of the same module, now with 62 * 31 = 1922 blocks.
    EXPECT_EQ(padm.PixelHost->BlockCount(), 62 * 31);
    EXPECT_TRUE(r.canvas->IsPixelArt());
}

TEST(MatchCanvas, InvisibleModeFadesOwnStrokes) {
    // Normal mode is the control case: the stroke has a fade element in both modes, and only
    // whether it is enabled differs.
    for (GameSpecialMode mode : {GameSpecialMode::Normal, GameSpecialMode::Invisible}) {
        MatchRig r;
        r.hooks.options.StrokeMode = mode;
        r.Stroke({-1, 0}, {1, 0});
        const std::vector<DrawableElement*> own = r.canvas->GetMyDrawnElements();
        // ASSERT stops the test here, because own[0] on an empty vector would be undefined.
        ASSERT_EQ(own.size(), 1u);
        FadeOutDrawElement* fade = own[0]->MyFadeOutDrawElement.Get();
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->Enabled(), mode == GameSpecialMode::Invisible);
    }
}

}  // namespace
}  // namespace scrivora

// The battle-royale canvas with scripted strokes: one upload per round (an early submit
// and the end of the drawing time), the archive with the round's label but not under the
// weight modifier, the practice canvas that guesses after each stroke and never uploads,
// a new round that clears the last one's drawing, and the modifier warnings.
#include <gtest/gtest.h>

#include "drawing/tests/CanvasTestRig.h"
#include "modes/ai/royale/draw/BattleRoyalDrawModule.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Builds a canvas in a stepped drawing rig and replaces its outside effects with recorders:
// uploads go to sent, archived words to archived and guesses are counted. A stroke is played as
// mouse frames whose surface position comes from pointer. The tests open a round or the practice
// mode, draw, submit and then read the recorders. The hooks capture this, so a rig has to stay
// where it was built.
struct BRCanvasRig {
    testing::MemorySettings settings;
    testing::DrawingRig rig;
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    MatchCanvasHooks hooks;
    BattleRoyalDrawModule* canvas = nullptr;
    platform::SceneObject* bubble = nullptr;
    Vector2 pointer{0, 0};
    std::vector<std::vector<LineInformation>> sent;
    std::vector<std::string> archived;
    int classified = 0;

    BRCanvasRig() {
        auto* object = platform::SceneObject::Create(rig.runtime, "BRCanvas");
        bubble = platform::SceneObject::Create(rig.runtime, "Bubble");
        canvas = object->AddComponent<BattleRoyalDrawModule>();
        canvas->Hooks = &hooks;
        canvas->SpeechBubble = bubble;
        // Stands in for the hit test: the canvas always gets the position the test chose, whatever
        // the mouse coordinates are.
        canvas->PointerOverSurface = [this](Vector2& p) {
            p = pointer;
            return true;
        };
        canvas->DrawHooks.sendDrawing = [this](std::vector<LineInformation> lines) {
            sent.push_back(std::move(lines));
        };
        canvas->DrawHooks.archive = [this](const std::string& word, const std::vector<LineInformation>&) {
            archived.push_back(word);
        };
        canvas->DrawHooks.classify = [this](const std::vector<LineInformation>& lines) {
            ++classified;
            // The stroke count serves as the label, so the guess text shows how much was
            // classified: one stroke gives "label1", two give "label2".
            return static_cast<std::int16_t>(lines.size());
        };
        canvas->DrawHooks.localisedLabel = [](std::int16_t label, bool prefix) {
            return (prefix ? "a " : "") + std::string("label") + std::to_string(label);
        };
        // Runs after the hooks are filled in, so the canvas has them from its first frame on.
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); },
            *platform::SceneObject::Create(rig.runtime, "Lines"));
        canvas->UpdateInstance();
        rig.Frame();
    }
    void Frame(bool down, bool held, bool up) {
        // The mouse stays at one screen point; only the button flags change between frames, and
        // the movement comes from pointer.
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        rig.Frame();
    }
    void Stroke(Vector2 from, Vector2 to) {
        // Four frames make a stroke: press at from, drag to to, release, and one idle frame. The
        // comma sets pointer before the frame that reads it.
        pointer = from, Frame(true, true, false);
        pointer = to, Frame(false, true, false);
        Frame(false, false, true);
        Frame(false, false, false);
    }
};

TEST(BattleRoyalDrawModuleTest, ARoundUploadsOnceAndArchivesItsLabelOutsideTheWeightModifier) {
    for (GameSpecialMode mode : {GameSpecialMode::Normal, GameSpecialMode::Weight}) {
        // A new rig for each mode, so uploads and archived words do not carry over.
        BRCanvasRig r;
        r.canvas->SetRoundSpecialMode(mode);
        r.canvas->OpenRound("a cat", 5, 1, 2);
        r.Stroke({-1, -1}, {1, 1});
        r.canvas->SubmitDrawing();  // the player's early submit
        r.canvas->SubmitDrawing();  // the end of the drawing time
        // ASSERT rather than EXPECT, because front() on an empty list would be undefined.
        ASSERT_EQ(r.sent.size(), 1u);
        EXPECT_EQ(r.sent.front().size(), 1u);
        if (mode == GameSpecialMode::Weight) {
            EXPECT_TRUE(r.archived.empty());
        } else {
            EXPECT_EQ(r.archived, std::vector<std::string>{"a cat"});  // the label, not "#"
        }
        EXPECT_EQ(r.classified, 0);  // no guesses during a round
    }
}

TEST(BattleRoyalDrawModuleTest, ThePracticeCanvasGuessesAfterEachStrokeAndNeverUploads) {
    BRCanvasRig r;
    // The practice canvas is entered without OpenRound, so there is no round whose drawing could
    // be sent.
    r.canvas->SetActive();
    EXPECT_TRUE(r.canvas->InLobbyMode);
    r.Stroke({-1, -1}, {1, 1});
    EXPECT_EQ(r.classified, 1);
    EXPECT_EQ(r.canvas->GUGuess, "label1");
    EXPECT_TRUE(r.bubble->ActiveSelf());
    r.Stroke({-1, 1}, {1, -1});
    EXPECT_EQ(r.canvas->GUGuess, "label2");
    r.canvas->SubmitDrawing();
    EXPECT_TRUE(r.sent.empty());
    EXPECT_TRUE(r.archived.empty());
}

TEST(BattleRoyalDrawModuleTest, EveryNewRoundClearsTheLastDrawingAlsoForTheSameLabel) {
    BRCanvasRig r;
    r.canvas->OpenRound("a cat", 5, 1, 2);
    r.Stroke({-1, -1}, {1, 1});
    EXPECT_EQ(r.canvas->GetDrawingAsLineInfo(false, false).size(), 1u);
    // LastWord holds "#" during a round, so the archived word has to come from the round's label
    // instead.
    EXPECT_EQ(r.canvas->LastWord, "#");
    // The same label again, so a canvas that cleared only on a changed word would fail here.
    r.canvas->OpenRound("a cat", 3, 2, 1);
    EXPECT_TRUE(r.canvas->GetDrawingAsLineInfo(false, false).empty());
    EXPECT_FALSE(r.canvas->HasSubmit());
}

TEST(BattleRoyalDrawModuleTest, TheModifierWarningPicksGlyphsAndHidesAfterItsTime) {
    testing::DrawingRig rig;
    auto* infection =
        platform::SceneObject::Create(rig.runtime, "Infection")->AddComponent<BattleRoyalDrawModuleInfection>();
    rig.Frame();
    const std::pair<GameSpecialMode, const char*> cases[] = {
        {GameSpecialMode::Weight, "Gravity"}, {GameSpecialMode::Invisible, "Invis"}, {GameSpecialMode::Normal, "Time"}};
    for (const auto& [mode, glyph] : cases) {
        // The warnings follow each other with no frame between them, so each call has to replace
        // the glyphs of the one before.
        infection->SetWarning(mode);
        EXPECT_EQ(infection->Glyph, glyph);
        EXPECT_EQ(infection->Fill, std::string(glyph) + "Fill");
        EXPECT_TRUE(infection->WarningOverlayShown);
    }
    EXPECT_EQ(infection->WarningText, "Time");
    // The rig's frames are about 1/60 s, so 200 of them outlast the warning, counted from the last
    // SetWarning.
    for (int i = 0; i < 200; ++i) rig.Frame();  // 3.3 s
    EXPECT_FALSE(infection->WarningOverlayShown);
}

}  // namespace
}  // namespace scrivora

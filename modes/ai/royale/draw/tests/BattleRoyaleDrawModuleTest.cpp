// The battle-royale canvas with scripted strokes: one upload per round (an early submit
// and the end of the drawing time), the archive with the round's label but not under the
// weight modifier, the practice canvas that guesses after each stroke and never uploads,
// a new round that clears the last one's drawing, and the modifier warnings.
#include <gtest/gtest.h>

#include "modes/ai/royale/draw/BattleRoyaleDrawModule.h"
#include "testsupport/match/MatchCanvasRig.h"

namespace scrivora {
namespace {

using platform::Vector2;

struct BRCanvasRig : testsupport::MatchCanvasRig<BattleRoyalDrawModule> {
    platform::SceneObject* bubble = nullptr;
    std::vector<std::vector<LineInformation>> sent;
    std::vector<std::string> archived;
    int classified = 0;

    BRCanvasRig() : MatchCanvasRig("BRCanvas") {
        bubble = platform::SceneObject::Create(rig.runtime, "Bubble");
        canvas->SpeechBubble = bubble;
        canvas->DrawHooks.sendDrawing = [this](std::vector<LineInformation> drawing) {
            sent.push_back(std::move(drawing));
        };
        canvas->DrawHooks.archive = [this](const std::string& word, const std::vector<LineInformation>&) {
            archived.push_back(word);
        };
        canvas->DrawHooks.classify = [this](const std::vector<LineInformation>& drawing) {
            ++classified;
            return static_cast<std::int16_t>(drawing.size());
        };
        canvas->DrawHooks.localisedLabel = [](std::int16_t label, bool prefix) {
            return (prefix ? "a " : "") + std::string("label") + std::to_string(label);
        };
        Start();
    }
};

TEST(BattleRoyalDrawModuleTest, ARoundUploadsOnceAndArchivesItsLabelOutsideTheWeightModifier) {
    for (GameSpecialMode mode : {GameSpecialMode::Normal, GameSpecialMode::Weight}) {
        BRCanvasRig r;
        r.canvas->SetRoundSpecialMode(mode);
        r.canvas->OpenRound("a cat", 5, 1, 2);
        r.Stroke({-1, -1}, {1, 1});
        r.canvas->SubmitDrawing();  // the player's early submit
        r.canvas->SubmitDrawing();  // the end of the drawing time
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
    EXPECT_EQ(r.canvas->LastWord, "#");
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
        infection->SetWarning(mode);
        EXPECT_EQ(infection->Glyph, glyph);
        EXPECT_EQ(infection->Fill, std::string(glyph) + "Fill");
        EXPECT_TRUE(infection->WarningOverlayShown);
    }
    EXPECT_EQ(infection->WarningText, "Time");
    for (int i = 0; i < 200; ++i) rig.Frame();  // 3.3 s
    EXPECT_FALSE(infection->WarningOverlayShown);
}

}  // namespace
}  // namespace scrivora

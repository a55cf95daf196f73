// The Sync match screen of a drawer and of a guesser in the software renderer, through
// one turn as the local player drives it (drawing, then round end): strokes dragged with
// the scripted pointer on the drawer's canvas go out through the local player and, handed
// to the guesser's canvas as the router hands them, show there; an undo takes one away.
// The same on phones (IsMobile forced on), with the phone grid and the word sign of the
// stage behind the screen. References in modes/sync/tests/data.
#include <gtest/gtest.h>

#include "core/ColorExt.h"
#include "canvas/palette/PaletteManager.h"

#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "match/tests/MatchClientScope.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "canvas/CanvasWorldArea.h"
#include "modes/sync/screens/SyncDrawModule.h"
#include "modes/sync/screens/SyncGuessModule.h"
#include "modes/sync/screens/SyncMatchScreens.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/Audience_M.h"
#include "modes/sync/stage/BigCurtain.h"
#include "modes/sync/stage/PhoneCurtain.h"
#include "modes/sync/stage/PlayerCellManager.h"
#include "modes/sync/stage/NeonSign.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "modes/sync/tests/screen/SyncTurnScreenRig.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/drawing/FixedPalette.h"

namespace scrivora::sync_test {
namespace {

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/sync/tests/data", actual, name);
}

TEST(SyncTurnScreen, TheDrawersStrokesShowOnTheGuessersCanvasThroughTheTurn) {
    std::vector<LineInformation> streamed;
    std::vector<std::int32_t> deleted;
    {
        SyncTurnScreenRig drawer;
        drawer.EnterDrawing(true, "lighthouse");
        EXPECT_TRUE(drawer.screens->draw->UserIsDrawer);
        drawer.DragOnCanvas({-240, -80}, {160, 120});
        drawer.DragOnCanvas({-200, 140}, {240, -160});
        ASSERT_EQ(drawer.stream.streamed.size(), 2U);
        EXPECT_TRUE(drawer.stream.streamed[0].IsNormalized);
        ExpectScreen(drawer.Render(), "sync-drawer-drawing.png");
        drawer.RunSeconds(0.3);
        drawer.screens->draw->Undo(DrawingToolTrigger::Button);
        ASSERT_EQ(drawer.stream.deleted.size(), 1U);
        drawer.EnterRoundEnd();
        // A stroke after the turn's end is not drawn.
        drawer.DragOnCanvas({-100, 0}, {100, 0});
        EXPECT_EQ(drawer.stream.streamed.size(), 2U);
        ExpectScreen(drawer.Render(), "sync-drawer-roundend.png");
        streamed = drawer.stream.streamed;
        deleted = drawer.stream.deleted;
    }
    // Another client guessing (one event system takes the input at a time).
    SyncTurnScreenRig guesser;
    guesser.EnterDrawing(false, "");
    EXPECT_FALSE(guesser.screens->draw->CanDraw());
    for (const LineInformation& line : streamed) guesser.S().DrawModule->ReceiveLine(line, true);
    guesser.Run();
    EXPECT_EQ(guesser.screens->draw->CurrentLines.size(), 2U);
    // The guesser's canvas holds the strokes where the drawer drew them.
    for (const LineInformation& line : streamed) {
        const auto shown = guesser.screens->draw->CurrentLines.at(line.Ident).Get()->ToLineInformation(false, true);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->Points, line.Points);
    }
    ExpectScreen(guesser.Render(), "sync-guesser-drawing.png");
    for (std::int32_t id : deleted) guesser.S().DrawModule->ReceiveDeletePrecise(id);
    guesser.EnterRoundEnd();
    EXPECT_EQ(guesser.screens->draw->CurrentLines.size(), 1U);
    ExpectScreen(guesser.Render(), "sync-guesser-roundend.png");
}

AudienceSlotData Seat(const std::string& id, const std::string& nick, std::int32_t score, bool you) {
    return {id, nick, "char-" + id, Platform::None, score, you, false};
}

// A phone turn of four players: the drawer ("me" draws "lighthouse") and a guesser ("bob")
// on their phones. The screen keeps the left half, where the sign, the round display,
// the canvas and the text-only guess chat stack; the audience grid of 4 fills the right
// half. The drawer's strokes reach the guesser's canvas, the guesser's line shows in its
// text chat and as a bubble over its slot on the drawer's grid, and the counter of
// correct guessers counts the drawer out.
TEST(SyncTurnScreen, OnPhonesTheScreenKeepsTheLeftHalfBesideTheAudienceGrid) {
    const std::vector<AudienceSlotData> seats{Seat("me", "Me", 20, true), Seat("bob", "Bob", 10, false),
                                              Seat("cat", "Cat", 0, false), Seat("dan", "Dan", 30, false)};
    std::vector<LineInformation> streamed;
    {
        SyncTurnScreenRig drawer(true);
        ASSERT_NE(drawer.grid, nullptr);
        auto* phoneChat = dynamic_cast<SyncGuessModule_M*>(drawer.screens->guess);
        ASSERT_NE(phoneChat, nullptr);
        // No desktop chat panel: no toggle, no line column.
        EXPECT_EQ(match_test::MatchScreenRig::FindDeep(*drawer.root, "Chat.Toggle"), nullptr);
        EXPECT_NE(match_test::MatchScreenRig::FindDeep(*drawer.root, "Chat.Text"), nullptr);
        // The canvas lies in the left half, clear of the grid.
        platform::Vector2 canvasCentre, canvasSize, gridCentre, gridSize;
        ASSERT_TRUE(WorldBoxOf(platform::RectTransform::Of(drawer.Named("SyncDraw.Canvas")), canvasCentre, canvasSize));
        ASSERT_TRUE(WorldBoxOf(platform::RectTransform::Of(*drawer.grid->SlotContainer.Get()), gridCentre, gridSize));
        EXPECT_LT(canvasCentre.x + canvasSize.x / 2, gridCentre.x - gridSize.x / 2);

        drawer.grid->SetPlayers(seats);
        drawer.sign->SetNormal();
        drawer.sign->SetText("lighthouse");
        drawer.EnterDrawing(true, "lighthouse");
        drawer.DragOnCanvas({-250, -80}, {200, 120});
        drawer.DragOnCanvas({-200, 140}, {250, -150});
        ASSERT_EQ(drawer.stream.streamed.size(), 2U);
        // The phone's tool panel works under the canvas: a swatch colours the next stroke,
        // undo takes it back, and the eraser toggle chooses the eraser.
        auto* palette = drawer.root->GetComponentInChildren<PaletteManager>();
        ASSERT_NE(palette, nullptr);
        const platform::Color red{0.9f, 0.1f, 0.1f, 1};
        palette->HostedButtons[0]->Reassign(red, false);
        drawer.Click("QuickSlot0");
        drawer.DragOnCanvas({-100, -40}, {100, 40});
        ASSERT_EQ(drawer.stream.streamed.size(), 3U);
        EXPECT_EQ(drawer.stream.streamed.back().Color, ColorExt::ToHex(red));
        drawer.RunSeconds(0.2);
        drawer.Click("UndoButton");
        EXPECT_EQ(drawer.screens->draw->NumberOfOwnLines(), 2);
        drawer.Click("EraserToggle");
        EXPECT_EQ(drawer.screens->draw->ActiveDrawTool(), DrawTool::Eraser);
        drawer.Click("BrushToggle");
        drawer.stream.streamed.pop_back();
        // The drawer has no input; a guesser's line pops up over its slot.
        EXPECT_FALSE(drawer.Named("ChatInputSection").ActiveSelf());
        drawer.client.match.Chat().ReceiveUserChat("bob", "Bob", "a tower?", false);
        phoneChat->UpdateCorrectPlayers({3}, 4);
        drawer.Run();
        EXPECT_EQ(drawer.grid->SlotOf("bob")->SpeechBubb->ActualText->Text(), "a tower?");
        EXPECT_NE(phoneChat->TextOnlyChat->Text().find("a tower?"), std::string::npos);
        EXPECT_EQ(phoneChat->CorrectPlayerGuess->Text(), "<size=+8><b>1</b></size>/3");
        ExpectScreen(drawer.Render(), "sync-phone-drawer-drawing.png");
        streamed = drawer.stream.streamed;
        // Round end: Bob solved it; the others' slots go dark, the sign shows the word.
        drawer.grid->SetCorrect("bob");
        drawer.grid->SetDarkExceptCorrect();
        drawer.sign->SetCorrect();
        drawer.sign->SetText("lighthouse");
        drawer.EnterRoundEnd();
        ExpectScreen(drawer.Render(), "sync-phone-drawer-roundend.png");
    }
    SyncTurnScreenRig guesser(true);
    guesser.grid->SetPlayers({Seat("me", "Me", 20, false), Seat("bob", "Bob", 10, true), Seat("cat", "Cat", 0, false),
                              Seat("dan", "Dan", 30, false)});
    guesser.sign->SetNormal();
    guesser.sign->SetWordInfo(10, {});
    guesser.EnterDrawing(false, "");
    EXPECT_TRUE(guesser.Named("ChatInputSection").ActiveSelf());
    for (const LineInformation& line : streamed) guesser.S().DrawModule->ReceiveLine(line, true);
    guesser.client.match.Chat().ReceiveUserChat("bob", "Bob", "a tower?", false);
    guesser.S().GuessModule->UpdateCorrectPlayers({3}, 4);
    guesser.Run();
    EXPECT_EQ(guesser.screens->draw->CurrentLines.size(), 2U);
    // Guessers see no bubbles: the lines are in their chat.
    EXPECT_FALSE(guesser.grid->SlotOf("bob")->SpeechBubb->UI->ActiveSelf());
    ExpectScreen(guesser.Render(), "sync-phone-guesser-drawing.png");
    // The phone input sends what the guesser types as a guess and stays open for the next.
    std::vector<std::string> sent;
    guesser.screens->guess->SendGuessTarget = [&sent](const std::string& guess) { sent.push_back(guess); };
    guesser.screens->guess->ChatInput->SetText("lighthouse");
    guesser.Click("Chat.Submit");
    guesser.Run();
    EXPECT_EQ(sent, std::vector<std::string>{"lighthouse"});
    // So does the on-screen keyboard's done key, once.
    guesser.Click("Chat.Input");
    guesser.Type("tower");
    guesser.PressEnter();
    EXPECT_EQ(sent, (std::vector<std::string>{"lighthouse", "tower"}));
    EXPECT_TRUE(guesser.Named("ChatInputSection").ActiveSelf()) << "the guess box stays open between guesses";
    guesser.grid->SetCorrect("bob");
    guesser.grid->SetDarkExceptCorrect();
    guesser.sign->SetCorrect();
    guesser.sign->SetText("lighthouse");
    guesser.S().GuessModule->DisplayCorrectGuessMsg("char-bob", "Bob", std::nullopt);
    guesser.EnterRoundEnd();
    EXPECT_FALSE(guesser.Named("ChatInputSection").ActiveSelf());
    const std::string& chatText = dynamic_cast<SyncGuessModule_M&>(*guesser.screens->guess).TextOnlyChat->Text();
    EXPECT_NE(chatText.find("Bob guessed correctly!"), std::string::npos) << chatText;
    ExpectScreen(guesser.Render(), "sync-phone-guesser-roundend.png");
}

// The scene's stage on a phone: the audience grid, the phone curtain and the word sign
// above the screen's left half; no turn-order strip and no stage curtain.
TEST(SyncTurnScreen, ThePhoneSceneHasTheGridThePhoneCurtainAndNoStrip) {
    struct PhoneScene : ClientFirst, match_test::MatchScreenRig {
        PhoneScene() : ClientFirst(true) {}
        PlatformInputDevices devices{input};
        testsupport::NoFrameSteps frameSteps;
        platform::MemoryKeyValueStore drawingPreferences;
        DrawingContext drawing{drawingPreferences, devices, frameSteps};
    } rig;
    int curtainsBuilt = 0;
    SyncSceneScreenSources sources;
    sources.drawing = &rig.drawing;
    sources.stage.buildPhoneCurtain = [&curtainsBuilt](platform::SceneObject&) {
        ++curtainsBuilt;
        return PhoneCurtainControls{[] {}, [] {}, [] { return true; }};
    };
    const SyncPlayerScreens screens = BuildSyncSceneScreens(rig.scene.runtime, sources, rig.client.match, nullptr);
    rig.Run(1);
    EXPECT_NE(dynamic_cast<Audience_M*>(Audience_Abstract::Instance()), nullptr);
    EXPECT_EQ(PlayerCellManager::Instance(), nullptr);
    EXPECT_EQ(BigCurtain::Instance(), nullptr);
    EXPECT_NE(PhoneCurtain::Instance(), nullptr);
    EXPECT_EQ(curtainsBuilt, 1);
    ASSERT_NE(NeonSign::Instance(), nullptr);
    const platform::Vector2 at =
        platform::RectTransform::Of(NeonSign::Instance()->BG.Get()->Object()).AnchoredPosition();
    EXPECT_EQ(at.x, NeonSign::kPhoneCentre.x);
    EXPECT_EQ(at.y, NeonSign::kPhoneCentre.y);
    EXPECT_NE(dynamic_cast<SyncGuessModule_M*>(SyncGuessModule_Abstract::SyncInstance(rig.client.match)), nullptr);
    ASSERT_NE(screens.GuessModule, nullptr);
}

}  // namespace
}  // namespace scrivora::sync_test

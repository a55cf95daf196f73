// The lobby canvas panel's tools in the lobby screen, driven by scripted input: a swatch
// colours the next stroke, the slider sizes it, the eraser takes one stroke away (and the
// others hear of it), undo brings it back, hold-to-clear clears; the import prompt lists
// the old drawing files and loads the chosen one into this canvas only; the panel's ready
// button follows the screen's ready state and count; the chat slides beside the panel.
// References in lobby/tests/data.
#include <gtest/gtest.h>

#include <fstream>

#include "core/ColorExt.h"
#include "drawing/DrawInformation.h"
#include "drawing/elements/DrawableElement.h"
#include "canvas/palette/PaletteManager.h"
#include "lobby/tests/screen/LobbyCanvasRig.h"
#include "testsupport/TempDir.h"

namespace scrivora::lobby_test {
namespace {

// The parts build on one another: the two strokes drawn first are what the eraser, the undo and
// the clear then work on, so a change to the drags moves the later counts too.
TEST(LobbyCanvasTools, SwatchSliderEraserUndoAndClearActOnTheLobbyCanvas) {
    LobbyCanvasRig r;
    ASSERT_NE(r.panel->ToolBar(), nullptr);
    EXPECT_TRUE(r.Named("BrushToggle").HasTag("DrawingTool"));
    EXPECT_TRUE(r.Named("RGBSelector").ActiveInHierarchy());
    auto* palette = r.panel->Palette();
    ASSERT_NE(palette, nullptr);
    const platform::Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.2f, 0.9f, 1};
    // Fixed colours in the first two swatches let the test compare exact hex values whatever the
    // palette starts with. HostedButtons[0] and the object QuickSlot0 have to be the same swatch
    // for this to hold.
    palette->HostedButtons[0]->Reassign(red, false);
    palette->HostedButtons[1]->Reassign(blue, false);

    r.rig.Click(r.Named("QuickSlot0"));
    // The point is normalized to the slider, so x = 1 is its right end and gives the largest size,
    // 35; the second stroke uses x = 0, the other end.
    r.ClickAt(r.PointIn("BrushSlider", {1, 0.5f}));
    EXPECT_EQ(static_cast<int>(r.Canvas().BrushSize), 35);
    // This stroke runs from (0.1, 0.2) to (0.45, 0.8), so its middle is (0.275, 0.5), the point
    // the eraser clicks later. The second stroke starts at u = 0.55 and stays in the right half,
    // out of the eraser's reach.
    r.rig.script.Drag(r.OnArea(0.1f, 0.2f), r.OnArea(0.45f, 0.8f), 8);
    r.rig.Run();
    r.rig.Click(r.Named("QuickSlot1"));
    r.ClickAt(r.PointIn("BrushSlider", {0, 0.5f}));
    r.rig.script.Drag(r.OnArea(0.55f, 0.8f), r.OnArea(0.9f, 0.2f), 8);
    r.rig.Run();
    const std::vector<LineInformation> drawn = r.Canvas().GetDrawingAsLineInfo(true, true);
    ASSERT_EQ(drawn.size(), 2u);
    // The export keeps drawing order here: index 0 is the red, wide stroke and index 1 the blue,
    // thin one.
    EXPECT_EQ(drawn[0].Color, ColorExt::ToHex(red));
    EXPECT_EQ(drawn[1].Color, ColorExt::ToHex(blue));
    EXPECT_GT(drawn[0].BrushSize, drawn[1].BrushSize);
    ExpectScreen(r.rig.Render(), "lobby-canvas-tools.png");

    // The eraser takes the stroke under the pointer away and tells the others.
    const std::size_t sent = r.rig.link->sent.size();
    r.rig.Click(r.Named("EraserToggle"));
    EXPECT_EQ(r.Canvas().ActiveDrawTool(), DrawTool::Eraser);
    // The pointer rests on the stroke for a few frames before the press, which gives the hover
    // feed time to find the element under it. The eraser acts on that element.
    r.HoverAndClick(r.OnArea(0.275f, 0.5f));
    EXPECT_EQ(r.Canvas().GetDrawingAsLineInfo(true, true).size(), 1u);
    EXPECT_GT(r.rig.link->sent.size(), sent);
    // Undo brings it back.
    r.Seconds(0.2);
    r.rig.Click(r.Named("UndoButton"));
    EXPECT_EQ(r.Canvas().GetDrawingAsLineInfo(true, true).size(), 2u);

    // Hold-to-clear: a short press clears nothing, a second's hold clears the own strokes.
    const platform::Vector2 clear = r.PointIn("ClearButton", {0.5f, 0.5f});
    // No release is scripted here, so the button stays down while Seconds(0.3) steps the scene in
    // 0.05 s frames. The release comes only after that time has passed.
    r.rig.script.MoveMouse(clear).NextFrame().PressMouse().NextFrame();
    r.rig.Run(1);
    r.Seconds(0.3);
    r.rig.script.ReleaseMouse().NextFrame();
    r.rig.Run(1);
    // Both strokes count as own, the one brought back by undo included.
    EXPECT_EQ(r.Canvas().NumberOfOwnLines(), 2);
    r.rig.script.MoveMouse(clear).NextFrame().PressMouse().NextFrame();
    r.rig.Run(1);
    r.Seconds(1.2);
    r.rig.script.ReleaseMouse().NextFrame();
    r.rig.Run(1);
    EXPECT_EQ(r.Canvas().NumberOfOwnLines(), 0);
    EXPECT_TRUE(r.Canvas().GetDrawingAsLineInfo(true, true).empty());
}

TEST(LobbyCanvasTools, ThePhonePanelPlacesTheSameTools) {
    LobbyCanvasRig r(true);
    // The rig has already opened the panel, which matters because ActiveInHierarchy is also false
    // when a parent is inactive.
    for (const char* name : {"BrushToggle", "EraserToggle", "BrushSlider", "RGBSelector", "UndoButton", "ClearButton",
                             "LobbyCanvas.Import", "LobbyCanvas.Ready"})
        EXPECT_TRUE(r.Named(name).ActiveInHierarchy()) << name;
    ExpectScreen(r.rig.Render(), "lobby-phone-canvas-tools.png");
}

DrawInformation TwoStrokesOf(const std::string& owner) {
    DrawInformation info;
    info.Word = "boat";
    // Strokes are looked up by owner and ident, so the two need different idents to be kept apart.
    // Ident 1 runs from (0.2, 0.5) to (0.8, 0.3) and ident 2 from (0.2, 0.8) to (0.8, 0.6), all
    // within the normalized 0 to 1 box.
    for (std::int32_t ident : {1, 2}) {
        LineInformation line;
        line.Owner = owner;
        line.Ident = ident;
        line.BrushSize = 8;
        line.IsNormalized = true;
        line.Points = {{0.2f, 0.2f + 0.3f * static_cast<float>(ident)}, {0.8f, 0.3f * static_cast<float>(ident)}};
        info.Drawing.push_back(line);
    }
    return info;
}

TEST(LobbyCanvasTools, TheImportPromptLoadsTheChosenFileIntoThisCanvasOnly) {
    testsupport::TempDir folder;
    LobbyCanvasRig r;
    for (const char* name : {"harbour", "castle"}) {
        // The rig's importFiles callback reads this list when it is called, so filling it after
        // the rig is built is enough as long as it happens before the Import click.
        r.files.push_back(folder.Path() / (std::string(name) + ".zo"));
        // Each file gets its own owner name, which later tells which file was loaded. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // prompt can read it.
        std::ofstream(r.files.back()) << TwoStrokesOf(std::string("author-") + name).ToJson();
    }
    ImportLobbyDrawingPrompt* prompt = r.panel->ImportPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->Object().ActiveSelf());
    r.rig.Click(r.Named("LobbyCanvas.Import"));
    ASSERT_TRUE(prompt->Object().ActiveSelf());
    ASSERT_EQ(prompt->Entries().size(), 2u);
    // Entries keep the order of the file list, not the alphabet, and show the name without folder
    // or extension.
    EXPECT_EQ(prompt->Entries()[1]->TmpName->Text(), "castle");
    EXPECT_FALSE(prompt->ButtonConfirmLoad->Interactable());
    r.rig.Click(prompt->Entries()[1]->Object());
    EXPECT_EQ(prompt->Current(), prompt->Entries()[1].Get());
    EXPECT_TRUE(prompt->ButtonConfirmLoad->Interactable());
    ExpectScreen(r.rig.Render(), "lobby-canvas-import.png");

    // Counted after the prompt is open, so the comparison below covers the loading alone.
    const std::size_t sent = r.rig.link->sent.size();
    r.rig.Click(prompt->ButtonConfirmLoad->Object());
    EXPECT_FALSE(prompt->Object().ActiveSelf());
    // Loaded strokes are filed under the owner written in the file, not under the local player p0.
    ASSERT_EQ(r.Canvas().ExistingLinesInMulti().count("author-castle"), 1u);
    EXPECT_EQ(r.Canvas().ExistingLinesInMulti().at("author-castle").size(), 2u);
    EXPECT_EQ(r.rig.link->sent.size(), sent);  // nothing goes to the others
    // Cancel forgets the choice: opened again, nothing is chosen and loading is off.
    r.rig.Click(r.Named("LobbyCanvas.Import"));
    r.rig.Click(prompt->ButtonCancel->Object());
    r.rig.Click(r.Named("LobbyCanvas.Import"));
    EXPECT_EQ(prompt->Current(), nullptr);
    EXPECT_FALSE(prompt->ButtonConfirmLoad->Interactable());
    // The flag is true for Cancel and false for the Import click after it. The whole list is
    // compared, so an extra or missing sound fails as well.
    EXPECT_EQ(r.sounds, (std::vector<bool>{false, false, false, true, false}));
}

TEST(LobbyCanvasTools, TheReadyButtonFollowsTheScreenAndTheChatSlidesBesideThePanel) {
    LobbyCanvasRig r;
    LobbyDrawingReadyButton* ready = r.panel->ReadyButton();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(r.rig.screen->CanvasReady.Get(), ready);
    // The calls go to the screen and the checks read the panel's button, so this covers the
    // forwarding between them.
    r.rig.screen->ConfigureLocalUserReady(true);
    r.rig.screen->ShowReadyCount(2, 3);
    EXPECT_EQ(ready->BG->color.r, ready->ReadyColor.r);
    EXPECT_EQ(ready->PlayerCount->Text(), LobbyDrawingReadyButton::CountText(2, 3, ready->FirstNumFontSize));
    r.rig.screen->SetReadyButtonsInteractable(false);
    EXPECT_FALSE(ready->ReadyButton->Interactable());
    EXPECT_FLOAT_EQ(ready->BG->color.a, ready->AlphaNonInteractable);
    r.rig.screen->SetReadyButtonsInteractable(true);
    r.rig.screen->ConfigureLocalUserReady(false);
    EXPECT_EQ(ready->BG->color.r, ready->UnreadyColor.r);

    SlideLobbyDrawingChat* slider = r.panel->ChatSlider();
    ASSERT_NE(slider, nullptr);
    auto& chat = platform::RectTransform::Of(slider->Object());
    // A copy taken before the first slide; chat is a reference and its position changes as the
    // panel moves.
    const platform::Vector2 out = chat.AnchoredPosition();
    r.rig.Click(r.Named("SlideChat"));
    // About ten frames of 0.05 s, enough for the slide to end exactly at its target.
    r.Seconds(0.5);
    EXPECT_TRUE(slider->Inside());
    EXPECT_FLOAT_EQ(chat.AnchoredPosition().x, slider->SlidInPos.x);
    EXPECT_LT(chat.AnchoredPosition().x, out.x);
    // The same button slides the chat back out.
    r.rig.Click(r.Named("SlideChat"));
    r.Seconds(0.5);
    EXPECT_FALSE(slider->Inside());
    EXPECT_FLOAT_EQ(chat.AnchoredPosition().x, out.x);
}

}  // namespace
}  // namespace scrivora::lobby_test

// The moderation panel and moderated elements on screen, driven by scripted input:
// masking, the private look in the panel, acceptance, the hover bounce, edit mode with its
// handles and pager, and the placement kept across a restart.
#include <gtest/gtest.h>

#include "core/text/TalvenStringExt.h"
#include "match/moderation/ConModGuideControl.h"
#include "match/moderation/ContentModerationPanelHandles.h"
#include "match/moderation/ContentModerationPrompts.h"
#include "match/moderation/tests/ModerationFixture.h"
#include "match/moderation/tests/screen/ModerationScreenRig.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora::moderation_test {
namespace {

// Texts are matched for acceptance regardless of case and outer blanks: accepting "cat " also
// releases "Cat", while the peer's different text stays blocked.
TEST(ModerationPanelScreen, HoverShowsTheMaskedTextPrivatelyAndAcceptingReleasesEqualTexts) {
    ModerationScreenRig rig;
    // The elements are 220 wide and 300 apart, so they span -410 to -190, -110 to 110 and 190 to
    // 410. None overlap, and pointing at a centre hits exactly one.
    auto cat = rig.AddText("Cat", {-300, 200});
    auto catBlank = rig.AddText("CatBlank", {0, 200});
    auto peer = rig.AddText("Peer", {300, 200});
    cat.element->SetText("Cat");
    catBlank.element->SetText("cat ");
    peer.element->SetText("<b>rude</b>");
    rig.Run();
    EXPECT_EQ(cat.label->Text(), "***");
    EXPECT_FALSE(rig.PanelShown());

    rig.Hover(*cat.object);
    ASSERT_TRUE(rig.PanelShown());
    EXPECT_EQ(rig.panel.manager->ModerationText->Text(), "Cat");
    // The reference area is 1280 x 720, twice the screen. Around this centre a 320 x 185 panel
    // reaches left to -475 - 160 = -635 and down to -265 - 92.5 = -357.5, just inside the edges at
    // -640 and -360.
    EXPECT_EQ(rig.PanelRect().AnchoredPosition(), (platform::Vector2{-475, -265}));
    EXPECT_EQ(rig.PanelRect().SizeDelta(), (platform::Vector2{320, 185}));
    ExpectScreen(rig.Render(), "panel_text.png");

    rig.Hover(*peer.object);  // leaving Cat hides the panel, the peer's markup shows as typed
    EXPECT_EQ(rig.panel.manager->ModerationText->Text(), "<b>rude</b>");
    // Rich text must be off here, or the label would interpret the tags and the reader would not
    // see what the peer really typed.
    EXPECT_FALSE(rig.panel.manager->ModerationText->RichTextEnabled());

    // The click lands on the second element, not the first, so the release of "Cat" below can only
    // come from the matching of equal texts.
    rig.Click(*catBlank.object);
    EXPECT_FALSE(cat.element->IsBlocked());
    EXPECT_EQ(cat.label->Text(), "Cat");
    EXPECT_FALSE(catBlank.element->IsBlocked());
    EXPECT_TRUE(peer.element->IsBlocked());
    EXPECT_FALSE(rig.PanelShown());
}

// Three spaces count as blank, so there is nothing to mask and nothing to reveal, even with
// moderation on.
TEST(ModerationPanelScreen, ABlankTextNeverBlocksAndHoveringItShowsNothing) {
    ModerationScreenRig rig;
    auto blank = rig.AddText("Blank", {0, 0});
    blank.element->SetText("   ");
    rig.Hover(*blank.object);
    EXPECT_FALSE(blank.element->IsBlocked());
    EXPECT_FALSE(rig.PanelShown());
}

// The times come from the scene's stepped clock, which the rig feeds to the manager, so the 300 ms
// window does not depend on how fast the test runs.
TEST(ModerationPanelScreen, PointingAgainAtATwelveLineDrawingWithin300msIsABounce) {
    ModerationScreenRig rig;
    auto d = rig.AddDrawing("Drawing", {0, 150});
    auto away = rig.AddText("Away", {0, -150});
    const std::vector<LineInformation> lines = Strokes(12);
    d.element->SetLines(lines);
    rig.Run();
    ASSERT_TRUE(d.element->IsBlocked());
    EXPECT_FALSE(d.lines->ActiveSelf());

    rig.Hover(*d.object);
    ASSERT_TRUE(rig.PanelShown());
    EXPECT_EQ(rig.panel.manager->LastLineCount(), 12);
    rig.Hover(*away.object);  // leaves the drawing: the panel hides without clearing
    EXPECT_FALSE(rig.PanelShown());
    rig.Hover(*d.object);  // back within 300 ms: ignored, the panel stays hidden
    EXPECT_FALSE(rig.PanelShown());
    rig.Hover(*away.object);
    // This one frame advances the clock by 0.35 s, past the 0.3 s window, while the pointer is off
    // the drawing. The next hover therefore counts as a new one.
    rig.scene.Frame(0.35);
    rig.Hover(*d.object);
    EXPECT_TRUE(rig.PanelShown());
}

// The steps build on each other: the resize starts from the moved panel, and the stored values are
// compared with where both drags ended.
TEST(ModerationPanelScreen, EditModeMovesWithinTheLimitsResizesKeepingTheAspectAndPersists) {
    ModerationScreenRig rig;
    rig.match->Moderation().PanelPosition.SetValue({0, 0});  // room to move in both directions
    rig.panel.manager->ActivateEdit();
    rig.Run();
    ASSERT_TRUE(rig.panel.manager->EditActive());
    // Entering edit mode plays the click sound once. Leaving it plays the back sound, checked near
    // the end.
    EXPECT_EQ(rig.clicks, 1);
    EXPECT_TRUE(rig.PanelShown());
    EXPECT_EQ(rig.panel.manager->KeyText->Text(), "Press ... to hide or show the panel");
    ExpectScreen(rig.Render(), "panel_edit.png");

    // Move by (100, 50) screen pixels: 200 x 100 reference pixels.
    rig.Drag(rig.panel.drag->Object(), {100, 50});
    const platform::Vector2 moved = rig.PanelRect().AnchoredPosition();
    EXPECT_NEAR(moved.x, 200, 1);
    EXPECT_NEAR(moved.y, 100, 1);
    // Far right: the move that would push the right edge out is undone.
    rig.Drag(rig.panel.drag->Object(), {400, 0}, 2);
    EXPECT_LE(rig.PanelRect().AnchoredPosition().x + rig.PanelRect().SizeDelta().x / 2, 640.0f);

    // Resize far left and down: never narrower than the minimum, the height in the
    // starting aspect.
    const platform::Vector2 before = rig.PanelRect().SizeDelta();
    // 300 screen pixels are 600 reference pixels, more than the whole 320 width, so the width has
    // to stop at the minimum.
    rig.Drag(rig.panel.scale->Object(), {-300, -200});
    const platform::Vector2 after = rig.PanelRect().SizeDelta();
    EXPECT_FLOAT_EQ(after.x, rig.panel.scale->MinXSize);
    // Comparing ratios instead of heights keeps the check valid whatever the minimum width is.
    // From 320 x 185 the ratio is about 0.578.
    EXPECT_NEAR(after.y / after.x, before.y / before.x, 1e-4);

    // Stored at the end of each drag: a restart with the same preferences places it there.
    const platform::Vector2 position = rig.PanelRect().AnchoredPosition();
    // Checked before edit mode is left, which shows that the end of a drag did the writing and not
    // DeactivateEdit.
    EXPECT_TRUE(rig.store->HasKey("conmod_p_posx"));
    rig.panel.manager->DeactivateEdit();
    EXPECT_EQ(rig.backs, 1);
    // A second store object over the same key-value store stands in for the restart: it can know
    // the placement only from the saved keys.
    ModerationStore reopened(*rig.store);
    EXPECT_EQ(reopened.PanelPosition.Value(), position);
    EXPECT_EQ(reopened.PanelScale.Value(), after);
}

// Hovering shows the panel at its default place. That alone must not save the placement keys, so a
// user who has not moved the panel keeps following the default.
TEST(ModerationPanelScreen, AFreshInstallationWritesNoPlacement) {
    ModerationScreenRig rig;
    auto t = rig.AddText("T", {0, 0});
    t.element->SetText("Cat");
    rig.Hover(*t.object);
    EXPECT_FALSE(rig.store->HasKey("conmod_p_posx"));
    EXPECT_FALSE(rig.store->HasKey("conmod_p_scalex"));
}

// The guide has three pages with indices 0 to 2, so two presses from the start reach the last one,
// where the right button is switched off.
TEST(ModerationPanelScreen, TheHelpPagerButtonsStopAtTheFirstAndLastPage) {
    ModerationScreenRig rig;
    rig.panel.manager->ActivateEdit();
    rig.Run();
    ConModGuideControl& guide = *rig.panel.guide;
    EXPECT_EQ(guide.Index(), 0);
    EXPECT_FALSE(guide.LeftButton->Interactable());
    EXPECT_TRUE(guide.RightButton->Interactable());
    rig.Click(guide.RightButton->Object());
    rig.Click(guide.RightButton->Object());
    EXPECT_EQ(guide.Index(), 2);
    EXPECT_FALSE(guide.RightButton->Interactable());
    EXPECT_TRUE(guide.Pages[2]->ActiveSelf());
    EXPECT_FALSE(guide.Pages[0]->ActiveSelf());
    rig.Click(guide.RightButton->Object());  // not usable on the last page
    EXPECT_EQ(guide.Index(), 2);
    rig.Click(guide.LeftButton->Object());
    EXPECT_EQ(guide.Index(), 1);
    EXPECT_TRUE(guide.LeftButton->Interactable());
}

// The click counter tells a page picked on the slider, which sounds once, from a slider that is
// only following the buttons, which adds no sound of its own.
TEST(ModerationPanelScreen, TheHelpPagerSliderFollowsThePageAndPicksOne) {
    ModerationScreenRig rig;
    rig.panel.manager->ActivateEdit();
    rig.Run();
    ConModGuideControl& guide = *rig.panel.guide;
    SlottedSlider& slider = *guide.Slider;
    // A notch index is used as a page index, so there must be exactly one notch for each page.
    ASSERT_EQ(slider.Notches().size(), guide.Pages.size());
    EXPECT_EQ(slider.SelectedValue(), 0);

    rig.Click(*slider.Notches()[2]);  // a notch picks its page
    EXPECT_EQ(guide.Index(), 2);
    EXPECT_TRUE(guide.Pages[2]->ActiveSelf());
    EXPECT_FALSE(guide.RightButton->Interactable());
    EXPECT_EQ(rig.clicks, 2);  // entering edit mode, then the notch

    rig.Click(guide.LeftButton->Object());  // the slider follows the buttons, silently
    EXPECT_EQ(guide.Index(), 1);
    EXPECT_EQ(slider.SelectedValue(), 1);
    EXPECT_EQ(slider.Slider->Value(), 1.0f);
    // The left button accounts for the one added sound. Had moving the slider also reported a
    // pick, the count would be 4.
    EXPECT_EQ(rig.clicks, 3);

    // A press on the track between the first two notches, nearer the first: page 0.
    const auto track = platform::RectTransform::Of(slider.Slider->Object()).WorldCorners();
    // Corners 0 and 2 are opposite, so this presses at 20 percent of the width and half the
    // height. On a value range of 0 to 2 that is 0.4, which snaps to 0. The guide is on page 1
    // beforehand, so reaching page 0 proves that the press worked.
    rig.script.Click({track[0].x + 0.2f * (track[2].x - track[0].x), (track[0].y + track[2].y) / 2});
    rig.Run();
    EXPECT_EQ(guide.Index(), 0);
    EXPECT_TRUE(guide.Pages[0]->ActiveSelf());
    EXPECT_FALSE(guide.Pages[1]->ActiveSelf());
    EXPECT_FALSE(guide.LeftButton->Interactable());
    EXPECT_EQ(rig.clicks, 4);
}

TEST(ModerationPanelScreen, ABlockedDrawingShownInThePanelDrawsItsStrokes) {
    ModerationScreenRig rig;
    auto d = rig.AddDrawing("Drawing", {300, 150});
    std::vector<LineInformation> lines(3);
    const std::int32_t colours[] = {0xd03030, 0x2255cc, 0x30a050};
    for (int i = 0; i < 3; ++i) {
        LineInformation& line = lines[static_cast<std::size_t>(i)];
        // The strokes start at y 0.25, 0.5 and 0.75, and each peaks 0.15 higher. The highest point
        // is 0.9, which keeps all of them inside the normalized area.
        const float y = 0.25f + 0.25f * static_cast<float>(i);
        line.Points = {{0.1f, y}, {0.5f, y + 0.15f}, {0.9f, y}};
        line.BrushSize = 6;
        line.Color = colours[i];
        line.Ident = i + 1;
        line.IsNormalized = true;
    }
    d.element->SetLines(lines);
    rig.Run();
    ASSERT_TRUE(d.element->IsBlocked());
    EXPECT_FALSE(d.lines->ActiveSelf());  // the screen itself shows the warning only

    rig.Hover(*d.object);
    ASSERT_TRUE(rig.PanelShown());
    EXPECT_TRUE(rig.panel.manager->ModerateLines->Object().ActiveInHierarchy());
    // The area object is kept by reference so that the same container can be checked again once
    // the panel has closed.
    platform::SceneObject& strokes = *rig.panel.manager->StrokeArea.Get();
    EXPECT_EQ(strokes.Children().size(), lines.size());
    ExpectScreen(rig.Render(), "panel_drawing.png");

    // Accepting it clears the panel's strokes.
    rig.Click(*d.object);
    EXPECT_FALSE(d.element->IsBlocked());
    EXPECT_FALSE(rig.PanelShown());
    // The strokes are counted after some more frames, so their removal does not have to happen
    // within the click itself.
    rig.Run();
    EXPECT_TRUE(strokes.Children().empty());
}

TEST(ModerationPanelScreen, ThePauseBlockerCoversThePanelOnlyWhilePausedOutsideEditMode) {
    ModerationScreenRig rig;
    auto t = rig.AddText("T", {0, 0});
    t.element->SetText("Cat");
    // The manager asks for the pause state through a hook, so the flag has to be set before the
    // hover that shows the panel.
    rig.paused = true;
    rig.Hover(*t.object);
    EXPECT_TRUE(rig.panel.manager->PreviewPauseRaycastBlock->ActiveSelf());
    rig.panel.manager->ActivateEdit();
    // The paused flag is still true here, so only edit mode can have removed the blocker. No frame
    // runs in between: the change is immediate.
    EXPECT_FALSE(rig.panel.manager->PreviewPauseRaycastBlock->ActiveSelf());
}

// The phone rules are stronger than the moderation setting, which the rig turns on: the text is
// not blocked, and even edit mode does not bring up the panel.
TEST(ModerationPanelScreen, OnAPhoneThePanelNeverShows) {
    ModerationScreenRig rig(/*mobile=*/true);
    auto t = rig.AddText("T", {0, 0});
    t.element->SetText("Cat");
    rig.Hover(*t.object);
    EXPECT_FALSE(t.element->IsBlocked());
    EXPECT_FALSE(rig.PanelShown());
    rig.panel.manager->ActivateEdit();
    EXPECT_FALSE(rig.PanelShown());
}

}  // namespace
}  // namespace scrivora::moderation_test

namespace scrivora::moderation_test {
namespace {

TEST(ModerationPanelPrompts, TheWordPromptIgnoresBlanksAndSendsTheCleanedWord) {
    ModerationScreenRig rig;
    std::vector<std::string> sent;
    // The first callback receives the submitted word and the second supplies the word for the
    // random button. Both must stay callable while the prompt is open.
    rig.panel.manager->ShowTextPrompt([&](const std::string& word) { sent.push_back(word); },
                                      [] { return std::string("giraffe"); });
    rig.Run();
    ConModProvideText& prompt = *rig.panel.manager->ProvideText.Get();
    ASSERT_TRUE(rig.PanelShown());
    EXPECT_TRUE(prompt.RandomButton->Object().ActiveInHierarchy());
    prompt.Input->SetText("   ");
    EXPECT_FALSE(prompt.SubmitButton->Interactable());
    // Calling Ok directly goes round the disabled button, which shows that the blank check is also
    // made in the submit path itself.
    prompt.Ok();
    EXPECT_TRUE(sent.empty());

    rig.Click(prompt.RandomButton->Object());
    EXPECT_EQ(prompt.Input->Text(), "giraffe");
    prompt.Input->SetText("<b>cat</b>");
    EXPECT_TRUE(prompt.SubmitButton->Interactable());
    rig.Click(prompt.SubmitButton->Object());
    ASSERT_EQ(sent.size(), 1u);
    // The expected word comes from the same cleaning function, so this follows its rules. The next
    // check states separately that no opening bracket survives.
    EXPECT_EQ(sent[0], TalvenStringExt::SanitizeWord("<b>cat</b>"));
    EXPECT_EQ(sent[0].find('<'), std::string::npos);
    EXPECT_FALSE(rig.PanelShown());
    EXPECT_EQ(rig.clicks, 1);
}

// Indices count from zero, so picking the second of three options sends 1. The byte is widened to
// int for a plain comparison.
TEST(ModerationPanelPrompts, TheOptionsPromptSendsThePickedIndex) {
    ModerationScreenRig rig;
    std::vector<int> picked;
    rig.panel.manager->ShowOptionsPrompt({"apple", "<i>pear</i>", "plum"},
                                         [&](std::uint8_t index) { picked.push_back(index); });
    rig.Run();
    ConModProvideOptions& prompt = *rig.panel.manager->ProvideOptions.Get();
    EXPECT_EQ(prompt.ButtonTexts[1]->Text(), "<i>pear</i>");
    // Option texts are shown as typed, with their tags visible, like a peer's text in the panel.
    EXPECT_FALSE(prompt.ButtonTexts[1]->RichTextEnabled());
    rig.Click(prompt.ButtonTexts[1]->Object());
    EXPECT_EQ(picked, (std::vector<int>{1}));
    EXPECT_FALSE(rig.PanelShown());
}

// First the shortcut is tried with the moderation setting off and on, then with a focused input
// field. When allowed, it toggles: one call enters edit mode and the next leaves it.
TEST(ModerationPanelPrompts, TheShortcutEntersEditModeOnlyWhenAllowed) {
    ModerationScreenRig rig;
    ContentModerationManager& manager = *rig.panel.manager;
    bool inputFocused = true;
    rig.match->Safety().ModerateContent.SetValue(false);
    manager.OnShortcut();
    EXPECT_FALSE(manager.EditActive());
    rig.match->Safety().ModerateContent.SetValue(true);
    manager.OnShortcut();
    EXPECT_TRUE(manager.EditActive());
    manager.OnShortcut();  // leaves edit mode with the back sound
    EXPECT_FALSE(manager.EditActive());
    EXPECT_EQ(rig.backs, 1);

    ModerationHooks hooks;
    hooks.anyInputFieldSelected = [&] { return inputFocused; };
    hooks.inEditScene = [] { return true; };
    // A second manager on the same match, without a panel, is used because it can be given its own
    // hooks. The first has already left edit mode.
    auto* guarded = platform::SceneObject::Create(rig.scene.runtime, "Guarded")
                        ->AddComponent<ContentModerationManager>(*rig.match, hooks);
    guarded->OnShortcut();
    EXPECT_FALSE(guarded->EditActive());
    // The hook holds this variable by reference, so the change reaches the manager without
    // creating it again.
    inputFocused = false;
    guarded->OnShortcut();
    EXPECT_TRUE(guarded->EditActive());
}

}  // namespace
}  // namespace scrivora::moderation_test

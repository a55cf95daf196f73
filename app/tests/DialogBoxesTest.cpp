// The general boxes driven as a player would: Escape, double clicks, Enter in the text box,
// the kick text, the leave box's papers and the login pages' hanging note.
#include <gtest/gtest.h>

#include "app/dialogs/BoxWidgets.h"
#include "app/dialogs/HangingPaper.h"
#include "app/tests/DialogTestRig.h"

namespace scrivora {
namespace {

using testing::DialogRig;
using testing::DialogRigOptions;

TEST(DialogBoxes, ABoxAskedForBeforeTheManagersFirstFrameIsShown) {
    // An answer can arrive in the frame the application starts, before the manager started.
    DialogRigOptions options;
    // The rig calls this after the manager has been added and before it steps the first frame,
    // which is the moment under test.
    options.beforeFirstFrame = [](BoxManager& manager) { manager.ShowInfoBox("Too early?"); };
    DialogRig rig(options);
    ASSERT_EQ(rig.VariableBoxes().size(), 1u);
    EXPECT_NE(rig.manager->CachedCanvasContainer(), nullptr) << "the cached boxes were still made";
}

TEST(DialogBoxes, EscapeClosesWaitBoxesAndLeavesInfoBox) {
    DialogRig rig;
    int cancelled = 0;
    rig.manager->ShowInfoBox("Note");
    rig.manager->ShowWaitBox([&] { ++cancelled; });
    // Last() gives the newest box, so each box is fetched before the next one is shown.
    auto* withCancel = rig.Last<PromptCancelBox>();
    EXPECT_TRUE(withCancel->Button->ActiveSelf());
    rig.manager->ShowWaitBox("Loading");
    auto* plain = rig.Last<PromptCancelBox>();
    EXPECT_FALSE(plain->Button->ActiveSelf());  // no callback: no cancel button
    EXPECT_EQ(plain->Message->Text(), "Loading");
    EXPECT_EQ(withCancel->Message->Text(), "Please wait...");

    // One key press reaches both wait boxes. The one with a callback runs it, the one without just
    // closes, and each plays its own "back" sound.
    rig.Escape();
    rig.Frame();
    EXPECT_EQ(cancelled, 1);
    auto boxes = rig.VariableBoxes();
    ASSERT_EQ(boxes.size(), 1u);  // both wait boxes closed, the note stays
    EXPECT_NE(boxes[0]->GetComponent<InfoBox>(), nullptr);
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"back", "back"}));
}

TEST(DialogBoxes, PromptOkTwiceInOneFrameRunsOnce) {
    DialogRig rig;
    int ok = 0, cancel = 0;
    rig.manager->ShowPromptBox(
        "Sure?", [&] { ++ok; }, [&] { ++cancel; });
    auto* box = rig.Last<PromptCancelOkayBox>();
    // No frame runs between these calls, so the box still exists and has to remember by itself
    // that a choice was made. The first click wins: the second OK and the cancel neither run a
    // callback nor play a sound.
    box->OkClick();
    box->OkClick();
    box->CancelClick();
    rig.Frame();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(rig.VariableBoxes().empty());
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"click"});
}

TEST(DialogBoxes, PromptCloseActionCancelsWithBackSoundAndOwnOkText) {
    DialogRig rig;
    int cancel = 0;
    // The returned action closes the box from outside and counts as a cancel. The empty OK
    // callback is allowed.
    auto close = rig.manager->ShowPromptBox(
        "Sure?", {}, [&] { ++cancel; }, std::nullopt, MsgPriority::LowPriority, "Do it");
    EXPECT_EQ(rig.Last<PromptCancelOkayBox>()->OkButtonText->Text(), "Do it");
    close();
    rig.Frame();
    // A caller may hold on to the action longer than the box lives, so a late call must neither
    // cancel again nor play a sound.
    close();  // the box is gone: nothing
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"back"});
}

TEST(DialogBoxes, TextBoxEnterOnlySubmitsWhatTheValidatorAccepts) {
    DialogRig rig;
    std::vector<std::string> submitted;
    GetTextRequest request;
    request.prompt = "Name?";
    request.submit = [&](const std::string& t) { submitted.push_back(t); };
    // Refuses text without any character other than a space. Both "" and "   " give npos and are
    // turned down, while "  Ada  " passes.
    request.validator = [](const std::string& t) { return t.find_first_not_of(' ') != std::string::npos; };
    request.okOnEnter = true;
    rig.manager->ShowGetTextBox(request);
    auto* box = rig.Last<GetTextPromptBox>();
    EXPECT_FALSE(box->OkButton->Interactable());  // the empty text was validated once
    EXPECT_FLOAT_EQ(box->OkButtonBG->color.a, 0.4f);

    box->InputField->SetText("   ");
    // Invoking onSubmit stands for the Enter key and goes round the OK button, so the validator
    // has to hold on this path too, not just through the disabled button.
    box->InputField->onSubmit.Invoke(box->InputField->Text());
    EXPECT_TRUE(submitted.empty());
    box->OkButton->Press();  // not interactable: nothing
    EXPECT_TRUE(submitted.empty());

    box->InputField->SetText("  Ada  ");
    EXPECT_TRUE(box->OkButton->Interactable());
    box->InputField->onSubmit.Invoke(box->InputField->Text());
    // Enter has already submitted, so this click in the same frame adds nothing. The list ends
    // with one entry, and "  Ada  " arrives trimmed to "Ada".
    box->OkClick();
    rig.Frame();
    EXPECT_EQ(submitted, std::vector<std::string>{"Ada"});
}

TEST(DialogBoxes, TextBoxLimitsLengthAndCancelsByEscape) {
    DialogRig rig;
    int cancelled = 0;
    GetTextRequest request;
    request.maxLength = 12;
    request.cancel = [&] { ++cancelled; };
    rig.manager->ShowGetTextBox(request);
    auto* box = rig.Last<GetTextPromptBox>();
    EXPECT_EQ(box->InputField->characterLimit, 12);
    EXPECT_TRUE(box->OkButton->Interactable());  // no validator
    // Both presses fall into the same frame; the second finds the box already cancelled and does
    // not run the callback again.
    rig.Escape();
    rig.Escape();
    EXPECT_EQ(cancelled, 1);
}

TEST(DialogBoxes, KickBoxSanitisesTheNickAndHidesAMissingCharacter) {
    DialogRig rig;
    int kicked = 0;
    // The tags typed into the nick are removed, while the box's own size tag around it remains.
    // Without a character the sprite is switched off.
    rig.manager->ShowKickBox("<b>Bob</b>", std::nullopt, [&] { ++kicked; });
    auto* box = rig.Last<KickBox>();
    EXPECT_EQ(box->Messagebox->Text(), "Kick <size=+10>Bob</size>?");
    EXPECT_FALSE(box->CharacterSprite->Enabled());
    rig.Escape();  // a kick box does not listen to Escape
    EXPECT_EQ(rig.VariableBoxes().size(), 1u);
    box->OkClick();
    EXPECT_EQ(kicked, 1);

    DialogCharacter zoey{"zoey", "Zoey", std::make_shared<platform::Sprite>()};
    // The empty callback is accepted, and the box takes over the very sprite object it was given.
    rig.manager->ShowKickBox("Ann", zoey, {});
    EXPECT_TRUE(rig.Last<KickBox>()->CharacterSprite->Enabled());
    EXPECT_EQ(rig.Last<KickBox>()->CharacterSprite->GetSprite(), zoey.sprite);
}

// Makes pictures that can be told apart: "front0" to "front2" for the prefix "front", with widths
// of 100, 101 and 102 pixels. The number in the name lets a test read back which index was picked.
std::vector<std::shared_ptr<const platform::Sprite>> ThreePictures(const std::string& prefix) {
    std::vector<std::shared_ptr<const platform::Sprite>> out;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = prefix + std::to_string(i);
        s->rectPixels = {0, 0, 100.0f + float(i), 50};
        out.push_back(s);
    }
    return out;
}

TEST(DialogBoxes, LeaveBoxPaperIndexFollowsReturnButtonAndOrientation) {
    struct Case {
        bool portrait;
        bool returnCallback;
        int index;
    };
    // The index equals how many of the two optional buttons, settings and return, are hidden.
    // Landscape with a return callback hides none and gives 0, portrait without one hides both and
    // gives 2, and the two remaining cases hide one each and give 1.
    for (Case c : {Case{false, true, 0}, Case{false, false, 1}, Case{true, false, 2}, Case{true, true, 1}}) {
        DialogRigOptions options;
        options.mobile = true;
        options.portrait = c.portrait;
        DialogRig rig(options);
        QuitOrLobbyBox* box = rig.manager->CachedReturnLeaveBox;
        // Set before the box is shown, so that showing it picks from these pictures. There must be
        // three of each, as the index runs from 0 to 2.
        box->BackPaperSprites = ThreePictures("back");
        box->FrontPaperSprites = ThreePictures("front");
        int returned = 0;
        // A null callback, unlike an empty function body, is what hides the return button.
        rig.manager->ShowLeaveReturnLobbyBox({}, {}, c.returnCallback ? BoxCallback([&] { ++returned; }) : nullptr,
                                             static_cast<GameMode>(1));
        EXPECT_EQ(box->PaperIndex(), c.index) << c.portrait << c.returnCallback;
        EXPECT_EQ(box->FrontPaper->GetSprite()->name, "front" + std::to_string(c.index));
        EXPECT_EQ(box->ReturnLobbyButton->Object().ActiveSelf(), c.returnCallback);
        EXPECT_EQ(box->SettingsButton->Object().ActiveSelf(), !c.portrait);
        EXPECT_FLOAT_EQ(box->ScaleTarget->LocalScale().x, c.portrait ? 2.0f : 1.0f);
    }
}

TEST(DialogBoxes, LeaveBoxChoicesCloseAndAnnounce) {
    DialogRig rig;
    int closed = 0, menu = 0;
    // The subscription lasts as long as `sub`, so it has to be kept in a variable for the whole
    // test.
    auto sub = rig.manager->OnQuitBoxClosed.SubscribeScoped([&] { ++closed; });
    rig.manager->ShowLeaveBox([&] { ++menu; }, {}, static_cast<GameMode>(1));
    // Choosing the menu runs its callback, closes the box and raises OnQuitBoxClosed for the first
    // time. The second time comes from OpenSettings below, hence the count of 2.
    rig.manager->CachedLeaveGameBox->GoToMainMenuClick();
    EXPECT_EQ(menu, 1);
    EXPECT_FALSE(BoxManager::IsShown(*rig.manager->CachedLeaveGameBox));
    // Settings from the leave box: it closes as cancel does and the settings box appears.
    auto close = rig.manager->ShowLeaveBox({}, {}, static_cast<GameMode>(1));
    rig.manager->CachedLeaveGameBox->OpenSettings();
    EXPECT_EQ(closed, 2);
    // The box object and the canvas it sits on are switched separately, so both are checked before
    // the settings box counts as visible.
    EXPECT_TRUE(rig.manager->CachedSettingsBox->ActiveInHierarchy() &&
                BoxManager::CanvasOf(*rig.manager->CachedSettingsBox->Components()[0])->Object().ActiveSelf());
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"click", "back"}));
}

TEST(DialogBoxes, SettingsBoxFollowsATemplateSetAfterStartUp) {
    DialogRig rig;
    EXPECT_EQ(rig.manager->CachedSettingsBox, nullptr);  // not built before it is asked for
    // Makes a template that adds nothing but an empty child called `name`, so the child found
    // later tells which template built the box. The name is captured by value because the template
    // is kept after this call has returned.
    const auto marked = [](const std::string& name) -> BoxTemplate {
        return [name](platform::SceneObject& root, BoxManager&) {
            platform::SceneObject::Create(root.GetRuntime(), name, &root);
        };
    };
    rig.manager->SetTemplate(BoxKind::GameSettings, {marked("First"), {}, {}});
    rig.manager->ShowSettings();
    ASSERT_NE(rig.manager->CachedSettingsBox, nullptr);
    EXPECT_NE(rig.manager->CachedSettingsBox->FindChild("First"), nullptr);
    // The box built from the first template is cached by now. Showing it again must build it anew,
    // so it is read from the manager each time and no pointer to the old object is kept.
    rig.manager->SetTemplate(BoxKind::GameSettings, {marked("Second"), {}, {}});
    rig.manager->ShowSettings();
    EXPECT_EQ(rig.manager->CachedSettingsBox->FindChild("First"), nullptr);
    EXPECT_NE(rig.manager->CachedSettingsBox->FindChild("Second"), nullptr);
}

TEST(DialogBoxes, EventNotificationSendsItsAnalyticsNames) {
    DialogRig rig;
    rig.manager->ShowEventNotification();
    auto* box = rig.manager->CachedEventNotificationBox->GetComponent<CancelableSimpleBox>();
    // Showing the box sends the Open event and this click the Close event. The list is compared in
    // order, so a double report would fail too.
    box->CancelClick();
    EXPECT_FALSE(BoxManager::IsShown(*box));
    EXPECT_EQ(rig.designEvents, (std::vector<std::string>{"EventNotification:Open", "EventNotification:Close"}));
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(DialogBoxes, HangingPaperButtonOnlyWithAnAction) {
    testing::DialogRig rig;
    auto* object = platform::SceneObject::Create(rig.scene.runtime, "Paper");
    // The paper is put together by hand here. Its text, button and loader are plain pointers that
    // Show works on, so they are filled in first.
    auto* paper = object->AddComponent<HangingPaper>();
    paper->HangingPaperText = boxwidgets::Text(*object, "Text", {0, 0}, {200, 40}, "");
    paper->HangingPaperCloseButton = boxwidgets::TextButton(*object, "Close", {0, -40}, {100, 40}, "x", {});
    paper->HangingPaperLoader = &boxwidgets::Place(*object, "Loader", {0, 40}, {40, 40}).Object();
    // No action is given, so there is nothing for the button to do and it stays hidden while the
    // loader turns.
    paper->Show("Logging in", true);
    EXPECT_EQ(paper->HangingPaperText->Text(), "Logging in");
    EXPECT_FALSE(paper->HangingPaperCloseButton->Object().ActiveSelf());
    EXPECT_TRUE(paper->HangingPaperLoader->ActiveSelf());
    int pressed = 0;
    // The same paper is shown again without hiding it first, so Show has to switch the loader off
    // and the button on, not merely set up a fresh paper.
    paper->Show("Failed", false, [&] { ++pressed; });
    paper->HangingPaperCloseButton->Press();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(paper->HangingPaperLoader->ActiveSelf());
    paper->Hide();
    EXPECT_FALSE(object->ActiveSelf());
    // Kinds of later subsystems: without a template nothing is made.
    EXPECT_EQ(rig.manager->ShowUserNameRegDialogue(), nullptr);
}

}  // namespace
}  // namespace scrivora

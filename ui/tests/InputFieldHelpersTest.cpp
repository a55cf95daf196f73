// The phone keyboard's submit, the password toggle, focus colours and objects, clearing
// on enable.
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "ui/input/InputFieldHelpers.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using namespace platform;

// Drives the input field helpers by hand: keyboard states, selection events and enabling are set
// directly, and the resulting events, sprites, colours and active flags are read back. Helpers
// that watch a state need a frame after each change, while those subscribed to a field's events
// answer within the call. References between components are assigned before the first frame. The
// mobile input test at the end also needs a canvas with an event system and a replaced keyboard
// opener in the kit.
struct InputHelpersTest : testing::KitFixture, ::testing::Test {};

TEST_F(InputHelpersTest, KeyboardSubmitsOncePerVisibleOpening) {
    auto* field = Make("chat").AddComponent<Autosubmit_RichText_InputField_M>();
    int submits = 0;
    field->OnMobileKeyboardSubmit.Subscribe([&] { ++submits; });
    Frame();  // no keyboard (desktop): nothing
    EXPECT_EQ(submits, 0);

    auto keyboard = std::make_shared<OnScreenKeyboard>();
    // The field and the test share one keyboard object, so each status set below is what the field
    // reads in its next frame.
    field->keyboard = keyboard;
    keyboard->status = KeyboardStatus::Done;  // never seen visible
    Frame();
    EXPECT_EQ(submits, 0);

    keyboard->status = KeyboardStatus::Visible;
    // This frame lets the field notice the visible keyboard. Going straight to Done would look
    // like the case above and submit nothing.
    Frame();
    keyboard->status = KeyboardStatus::Done;
    Frame();
    Frame();  // a second done frame: the flag was cleared by the first
    EXPECT_EQ(submits, 1);

    // Cancelled keeps the flag: a later done still submits.
    keyboard->status = KeyboardStatus::Visible;
    // The earlier submit cleared the flag, so the keyboard must be seen visible again before
    // another one can count.
    Frame();
    keyboard->status = KeyboardStatus::Canceled;
    Frame();
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(field->WasVisible());
    keyboard->status = KeyboardStatus::Done;
    Frame();
    EXPECT_EQ(submits, 2);

    // A direct call raises the event without a visible keyboard, as the Done frame before it has
    // used up the flag.
    field->InvokeSubmit();
    EXPECT_EQ(submits, 3);
}

TEST_F(InputHelpersTest, PasswordToggleWithAndWithoutAField) {
    auto* lonely = Make("no field").AddComponent<PasswordVisibilityHelper>();
    Frame();
    lonely->TogglePassword();  // nothing, no error

    auto& object = Make("password");
    auto* field = object.AddComponent<InputField>();
    auto* helper = Make("eye").AddComponent<PasswordVisibilityHelper>();
    helper->_inputField = field;
    auto visible = std::make_shared<Sprite>();
    auto hidden = std::make_shared<Sprite>();
    helper->_isVisibleSprite = visible;
    helper->_isHiddenSprite = hidden;
    helper->_buttonImage = Make("icon").AddComponent<Image>();
    Frame();
    // The test sets no content type itself: the helper puts the field into password mode when it
    // starts.
    EXPECT_EQ(field->contentType, ContentType::Password);
    helper->TogglePassword();
    EXPECT_EQ(field->contentType, ContentType::Standard);
    // The sprite shows the current state: the visible one while the text is readable, the hidden
    // one while it is masked.
    EXPECT_EQ(helper->_buttonImage->GetSprite(), visible);
    helper->TogglePassword();
    EXPECT_EQ(field->contentType, ContentType::Password);
    EXPECT_EQ(helper->_buttonImage->GetSprite(), hidden);
}

TEST_F(InputHelpersTest, FocusColoursObjectsAndClearing) {
    auto* field = Make("field").AddComponent<InputField>();
    auto* colour = Make("colour").AddComponent<InputFieldColorOnSelection>();
    colour->InputField = field;
    colour->Target = Make("frame").AddComponent<Image>();
    colour->SelectedColor = Color{1, 0, 0, 1};
    colour->UnselectedColor = Color{0, 0, 1, 1};
    auto* show = Make("show").AddComponent<InputFieldEnableOnSelection>();
    show->InputField = field;
    auto& hint = Make("hint");
    // Starts off, so that the check after onSelect proves a change.
    hint.SetActive(false);
    show->EnableTarget = &hint;
    Frame();

    field->onSelect.Invoke("");
    EXPECT_EQ(colour->Target->color.r, 1.0f);
    EXPECT_TRUE(hint.ActiveSelf());
    field->onDeselect.Invoke("");
    EXPECT_EQ(colour->Target->color.b, 1.0f);
    EXPECT_FALSE(hint.ActiveSelf());

    // Disabled while focused, keeping the target: it stays on and no longer follows.
    field->onSelect.Invoke("");
    show->DisableTargetOnDisable = false;
    show->SetEnabled(false);
    EXPECT_TRUE(hint.ActiveSelf());
    field->onDeselect.Invoke("");
    EXPECT_TRUE(hint.ActiveSelf());
    // The hint is still on from the kept state. With the flag set again, the next disable switches
    // it off, even though the field has already lost focus.
    show->DisableTargetOnDisable = true;
    show->SetEnabled(true);
    show->SetEnabled(false);
    EXPECT_FALSE(hint.ActiveSelf());

    auto* clear = Make("page").AddComponent<ClearInputOnEnable>();
    clear->Input = field;
    field->SetText("old guess");
    Frame();
    EXPECT_EQ(field->Text(), "");
    field->SetText("again");
    clear->SetEnabled(false);
    // Enabling again clears the text at once, with no frame in between.
    clear->SetEnabled(true);
    EXPECT_EQ(field->Text(), "");
}

}  // namespace
}  // namespace scrivora

#include "platform/ui/Button.h"
#include "ui/input/MobileTextInput.h"

namespace scrivora {
namespace {

struct MobileInputTest : testing::KitFixture, ::testing::Test {};

TEST_F(MobileInputTest, SelectOpensTheKeyboardAndEndingHidesIt) {
    // Creates the event system that EventSystem::Current() returns further down.
    Canvas();
    std::vector<std::string> opened;
    // Replaces the keyboard opener with one that records the text it is given and returns a plain
    // keyboard object whose hidden flag can be read later.
    kit.openKeyboard = [&opened](const std::string& text) {
        opened.push_back(text);
        return std::make_shared<OnScreenKeyboard>();
    };
    auto& object = Make("guess");
    auto* field = object.AddComponent<platform::InputField>();
    auto* button = object.AddComponent<platform::Button>();
    auto* mobile = object.AddComponent<MobileAutoSubmitText>(kit);
    mobile->InputField = field;
    mobile->DeselectOnComplete = true;
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    std::vector<std::string> done;
    mobile->CompleteEvt.Subscribe([&](const std::string& t) { done.push_back(t); });
    Frame();
    // Selection goes through the event system, and this alone must open the keyboard, exactly
    // once.
    platform::EventSystem::Current()->SetSelectedGameObject(&object);
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_NE(mobile->Keyboard, nullptr);
    field->SetText("apple");
    // Ending the edit by hand reports the text, hides the keyboard and, because of
    // DeselectOnComplete, clears the selection.
    field->onEndEdit.Invoke(field->Text());
    EXPECT_EQ(done, (std::vector<std::string>{"apple"}));
    EXPECT_TRUE(mobile->Keyboard->hidden);
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject(), nullptr);
    mobile->ForceButtonClick("ignored");
    // A count of one also shows that ending the edit did not click the button by itself.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace scrivora

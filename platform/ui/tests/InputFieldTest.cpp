// Tests typing, caret, selection, limits in UTF-16 units and submit in the input field.
#include <gtest/gtest.h>

#include "platform/ui/Clipboard.h"
#include "platform/ui/InputField.h"
#include "platform/ui/tests/UiFixture.h"

namespace scrivora::platform {
namespace {

// Drives an input field through scripted clicks and keys, then checks its text, its label and the
// callbacks it fired. The fixture builds a 300 x 40 field with its label on the canvas and records
// the text passed to each callback. Helpers only queue input on the shared script; nothing reaches
// the field until RunScript plays it, so expectations must come after that call. Focus plays the
// script itself.
class InputFieldTest : public testing::UiFixture {
protected:
    InputFieldTest() {
        RectTransform& rt = MakeAt("input", *canvas, {100, 100, 300, 40});
        RectTransform& text = MakeAt("text", rt, {0, 0, 300, 40}, false);
        label = text.Object().AddComponent<Label>();
        label->SetFontSize(20);  // 10 px per character in the headless metric
        field = rt.Object().AddComponent<InputField>();
        field->textComponent = label;
        field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        field->onSubmit.Subscribe([this](const std::string& t) { submitted.push_back(t); });
        field->onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
    }
    // The scene outlives this fixture's members: stop recording before they go.
    ~InputFieldTest() override {
        field->onValueChanged.Clear();
        field->onSubmit.Clear();
        field->onEndEdit.Clear();
    }
    void Focus() {
        script.Click({110, 110});
        RunScript();
        ASSERT_TRUE(field->IsFocused());
    }
    // Press and release land in the same frame, so each call counts as one keystroke.
    void Key(KeyCode k) { script.PressKey(k).ReleaseKey(k).NextFrame(); }
    // The modifier goes down before the key and up after it, so it is held when the key arrives.
    void Chord(KeyCode mod, KeyCode k) { script.PressKey(mod).PressKey(k).ReleaseKey(k).ReleaseKey(mod).NextFrame(); }

    Label* label = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, submitted, ended;
};

TEST_F(InputFieldTest, TypingCaretSelectionAndSubmit) {
    field->SetTextWithoutNotify("old");
    EXPECT_TRUE(changes.empty());
    Focus();
    EXPECT_EQ(field->SelectedText(), "old");  // focusing selects all
    script.Type("héllo").NextFrame();
    Key(KeyCode::Backspace);
    // The caret goes from 4 to 3 here, and the shifted arrow moves it on to 2, selecting the
    // second "l" of "héll". The é counts as one position although it is two bytes in UTF-8.
    Key(KeyCode::LeftArrow);
    script.PressKey(KeyCode::LeftShift).PressKey(KeyCode::LeftArrow).ReleaseKey(KeyCode::LeftArrow).NextFrame();
    script.ReleaseKey(KeyCode::LeftShift).NextFrame();
    RunScript();
    EXPECT_EQ(field->Text(), "héll");
    EXPECT_EQ(field->SelectedText(), "l");
    EXPECT_EQ(field->CaretPosition(), 2);
    Chord(KeyCode::LeftControl, KeyCode::C);
    // Delete removes the selected "l", leaving "hél"; End and the paste then put the copied one
    // back at the end.
    Key(KeyCode::Delete);
    Key(KeyCode::End);
    Chord(KeyCode::LeftControl, KeyCode::V);
    script.Type("<b>").NextFrame();
    Key(KeyCode::Return);
    RunScript();
    EXPECT_EQ(field->Text(),
              "hél"
              "l<b>");
    EXPECT_EQ(label->Text(), "héll<b>");
    EXPECT_FALSE(label->RichTextEnabled());  // typed markup is shown as typed
    EXPECT_EQ(submitted, (std::vector<std::string>{"héll<b>"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"héll<b>"}));
    EXPECT_FALSE(field->IsFocused());
    // The first change is the whole word: text typed in one frame replaces the selected "old" and
    // notifies once.
    EXPECT_EQ(changes.front(), "héllo");
}

TEST_F(InputFieldTest, ContentTypesLimitValidatorReadOnlyAndEscape) {
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 4;
    Focus();
    script.Type("-12a-3456").NextFrame();
    RunScript();
    // The letter and the second minus are refused without using up the limit, so 3 still fits as
    // the fourth character and 456 does not.
    EXPECT_EQ(field->Text(), "-123");
    Key(KeyCode::Home);
    script.Type("7").NextFrame();  // nothing goes before the sign
    Key(KeyCode::Escape);          // restores what it had when focused
    RunScript();
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(field->IsFocused());

    field->contentType = ContentType::Password;
    field->characterLimit = 0;
    // The returned character is the one inserted, and 0 drops it: the space becomes "_" and "x"
    // vanishes. The validator passes \x01 through, so the field itself removes that one.
    field->onValidateInput = [](const std::string&, int, char32_t c) { return c == U' ' ? U'_' : (c == U'x' ? 0 : c); };
    field->SetText(
        "a bx\x01"
        "c");
    EXPECT_EQ(field->Text(), "a_bc");
    EXPECT_EQ(label->Text(), "****");
    Clipboard::Current().SetText("keep");
    // Focusing selects all, so the copy below has a selection to act on.
    Focus();
    Chord(KeyCode::LeftControl, KeyCode::C);  // a password is never copied
    RunScript();
    EXPECT_EQ(Clipboard::Current().GetText(), "keep");

    // The field is still focused with its text selected, so an accepted key would replace or erase
    // all of it.
    field->readOnly = true;
    script.Type("zz").NextFrame();
    Key(KeyCode::Backspace);
    RunScript();
    EXPECT_EQ(field->Text(), "a_bc");

    // A character limit counts UTF-16 units: an emoji takes two.
    field->readOnly = false;
    field->contentType = ContentType::Standard;
    field->onValidateInput = nullptr;
    field->characterLimit = 3;
    field->SetText(
        "a\xF0\x9F\x98\x80"
        "b");
    EXPECT_EQ(field->Text(), "a\xF0\x9F\x98\x80");
}

TEST_F(InputFieldTest, ClickPlacesCaretAndMultiLineNewline) {
    field->lineType = LineType::MultiLineNewline;
    field->SetText("abcdef");
    Focus();
    // Left-aligned at x=100: character 3 spans 130..140; a click at 133 lands before it.
    script.Click({133, 130});
    // Return breaks the line at the caret instead of submitting. The second click must also have
    // dropped the selection made on focus, or the newline would replace "abcdef".
    Key(KeyCode::Return);
    RunScript();
    EXPECT_EQ(field->Text(), "abc\ndef");
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(label->LineCount(), 2);
}

}  // namespace
}  // namespace scrivora::platform

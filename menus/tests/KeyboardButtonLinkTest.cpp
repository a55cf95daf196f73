// Rebinding rows driven by scripted keys: recording, modifiers shown, protected keys
// abandoning, collisions emptying the other row, Apply, Discard, Reset and reset-all.
#include <gtest/gtest.h>

#include "menus/keyboard/KeyboardButtonLink.h"
#include "menus/tests/KeyboardTestRig.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using platform::KeyCode;

// Holds a configuration with scripted input and a stepped runtime for the rows. The rows refer to
// the configuration, and members are destroyed in reverse order, so keys has to stay declared
// before steps.
struct RowRig {
    testing::KeyboardRig keys;  // outlives the rows
    testsupport::SteppedRuntime steps;

    // The bindings are loaded before a row exists, so the first frame already has something to
    // show.
    RowRig() { keys.config->Initialize(); }

    // Builds a row with its label and a hidden focus background. The links are set after the
    // component is added, so the tests run one frame before they read the shown text.
    KeyboardButtonLink* Row(ShortcutType action) {
        auto* object = platform::SceneObject::Create(steps.runtime, EnumToString(action));
        auto* text = platform::SceneObject::Create(steps.runtime, "KeyText", object);
        auto* bg = platform::SceneObject::Create(steps.runtime, "FocusedBG", object);
        bg->SetActive(false);
        auto* row = object->AddComponent<KeyboardButtonLink>(*keys.config);
        row->KeyLink = action;
        row->KeyText = text->AddComponent<platform::Label>();
        row->FocusedBG = bg;
        return row;
    }
    // One frame of the game with these keys going down / up.
    void Frame(std::initializer_list<KeyCode> press = {}, std::initializer_list<KeyCode> release = {}) {
        // The input is set before the step so that the rows see these keys in this very frame.
        keys.Keys(press, release);
        steps.Frame();
    }
    static std::string Shown(KeyboardButtonLink* row) { return row->KeyText->Text(); }
};

TEST(KeyboardButtonLink, RecordingShowsModifiersAndADigitAbandonsIt) {
    RowRig r;
    auto* brush = r.Row(ShortcutType::Brush);
    r.Frame();
    EXPECT_EQ(RowRig::Shown(brush), "B");
    EXPECT_EQ(brush->KeyText->color, brush->FixedColor);

    // Recording starts at once: the background, the prompt text and the colour change without a
    // frame in between.
    brush->Record();
    EXPECT_TRUE(brush->isRecording());
    EXPECT_TRUE(brush->FocusedBG->ActiveSelf());
    EXPECT_EQ(RowRig::Shown(brush), "PressAnyKey");
    EXPECT_EQ(brush->KeyText->color, brush->RecordingColor);

    r.Frame({KeyCode::RightControl});
    EXPECT_EQ(RowRig::Shown(brush), "Ctrl + ...");
    EXPECT_EQ(brush->KeyText->color, brush->FixedColor);
    EXPECT_TRUE(brush->isRecording()) << "modifiers alone never end a recording";
    // Letting go of the modifier brings the prompt back, since nothing has been recorded yet.
    r.Frame({}, {KeyCode::RightControl});
    EXPECT_EQ(RowRig::Shown(brush), "PressAnyKey");

    // Digits are protected, so the press ends the recording without a result and the row shows its
    // old key again.
    r.Frame({KeyCode::Alpha3});
    EXPECT_FALSE(brush->isRecording());
    EXPECT_FALSE(brush->FocusedBG->ActiveSelf());
    EXPECT_FALSE(brush->RecordedComplexInput.has_value());
    EXPECT_EQ(RowRig::Shown(brush), "B");
    r.Frame({}, {KeyCode::Alpha3});
    // Nothing is pending, so Apply leaves the binding at B.
    brush->Apply();
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::Brush).KeyCode, InputKey::B);
}

TEST(KeyboardButtonLink, CtrlThenZRecordsAndOnlyApplyStoresIt) {
    RowRig r;
    auto* brush = r.Row(ShortcutType::Brush);
    auto* undo = r.Row(ShortcutType::UndoStroke);
    r.Frame();
    brush->Record();
    r.Frame({KeyCode::LeftControl});
    // Q completes the recording with the Ctrl still held, leaving Ctrl + Q pending in the row
    // while the configuration keeps B.
    r.Frame({KeyCode::Q});
    EXPECT_FALSE(brush->isRecording());
    EXPECT_EQ(RowRig::Shown(brush), "Ctrl + Q");
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::Brush).KeyCode, InputKey::B) << "pending until applied";

    undo->Record();  // another row: only one records at a time
    EXPECT_EQ(r.keys.config->current, undo);
    // Ctrl and Q are released before the next press, so W reaches the undo row as a plain key.
    r.Frame({}, {KeyCode::LeftControl, KeyCode::Q});
    r.Frame({KeyCode::W});
    // Drops the pending W, so undo keeps Ctrl + Z in both the configuration and the label.
    undo->Discard();
    brush->Apply();
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::Brush), ComplexInput::Key(InputKey::Q, true));
    // Applying writes the store as well as the binding in memory.
    EXPECT_EQ(r.keys.store.GetString("Brush").value(), ComplexInput::Key(InputKey::Q, true).ToJson());
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::UndoStroke), ComplexInput::Key(InputKey::Z, true));
    EXPECT_EQ(RowRig::Shown(undo), "Ctrl + Z");
}

TEST(KeyboardButtonLink, ACollisionEmptiesTheOtherRowPendingOrCurrent) {
    RowRig r;
    auto* brush = r.Row(ShortcutType::Brush);
    auto* eraser = r.Row(ShortcutType::Eraser);
    auto* fill = r.Row(ShortcutType::FillTool);
    r.Frame();

    // Against a pending binding: fill records G, then brush records G.
    fill->Record();
    // The press is followed by a release, so that the second row to record G sees it as a new
    // press.
    r.Frame({KeyCode::G});
    r.Frame({}, {KeyCode::G});
    brush->Record();
    r.Frame({KeyCode::G});
    r.Frame({}, {KeyCode::G});
    EXPECT_EQ(RowRig::Shown(fill), "...");
    // The losing row gets a pending empty binding, not the absence of one. That difference lets
    // its Apply store the loss; with nothing pending, it would keep its old key.
    EXPECT_TRUE(fill->RecordedComplexInput->Empty);

    // Against a current binding (the eraser holds E and has nothing pending).
    brush->Record();
    r.Frame({KeyCode::E});
    r.Frame({}, {KeyCode::E});
    EXPECT_EQ(RowRig::Shown(eraser), "...");

    // Each row stores only its own pending change. Brush recorded G and then E, so E is what it
    // stores, while eraser and fill both store an empty binding.
    for (auto* row : {brush, eraser, fill}) row->Apply();
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::Brush).KeyCode, InputKey::E);
    EXPECT_TRUE(r.keys.config->CurrentSetKey(ShortcutType::Eraser).Empty);
    EXPECT_EQ(r.keys.store.GetString("Eraser").value(),
              R"({"Empty":true,"ShiftKey":false,"AltKey":false,"CtrlKey":false,"KeyCode":0,"ScrollWheel":0})");
    EXPECT_TRUE(r.keys.config->CurrentSetKey(ShortcutType::FillTool).Empty);
}

TEST(KeyboardButtonLink, WheelResetAndResetAll) {
    RowRig r;
    auto* brush = r.Row(ShortcutType::Brush);
    auto* increase = r.Row(ShortcutType::IncreaseBrushSize);
    auto* decrease = r.Row(ShortcutType::DecreaseBrushSize);
    r.Frame();
    EXPECT_EQ(RowRig::Shown(decrease), "ScrollDown");
    brush->Record();
    r.keys.Wheel(-1);
    // Stepped directly, without the Keys call that Frame makes first, so the wheel is the last
    // input given before the rows update.
    r.steps.Frame();
    EXPECT_EQ(RowRig::Shown(brush), "ScrollDown");
    // A wheel direction collides just like a key: brush took ScrollDown, so the decrease row is
    // emptied.
    EXPECT_EQ(RowRig::Shown(decrease), "...");
    r.Frame();
    brush->Apply();
    decrease->Apply();
    EXPECT_TRUE(r.keys.config->IsInputUsingMouseWheel(ShortcutType::Brush));
    EXPECT_TRUE(r.keys.config->CurrentSetKey(ShortcutType::DecreaseBrushSize).Empty);

    brush->Reset();  // stores the default at once; the fresh pending binding is ignored
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::Brush).KeyCode, InputKey::B);
    brush->Apply();
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::Brush).KeyCode, InputKey::B);

    // Changes the configuration behind the row's back, which gives ResetAll something to undo.
    r.keys.config->SetKey(ShortcutType::IncreaseBrushSize, ComplexInput::Key(InputKey::P), true);
    // Unlike Reset, this only makes the default pending: the row shows ScrollUp while the
    // configuration still holds P, until Apply stores it.
    increase->ResetAll();
    EXPECT_EQ(RowRig::Shown(increase), "ScrollUp");
    EXPECT_EQ(r.keys.config->CurrentSetKey(ShortcutType::IncreaseBrushSize).KeyCode, InputKey::P);
    increase->Apply();
    EXPECT_TRUE(r.keys.config->IsInputUsingMouseWheel(ShortcutType::IncreaseBrushSize));
}

TEST(KeyboardButtonLink, RowsLeaveTheListWhenDestroyed) {
    RowRig r;
    auto* brush = r.Row(ShortcutType::Brush);
    r.Frame();
    EXPECT_EQ(r.keys.config->Buttons.size(), 1u);
    // Recording makes this row the configuration's current one, so destroying it now must clear
    // that pointer as well as the list entry, or both would dangle.
    brush->Record();
    platform::SceneObject::DestroyImmediate(&brush->Object());
    EXPECT_TRUE(r.keys.config->Buttons.empty());
    EXPECT_EQ(r.keys.config->current, nullptr);
}

}  // namespace
}  // namespace scrivora

// Bindings: defaults, the stored form, validation on load, the chat/minus rule, protected
// keys, evaluation with modifiers and the most specific binding, display texts.
#include <gtest/gtest.h>

#include "menus/tests/KeyboardTestRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using platform::KeyCode;
using testing::KeyboardRig;

// A first start with nothing stored: loading must write each default back and log the resulting
// table.
TEST(KeyboardConfiguration, EmptyStoreGetsEveryDefaultStoredAndLogged) {
    KeyboardRig rig;
    // Capturing has to begin before Initialize, which writes the table.
    testsupport::ScopedLogCapture log;
    rig.config->Initialize();
    for (const auto& [action, name] : EnumNames<ShortcutType>::kValues)
        EXPECT_TRUE(rig.store.HasKey(std::string(name))) << name;
    // The stored form names all fields, even those that are false or zero. Key number 40 is Z, so
    // this is Ctrl + Z.
    EXPECT_EQ(rig.store.GetString("UndoStroke").value(),
              R"({"Empty":false,"ShiftKey":false,"AltKey":false,"CtrlKey":true,"KeyCode":40,"ScrollWheel":0})");
    // A wheel binding keeps the key number at 0 and puts the direction in ScrollWheel, here 1 for
    // up.
    EXPECT_EQ(rig.store.GetString("IncreaseBrushSize").value(),
              R"({"Empty":false,"ShiftKey":false,"AltKey":false,"CtrlKey":false,"KeyCode":0,"ScrollWheel":1})");
    EXPECT_EQ(rig.store.GetString("Chat").value(),
              R"({"Empty":false,"ShiftKey":false,"AltKey":false,"CtrlKey":false,"KeyCode":2,"ScrollWheel":0})");
    const std::string text = log.Text();
    EXPECT_NE(text.find("Key Bindings on init:\n'Brush':\t KeyPos: B / KeyLabel: B\n"), std::string::npos) << text;
    EXPECT_NE(text.find("'UndoStroke':\t KeyPos: Ctrl + Z / KeyLabel: Ctrl + Z"), std::string::npos);
    EXPECT_NE(text.find("'IncreaseBrushSize':\t KeyPos: ScrollUp / KeyLabel: ScrollUp"), std::string::npos);
}

TEST(KeyboardConfiguration, ChatOnMinusNeedsTheUsersFlag) {
    struct Case {
        const char* stored;
        bool flag;
        InputKey expectedKey;
        bool expectedCtrl;
        bool flagAfter;
    };
    // The texts leave out most fields, which then read as false or zero. In the third row only the
    // key is replaced: key 13 with Ctrl becomes Ctrl + Enter.
    const Case cases[] = {
        {R"({"KeyCode":81})", false, InputKey::Enter, false, false},                // NumpadMinus, not chosen
        {R"({"KeyCode":81})", true, InputKey::NumpadMinus, false, true},            // chosen by the user
        {R"({"KeyCode":13,"CtrlKey":true})", false, InputKey::Enter, true, false},  // other fields kept
        {R"({"KeyCode":2})", true, InputKey::Enter, false, false},                  // flag dropped once off minus
    };
    for (const Case& c : cases) {
        KeyboardRig rig;
        rig.store.SetString("Chat", c.stored);
        // The flag has to be in the store before Initialize, because loading is what decides
        // whether a minus binding may stay.
        if (c.flag) rig.store.SetInt(KeyboardConfiguration::USER_WANTS_MINUS_FOR_CHAT, 1);
        rig.config->Initialize();
        const ComplexInput chat = rig.config->CurrentSetKey(ShortcutType::Chat);
        EXPECT_EQ(chat.KeyCode, c.expectedKey) << c.stored;
        EXPECT_EQ(chat.CtrlKey, c.expectedCtrl) << c.stored;
        // Checked in both directions: the flag survives only in the row where chat ends up on a
        // minus key.
        EXPECT_EQ(rig.store.HasKey(KeyboardConfiguration::USER_WANTS_MINUS_FOR_CHAT), c.flagAfter) << c.stored;
    }
}

TEST(KeyboardConfiguration, ChatSetToMinusByTheUserStoresTheFlagAndSurvivesALoad) {
    KeyboardRig rig;
    rig.config->Initialize();
    // The test never sets the flag itself; SetKey does so because chat is being put on a minus
    // key.
    rig.config->SetKey(ShortcutType::Chat, ComplexInput::Key(InputKey::Minus), true);
    EXPECT_EQ(rig.store.GetInt(KeyboardConfiguration::USER_WANTS_MINUS_FOR_CHAT), 1);
    // The remade configuration loads from the same store, so whatever it knows afterwards came
    // from stored values.
    rig.Remake();
    rig.config->Initialize();
    EXPECT_EQ(rig.config->CurrentSetKey(ShortcutType::Chat).KeyCode, InputKey::Minus);
    // Moving chat off minus makes the flag obsolete, and after the next load it is gone.
    rig.config->SetKey(ShortcutType::Chat, ComplexInput::Key(InputKey::Enter), true);
    rig.Remake();
    rig.config->Initialize();
    EXPECT_FALSE(rig.store.HasKey(KeyboardConfiguration::USER_WANTS_MINUS_FOR_CHAT));
}

TEST(KeyboardConfiguration, ProtectedKeysComeBackAsTheDefaultWithoutWarning) {
    for (int key : {60, 50, 41, 45, 49}) {  // Escape, Digit0, Digit1, Digit5, Digit9
        KeyboardRig rig;
        // Builds a text such as {"KeyCode":60}, which is well formed and names a real key. Only
        // the protection rule can turn it down.
        rig.store.SetString("Brush", R"({"KeyCode":)" + std::to_string(key) + "}");
        testsupport::ScopedLogCapture log;
        rig.config->Initialize();
        EXPECT_EQ(rig.config->CurrentSetKey(ShortcutType::Brush),
                  KeyboardConfiguration::LoadDefault(ShortcutType::Brush));
        // A protected key is replaced silently; the warning is kept for text that fails
        // validation.
        EXPECT_EQ(log.Text().find("failed validation"), std::string::npos) << key;
    }
}

// Each row stores one text for the fill tool and checks four things after loading: whether a
// warning was logged, the binding in use, and that the store now holds the same binding in its
// full form.
TEST(KeyboardConfiguration, StoredTextIsReadOrReplacedByTheDefaultWithAWarning) {
    struct Case {
        const char* stored;
        bool valid;
        ComplexInput expected;  // when valid
    };
    // An empty binding is a valid stored choice, so it must survive loading and not be taken for a
    // missing key.
    ComplexInput unbound = ComplexInput::Unbound();
    const Case cases[] = {
        {"not json at all", false, {}},
        {"", false, {}},
        {"[1,2]", false, {}},
        {"{}", false, {}},                    // no key
        {R"({"KeyCode":999})", false, {}},    // outside the table
        {R"({"KeyCode":120})", false, {}},    // F21: the platform keyboard has none
        {R"({"ScrollWheel":3})", false, {}},  // no such wheel direction
        {R"({"KeyCode":"K"})", false, {}},    // a key of the wrong type is missing
        {R"({"KeyCode":25})", true, ComplexInput::Key(InputKey::K)},
        {R"({"KeyCode":25,"AltKey":true,"Unknown":1})", true, ComplexInput::Key(InputKey::K, false, false, true)},
        {R"({"Empty":true})", true, unbound},
        {R"({"ScrollWheel":-1})", true, ComplexInput::Wheel(-1)},
    };
    for (const Case& c : cases) {
        KeyboardRig rig;
        rig.store.SetString("FillTool", c.stored);
        testsupport::ScopedLogCapture log;
        rig.config->Initialize();
        const bool warned = log.Text().find(
                                "Stored Keybinding for 'FillTool' failed validation, coercing to default "
                                "assignment.") != std::string::npos;
        EXPECT_EQ(warned, !c.valid) << c.stored;
        // The expected value in the invalid rows is just a placeholder; the default is used in its
        // place.
        const ComplexInput expected = c.valid ? c.expected : KeyboardConfiguration::LoadDefault(ShortcutType::FillTool);
        // Uses operator==, under which two unbound bindings are equal. Identical answers false for
        // the same pair.
        EXPECT_EQ(rig.config->CurrentSetKey(ShortcutType::FillTool), expected) << c.stored;
        // Valid text is rewritten too: {"KeyCode":25} comes back with all its fields, and the
        // unknown one in the next row is dropped.
        EXPECT_EQ(rig.store.GetString("FillTool").value(), expected.ToJson()) << c.stored;
    }
}

TEST(KeyboardConfiguration, ModifiersMustBeHeldAndTheMostSpecificBindingWins) {
    KeyboardRig rig;
    rig.config->Initialize();
    // With hold false only the frame of the press counts; with hold true a key that is still down
    // counts as well.
    auto undo = [&](bool hold = false) { return rig.config->IsInputTriggered(ShortcutType::UndoStroke, hold); };
    auto redo = [&] { return rig.config->IsInputTriggered(ShortcutType::RedoStroke); };

    rig.Keys({KeyCode::Z});
    EXPECT_FALSE(undo());  // no Ctrl
    // Z is let go while Ctrl goes down, so that the next line is a new press of Z with Ctrl
    // already held.
    rig.Keys({KeyCode::LeftControl}, {KeyCode::Z});
    rig.Keys({KeyCode::Z});
    EXPECT_TRUE(undo());
    // Passes a frame without a new press while Ctrl and Z both stay down.
    rig.Quiet();
    EXPECT_FALSE(undo());     // held, not pressed
    EXPECT_TRUE(undo(true));  // ... but held counts with hold
    rig.Keys({KeyCode::RightShift}, {KeyCode::Z});
    rig.Keys({KeyCode::Z});
    EXPECT_TRUE(undo()) << "Shift is not required and nothing more specific is bound";

    // Until now Ctrl + Shift + Z fell to undo. With redo bound to exactly that combination, the
    // same keys must stop triggering undo.
    rig.config->SetKey(ShortcutType::RedoStroke, ComplexInput::Key(InputKey::Z, true, true), true);
    rig.Keys({}, {KeyCode::Z});
    rig.Keys({KeyCode::Z});
    EXPECT_TRUE(redo());
    EXPECT_FALSE(undo()) << "Ctrl + Shift + Z is redo's alone";
    // Shift goes up together with Z, so the next Z has only Ctrl and undo gets it back.
    rig.Keys({}, {KeyCode::Z, KeyCode::RightShift});
    rig.Keys({KeyCode::Z});
    EXPECT_TRUE(undo());
    EXPECT_FALSE(redo());
    // Looks at the key alone: Shift is up and redo is not triggered, yet Z still counts as mapped
    // to it.
    EXPECT_TRUE(rig.config->IsKeyMappedToShortcut(ShortcutType::RedoStroke, InputKey::Z));
}

TEST(KeyboardConfiguration, WheelAlternativesAndUnboundActions) {
    KeyboardRig rig;
    rig.config->Initialize();
    rig.Wheel(1);
    EXPECT_TRUE(rig.config->IsInputTriggered(ShortcutType::IncreaseBrushSize));
    EXPECT_FALSE(rig.config->IsInputTriggered(ShortcutType::DecreaseBrushSize));
    EXPECT_TRUE(rig.config->IsInputUsingMouseWheel(ShortcutType::IncreaseBrushSize));
    EXPECT_FALSE(rig.config->IsInputUsingMouseWheel(ShortcutType::Chat));
    // Only the sign of the movement matters: two notches down trigger a binding stored as -1.
    rig.Wheel(-2);
    EXPECT_TRUE(rig.config->IsInputTriggered(ShortcutType::DecreaseBrushSize));

    rig.Keys({KeyCode::KeypadEnter});
    EXPECT_TRUE(rig.config->IsInputTriggered(ShortcutType::Chat)) << "NumpadEnter stands for Enter";
    // The substitution for minus is checked from the keypad side: the numpad key is bound and the
    // main one is pressed.
    rig.config->SetKey(ShortcutType::Eraser, ComplexInput::Key(InputKey::NumpadMinus), true);
    rig.Keys({KeyCode::Minus});
    EXPECT_TRUE(rig.config->IsInputTriggered(ShortcutType::Eraser)) << "Minus stands for NumpadMinus";

    rig.config->SetKey(ShortcutType::Brush, ComplexInput::Unbound(), true);
    rig.Keys({KeyCode::B});
    EXPECT_FALSE(rig.config->IsInputTriggered(ShortcutType::Brush));
    // An unbound action does not fire even when held keys count, although its former key B is
    // down.
    EXPECT_FALSE(rig.config->IsInputTriggered(ShortcutType::Brush, true));
    EXPECT_EQ(rig.config->CurrentSetKeyAsString(ShortcutType::Brush), "...");
}

TEST(KeyboardConfiguration, DisplayTexts) {
    KeyboardRig rig;
    // The angle brackets mark each name that came from the provider, so the checks below show
    // where it is asked and where the built-in name is used.
    rig.input.SetKeyNameProvider([](KeyCode key) { return "<" + std::string(platform::KeyEnglishName(key)) + ">"; });
    rig.config->Initialize();
    // Only the character key is looked up through the provider; the modifier keeps its fixed name.
    EXPECT_EQ(rig.config->CurrentSetKeyAsString(ShortcutType::UndoStroke), "Ctrl + <Z>");
    EXPECT_EQ(rig.config->CurrentSetKeyAsString(ShortcutType::IncreaseBrushSize), "ScrollUp");
    EXPECT_EQ(rig.config->CurrentSetKeyAsString(ShortcutType::EraseAll), "Delete") << "not a character key";
    const ComplexInput all = ComplexInput::Key(InputKey::Z, true, true, true);
    // Modifiers appear in a fixed order, Ctrl, Shift, Alt, and passing false leaves the provider
    // out, hence no brackets.
    EXPECT_EQ(all.GenerateString(false), "Ctrl + Shift + Alt + Z");
    // The provider's texts are passed in, but the keypad's Enter is not a character key and keeps
    // its built-in name.
    EXPECT_EQ(ComplexInput::Key(InputKey::NumpadEnter).GenerateString(true, rig.config->Texts()), "NumpadEnter");
    ComplexInput wheelWithCtrl = ComplexInput::Wheel(-1);
    wheelWithCtrl.CtrlKey = true;
    EXPECT_EQ(wheelWithCtrl.GenerateString(false), "ScrollDown") << "a wheel shows no modifiers";
    // Modifiers without a key end in three dots, the form a row shows while only Ctrl is held
    // during recording.
    EXPECT_EQ(ComplexInput::Key(InputKey::None, true).GenerateString(false), "Ctrl + ...");
    // Two empty bindings do not count as the same input, so comparing them this way can never
    // report a collision between two unbound actions.
    EXPECT_FALSE(ComplexInput::Unbound().Identical(ComplexInput::Unbound()));
    // The cast produces an action that has no binding. The lookup throws instead of returning some
    // other action's entry.
    EXPECT_THROW(rig.config->GetComplexInput(static_cast<ShortcutType>(15)), std::logic_error);
}

}  // namespace
}  // namespace scrivora

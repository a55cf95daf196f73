// One shortcut binding with its modifiers or wheel direction, tested against the frame's input and
// stored as JSON.
#include "menus/keyboard/ComplexInput.h"

#include <array>

#include "platform/codec/JsonText.h"

namespace scrivora {
namespace {

// A binding is unbound, a wheel direction, or a key with modifiers, and both Evaluate and
// GenerateString test for these in that order. Key, Wheel and Unbound build the three kinds, and
// ToJson and FromJson carry the fields to and from storage. The tables here pair the main and
// numpad versions of Enter and minus, so a binding to one also answers to the other. Evaluate and
// CoversKey honour these pairs, while Identical compares the stored key alone.
constexpr std::array<InputKey, 1> kEnterAlternatives{InputKey::NumpadEnter};
constexpr std::array<InputKey, 1> kNumpadEnterAlternatives{InputKey::Enter};
constexpr std::array<InputKey, 1> kNumpadMinusAlternatives{InputKey::Minus};
constexpr std::array<InputKey, 1> kMinusAlternatives{InputKey::NumpadMinus};

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

// With hold, the key counts in every frame it is down; without it, only in the frame it goes down.
// A key with no platform counterpart is never active.
bool KeyActive(const platform::Input& input, InputKey key, bool hold) {
    const auto platformKey = ToPlatformKey(key);
    if (!platformKey) return false;
    return hold ? input.GetKey(*platformKey) : input.GetKeyDown(*platformKey);
}

bool CtrlHeld(const platform::Input& input) {
    return input.GetKey(platform::KeyCode::LeftControl) || input.GetKey(platform::KeyCode::RightControl);
}
bool ShiftHeld(const platform::Input& input) {
    return input.GetKey(platform::KeyCode::LeftShift) || input.GetKey(platform::KeyCode::RightShift);
}
bool AltHeld(const platform::Input& input) {
    return input.GetKey(platform::KeyCode::LeftAlt) || input.GetKey(platform::KeyCode::RightAlt);
}

ComplexInput ComplexInput::Key(InputKey key, bool ctrl, bool shift, bool alt) {
    ComplexInput input;
    input.KeyCode = key;
    input.CtrlKey = ctrl;
    input.ShiftKey = shift;
    input.AltKey = alt;
    return input;
}

// 1 means up and -1 means down; Evaluate answers false for any other direction.
ComplexInput ComplexInput::Wheel(std::int32_t direction) {
    ComplexInput input;
    input.ScrollWheel = direction;
    return input;
}

ComplexInput ComplexInput::Unbound() {
    ComplexInput input;
    input.Empty = true;
    return input;
}

// The spans point at the constants above, which live as long as the program, so callers may keep
// them. Each pair is listed in both directions because the lookup goes a single step.
std::span<const InputKey> ComplexInput::Alternatives(InputKey key) {
    switch (key) {
        case InputKey::Enter: return kEnterAlternatives;
        case InputKey::NumpadEnter: return kNumpadEnterAlternatives;
        case InputKey::NumpadMinus: return kNumpadMinusAlternatives;
        case InputKey::Minus: return kMinusAlternatives;
        default: return {};
    }
}

// Looks at the key alone; modifiers, the wheel and Empty play no part in the answer.
bool ComplexInput::CoversKey(InputKey key) const {
    if (key == KeyCode) return true;
    for (InputKey alternative : Alternatives(KeyCode))
        if (alternative == key) return true;
    return false;
}

bool ComplexInput::Evaluate(const platform::Input& input, bool hold) const {
    if (Empty) return false;
    if (IsMouseInput()) {
        const float wheel = input.MouseScrollDelta().y;
        // For a wheel binding neither the modifiers nor `hold` matter, only the sign of this
        // frame's vertical scroll.
        return ScrollWheel == 1 ? wheel > 0 : ScrollWheel == -1 ? wheel < 0 : false;
    }
    // A modifier has to be held, not freshly pressed: with Ctrl already down, Ctrl + S fires in
    // the frame S goes down. Modifiers the binding does not ask for are not tested, so a plain S
    // also fires while Ctrl is held.
    if (CtrlKey && !CtrlHeld(input)) return false;
    if (ShiftKey && !ShiftHeld(input)) return false;
    if (AltKey && !AltHeld(input)) return false;
    if (KeyActive(input, KeyCode, hold)) return true;
    for (InputKey alternative : Alternatives(KeyCode))
        if (KeyActive(input, alternative, hold)) return true;
    return false;
}

bool ComplexInput::Identical(const ComplexInput& other) const {
    // An unbound binding equals nothing, not even another unbound one.
    if (Empty) return false;
    return KeyCode == other.KeyCode && ShiftKey == other.ShiftKey && AltKey == other.AltKey &&
           CtrlKey == other.CtrlKey && ScrollWheel == other.ScrollWheel;
}

std::string ComplexInput::GenerateString(bool userfriendlyKeyName, const BindingTexts& texts) const {
    if (Empty) return EMPTY;
    if (IsMouseInput()) {
        const bool up = ScrollWheel > 0;
        if (userfriendlyKeyName && texts.scrollText) return texts.scrollText(up);
        return up ? "ScrollUp" : "ScrollDown";
    }
    std::string keyText;
    // A binding without a key still gets its modifier prefixes below.
    if (KeyCode == InputKey::None) {
        keyText = EMPTY;
    } else {
        const auto platformKey = ToPlatformKey(KeyCode);
        // The display name is used only if it was asked for, the key types a character, the
        // platform has the key and a name source is set; otherwise InputKeyName supplies the text.
        if (userfriendlyKeyName && TypesCharacter(KeyCode) && platformKey && texts.keyDisplayName)
            keyText = texts.keyDisplayName(*platformKey);
        else
            keyText = InputKeyName(KeyCode);
    }
    std::string text;
    // The prefixes have a fixed order, so a binding with Alt and Ctrl reads "Ctrl + Alt + " before
    // its key.
    if (CtrlKey) text += "Ctrl + ";
    if (ShiftKey) text += "Shift + ";
    if (AltKey) text += "Alt + ";
    return text + keyText;
}

// The text can be put together by hand because every value is a boolean or an integer, so nothing
// needs escaping. The field names have to match those FromJson reads.
std::string ComplexInput::ToJson() const {
    std::string text = "{\"Empty\":";
    text += Bool(Empty);
    text += ",\"ShiftKey\":";
    text += Bool(ShiftKey);
    text += ",\"AltKey\":";
    text += Bool(AltKey);
    text += ",\"CtrlKey\":";
    text += Bool(CtrlKey);
    // The key is stored by number, so renumbering InputKey would change what stored bindings mean.
    text += ",\"KeyCode\":" + std::to_string(static_cast<std::int32_t>(KeyCode));
    text += ",\"ScrollWheel\":" + std::to_string(ScrollWheel) + "}";
    return text;
}

std::optional<ComplexInput> ComplexInput::FromJson(std::string_view text) {
    const auto json = platform::ParseJson(text);
    // Only text that is not a JSON object fails. Missing fields take defaults, so "{}" yields a
    // binding with key number 0, no modifiers and no wheel, and with Empty false rather than an
    // unbound one.
    if (!json || !json->is_object()) return std::nullopt;
    ComplexInput input;
    input.Empty = platform::JsonGet<bool>(*json, "Empty").value_or(false);
    input.ShiftKey = platform::JsonGet<bool>(*json, "ShiftKey").value_or(false);
    input.AltKey = platform::JsonGet<bool>(*json, "AltKey").value_or(false);
    input.CtrlKey = platform::JsonGet<bool>(*json, "CtrlKey").value_or(false);
    // Any 32-bit number is kept here: whether the keyboard has the key is validation's.
    input.KeyCode = static_cast<InputKey>(platform::JsonGet<std::int32_t>(*json, "KeyCode").value_or(0));
    input.ScrollWheel = platform::JsonGet<std::int32_t>(*json, "ScrollWheel").value_or(0);
    return input;
}

}  // namespace scrivora

#pragma once
// One shortcut binding: a key with optional Ctrl, Shift and Alt, or a wheel direction,
// or nothing (Empty). Stored as compact JSON with the members in field order:
//   {"Empty":false,"ShiftKey":false,"AltKey":false,"CtrlKey":true,"KeyCode":40,"ScrollWheel":0}
// Reading accepts missing members (they stay false or 0).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"
#include "menus/keyboard/InputKey.h"
#include "platform/ui/Input.h"

namespace scrivora {

// Where a binding's display text gets its words.
struct BindingTexts {
    // Required: the current keyboard layout's name of a key that types a character.
    RequiredHook<std::string(platform::KeyCode)> keyDisplayName{"BindingTexts", "keyDisplayName"};
    // Required: the localised "scroll up" / "scroll down".
    RequiredHook<std::string(bool up)> scrollText{"BindingTexts", "scrollText"};
};

struct ComplexInput {
    static constexpr const char* EMPTY = "...";

    bool Empty = false;
    bool ShiftKey = false;
    bool AltKey = false;
    bool CtrlKey = false;
    InputKey KeyCode = InputKey::None;
    std::int32_t ScrollWheel = 0;  // 1 wheel up, -1 wheel down, 0 no wheel

    static ComplexInput Key(InputKey key, bool ctrl = false, bool shift = false, bool alt = false);
    static ComplexInput Wheel(std::int32_t direction);
    static ComplexInput Unbound();

    bool IsMouseInput() const { return ScrollWheel != 0; }
    bool IsSimpleKeyInput() const { return !IsMouseInput() && !CtrlKey && !ShiftKey && !AltKey; }
    int ModifierCount() const { return int(CtrlKey) + int(ShiftKey) + int(AltKey); }

    // The binding fires: its key pressed this frame (with `hold`: held), or one of the
    // key's alternatives, while every required modifier is held (others are not looked
    // at); a wheel binding when the wheel moved its way this frame.
    bool Evaluate(const platform::Input& input, bool hold) const;
    // Same key, modifiers and wheel; an Empty binding is identical to nothing.
    bool Identical(const ComplexInput& other) const;
    // "Ctrl + Shift + Z"; "..." when unbound. With `userfriendlyKeyName` the layout's
    // name of a character key and the localised wheel texts.
    std::string GenerateString(bool userfriendlyKeyName, const BindingTexts& texts = {}) const;

    // The stored form; and the record read from stored text, nothing when it is not a
    // JSON object. Members of the wrong type count as missing.
    std::string ToJson() const;
    static std::optional<ComplexInput> FromJson(std::string_view text);

    // Keys that stand for each other: Enter and NumpadEnter, Minus and NumpadMinus.
    static std::span<const InputKey> Alternatives(InputKey key);
    // `key` is this binding's key or one of its alternatives.
    bool CoversKey(InputKey key) const;

    bool operator==(const ComplexInput&) const = default;
};

// Held or pressed this frame, for a stored key (false for one the platform lacks).
bool KeyActive(const platform::Input& input, InputKey key, bool hold);
bool CtrlHeld(const platform::Input& input);
bool ShiftHeld(const platform::Input& input);
bool AltHeld(const platform::Input& input);

}  // namespace scrivora

#pragma once
// The key codes stored in the shortcut bindings, and their one table both ways to the
// platform's KeyCode. The stored numbers are the keyboard enumeration's, fixed for good
// (Z is 40, Enter 2, NumpadMinus 81); the platform's KeyCode has its own order and lacks
// some keys (F13 to F24, the media keys, ...), which therefore cannot be bound here.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/KeyCode.h"

namespace scrivora {

// ENTRY(name, platform key or None, the key types a character)
// clang-format off
#define SCRIVORA_INPUT_KEYS(ENTRY)                                                                  \
    ENTRY(None, None, false) ENTRY(Space, Space, false) ENTRY(Enter, Return, false) ENTRY(Tab, Tab, false)          \
    ENTRY(Backquote, BackQuote, true) ENTRY(Quote, Quote, true) ENTRY(Semicolon, Semicolon, true)               \
    ENTRY(Comma, Comma, true) ENTRY(Period, Period, true) ENTRY(Slash, Slash, true)                             \
    ENTRY(Backslash, Backslash, true) ENTRY(LeftBracket, LeftBracket, true)                                 \
    ENTRY(RightBracket, RightBracket, true) ENTRY(Minus, Minus, true) ENTRY(Equals, Equals, true)               \
    ENTRY(A, A, true) ENTRY(B, B, true) ENTRY(C, C, true) ENTRY(D, D, true) ENTRY(E, E, true) ENTRY(F, F, true)             \
    ENTRY(G, G, true) ENTRY(H, H, true) ENTRY(I, I, true) ENTRY(J, J, true) ENTRY(K, K, true) ENTRY(L, L, true)             \
    ENTRY(M, M, true) ENTRY(N, N, true) ENTRY(O, O, true) ENTRY(P, P, true) ENTRY(Q, Q, true) ENTRY(R, R, true)             \
    ENTRY(S, S, true) ENTRY(T, T, true) ENTRY(U, U, true) ENTRY(V, V, true) ENTRY(W, W, true) ENTRY(X, X, true)             \
    ENTRY(Y, Y, true) ENTRY(Z, Z, true)                                                                     \
    ENTRY(Digit1, Alpha1, true) ENTRY(Digit2, Alpha2, true) ENTRY(Digit3, Alpha3, true)                         \
    ENTRY(Digit4, Alpha4, true) ENTRY(Digit5, Alpha5, true) ENTRY(Digit6, Alpha6, true)                         \
    ENTRY(Digit7, Alpha7, true) ENTRY(Digit8, Alpha8, true) ENTRY(Digit9, Alpha9, true)                         \
    ENTRY(Digit0, Alpha0, true)                                                                         \
    ENTRY(LeftShift, LeftShift, false) ENTRY(RightShift, RightShift, false)                                 \
    ENTRY(LeftAlt, LeftAlt, false) ENTRY(RightAlt, RightAlt, false)                                         \
    ENTRY(LeftCtrl, LeftControl, false) ENTRY(RightCtrl, RightControl, false)                               \
    ENTRY(LeftMeta, LeftMeta, false) ENTRY(RightMeta, RightMeta, false) ENTRY(ContextMenu, None, false)         \
    ENTRY(Escape, Escape, false) ENTRY(LeftArrow, LeftArrow, false) ENTRY(RightArrow, RightArrow, false)        \
    ENTRY(UpArrow, UpArrow, false) ENTRY(DownArrow, DownArrow, false) ENTRY(Backspace, Backspace, false)        \
    ENTRY(PageDown, PageDown, false) ENTRY(PageUp, PageUp, false) ENTRY(Home, Home, false) ENTRY(End, End, false)   \
    ENTRY(Insert, Insert, false) ENTRY(Delete, Delete, false) ENTRY(CapsLock, None, false)                      \
    ENTRY(NumLock, None, false) ENTRY(PrintScreen, None, false) ENTRY(ScrollLock, None, false)                  \
    ENTRY(Pause, None, false) ENTRY(NumpadEnter, KeypadEnter, false) ENTRY(NumpadDivide, None, true)            \
    ENTRY(NumpadMultiply, None, true) ENTRY(NumpadPlus, KeypadPlus, true) ENTRY(NumpadMinus, KeypadMinus, true) \
    ENTRY(NumpadPeriod, None, true) ENTRY(NumpadEquals, None, true)                                         \
    ENTRY(Numpad0, Keypad0, true) ENTRY(Numpad1, Keypad1, true) ENTRY(Numpad2, Keypad2, true)                   \
    ENTRY(Numpad3, Keypad3, true) ENTRY(Numpad4, Keypad4, true) ENTRY(Numpad5, Keypad5, true)                   \
    ENTRY(Numpad6, Keypad6, true) ENTRY(Numpad7, Keypad7, true) ENTRY(Numpad8, Keypad8, true)                   \
    ENTRY(Numpad9, Keypad9, true)                                                                       \
    ENTRY(F1, F1, false) ENTRY(F2, F2, false) ENTRY(F3, F3, false) ENTRY(F4, F4, false) ENTRY(F5, F5, false)            \
    ENTRY(F6, F6, false) ENTRY(F7, F7, false) ENTRY(F8, F8, false) ENTRY(F9, F9, false) ENTRY(F10, F10, false)          \
    ENTRY(F11, F11, false) ENTRY(F12, F12, false)                                                           \
    ENTRY(OEM1, None, false) ENTRY(OEM2, None, false) ENTRY(OEM3, None, false) ENTRY(OEM4, None, false)             \
    ENTRY(OEM5, None, false) ENTRY(IMESelected, None, false)                                                \
    ENTRY(F13, None, false) ENTRY(F14, None, false) ENTRY(F15, None, false) ENTRY(F16, None, false)                 \
    ENTRY(F17, None, false) ENTRY(F18, None, false) ENTRY(F19, None, false) ENTRY(F20, None, false)                 \
    ENTRY(F21, None, false) ENTRY(F22, None, false) ENTRY(F23, None, false) ENTRY(F24, None, false)                 \
    ENTRY(MediaPlayPause, None, false) ENTRY(MediaRewind, None, false) ENTRY(MediaForward, None, false)
// clang-format on

enum class InputKey : std::int32_t {
#define SCRIVORA_INPUT_KEY_ENUM(name, platformKey, typesCharacter) name,
    SCRIVORA_INPUT_KEYS(SCRIVORA_INPUT_KEY_ENUM)
#undef SCRIVORA_INPUT_KEY_ENUM
        Count
};

static_assert(static_cast<int>(InputKey::Enter) == 2 && static_cast<int>(InputKey::Z) == 40 &&
                  static_cast<int>(InputKey::Digit0) == 50 && static_cast<int>(InputKey::Escape) == 60 &&
                  static_cast<int>(InputKey::NumpadMinus) == 81 && static_cast<int>(InputKey::F1) == 94 &&
                  static_cast<int>(InputKey::MediaForward) == 126,
              "the stored key numbers are fixed");

// A stored number within the table.
bool IsInputKey(std::int32_t number);
// The enumeration name ("Z", "NumpadEnter"); "?" outside the table.
std::string_view InputKeyName(InputKey key);
// The platform's key, or nothing for None and keys the platform keyboard lacks.
std::optional<platform::KeyCode> ToPlatformKey(InputKey key);
// The stored key of a platform key (None where the table has none).
InputKey FromPlatformKey(platform::KeyCode key);
// The key types a character, so the keyboard layout names it.
bool TypesCharacter(InputKey key);

}  // namespace scrivora

#pragma once
// Key codes of the input model (layout-independent physical keys) and their English
// display names. The window backend maps its scan codes to these.
#include <string_view>

namespace scrivora::platform {

// A table laid out by hand, left alone by the formatter.
// clang-format off
#define SCRIVORA_KEY_CODES(KEY)                                                                       \
    KEY(None, "None") KEY(A, "A") KEY(B, "B") KEY(C, "C") KEY(D, "D") KEY(E, "E") KEY(F, "F") KEY(G, "G") KEY(H, "H")   \
    KEY(I, "I") KEY(J, "J") KEY(K, "K") KEY(L, "L") KEY(M, "M") KEY(N, "N") KEY(O, "O") KEY(P, "P") KEY(Q, "Q")         \
    KEY(R, "R") KEY(S, "S") KEY(T, "T") KEY(U, "U") KEY(V, "V") KEY(W, "W") KEY(X, "X") KEY(Y, "Y") KEY(Z, "Z")         \
    KEY(Alpha0, "0") KEY(Alpha1, "1") KEY(Alpha2, "2") KEY(Alpha3, "3") KEY(Alpha4, "4") KEY(Alpha5, "5")         \
    KEY(Alpha6, "6") KEY(Alpha7, "7") KEY(Alpha8, "8") KEY(Alpha9, "9")                                       \
    KEY(Keypad0, "Num 0") KEY(Keypad1, "Num 1") KEY(Keypad2, "Num 2") KEY(Keypad3, "Num 3")                   \
    KEY(Keypad4, "Num 4") KEY(Keypad5, "Num 5") KEY(Keypad6, "Num 6") KEY(Keypad7, "Num 7")                   \
    KEY(Keypad8, "Num 8") KEY(Keypad9, "Num 9") KEY(KeypadEnter, "Num Enter") KEY(KeypadPlus, "Num +")        \
    KEY(KeypadMinus, "Num -") KEY(Return, "Enter") KEY(Escape, "Escape") KEY(Tab, "Tab") KEY(Space, "Space")    \
    KEY(Backspace, "Backspace") KEY(Delete, "Delete") KEY(Insert, "Insert") KEY(Home, "Home") KEY(End, "End")   \
    KEY(PageUp, "Page Up") KEY(PageDown, "Page Down") KEY(LeftArrow, "Left") KEY(RightArrow, "Right")         \
    KEY(UpArrow, "Up") KEY(DownArrow, "Down") KEY(LeftShift, "Left Shift") KEY(RightShift, "Right Shift")     \
    KEY(LeftControl, "Left Ctrl") KEY(RightControl, "Right Ctrl") KEY(LeftAlt, "Left Alt")                  \
    KEY(RightAlt, "Right Alt") KEY(LeftMeta, "Left Super") KEY(RightMeta, "Right Super")                    \
    KEY(F1, "F1") KEY(F2, "F2") KEY(F3, "F3") KEY(F4, "F4") KEY(F5, "F5") KEY(F6, "F6") KEY(F7, "F7") KEY(F8, "F8")   \
    KEY(F9, "F9") KEY(F10, "F10") KEY(F11, "F11") KEY(F12, "F12") KEY(Minus, "-") KEY(Equals, "=")               \
    KEY(Comma, ",") KEY(Period, ".") KEY(Slash, "/") KEY(Backslash, "\\") KEY(Semicolon, ";") KEY(Quote, "'")     \
    KEY(LeftBracket, "[") KEY(RightBracket, "]") KEY(BackQuote, "`")
// clang-format on

enum class KeyCode {
#define SCRIVORA_KEY_ENUM(name, text) name,
    SCRIVORA_KEY_CODES(SCRIVORA_KEY_ENUM)
#undef SCRIVORA_KEY_ENUM
        Count
};

constexpr std::string_view KeyEnglishName(KeyCode key) {
    switch (key) {
#define SCRIVORA_KEY_NAME(name, text) \
    case KeyCode::name: return text;
        SCRIVORA_KEY_CODES(SCRIVORA_KEY_NAME)
#undef SCRIVORA_KEY_NAME
        default: return "None";
    }
}

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
constexpr int kMouseButtonCount = 3;

// Modifier keys held, as bit flags.
enum KeyModifiers : unsigned {
    kModifierNone = 0,
    kModifierShift = 1u << 0,
    kModifierControl = 1u << 1,
    kModifierAlt = 1u << 2,
    kModifierMeta = 1u << 3,
};

}  // namespace scrivora::platform

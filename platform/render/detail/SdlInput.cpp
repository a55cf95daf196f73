// Translates SDL2 events into input events, with positions in pixels from the window's bottom-left.
#include "platform/render/detail/SdlInput.h"

namespace scrivora::platform::detail {

// Turns one SDL event at a time into at most one input event and keeps nothing between calls.
// TranslateSdlEvent chooses by event type which fields to fill, and asks KeyFromScancode for keys
// and ButtonOf for mouse buttons; each has an answer for what it does not know (None, or no
// value), and that answer drops the event. Keys go by scan code, so the place on the keyboard
// counts and not the letter printed there, while typed characters arrive separately as text
// events. Runs of keys are mapped by their distance from the first, so KeyCode must list them in
// SDL's order without gaps.
KeyCode KeyFromScancode(SDL_Scancode s) {
    // For example the C key is two after A in SDL, so it becomes KeyCode::A + 2.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (s - SDL_SCANCODE_A));
    // Zero is left to the switch below because SDL lists it after nine, not before one; the keypad
    // row is the same.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return KeyCode(int(KeyCode::Keypad1) + (s - SDL_SCANCODE_KP_1));
    // F13 and above are outside the range and end up as None.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return KeyCode(int(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_LGUI: return KeyCode::LeftMeta;
        case SDL_SCANCODE_RGUI: return KeyCode::RightMeta;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        default: return KeyCode::None;
    }
}

namespace {

// The side buttons of a mouse have no counterpart here and give no value, which makes the caller
// drop the event.
std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, Vector2 windowPoints, float pixelsPerPoint) {
    InputEvent out;
    // SDL counts in milliseconds; 1500 becomes 1.5 seconds.
    out.time = static_cast<double>(event.common.timestamp) / 1000.0;
    // SDL measures y downwards from the top, so it is flipped while still in points and scaled
    // afterwards. In a window 600 points high at density 2, y = 100 becomes (600 - 100) * 2 = 1000
    // pixels.
    auto at = [&](float x, float y) { return Vector2{x * pixelsPerPoint, (windowPoints.y - y) * pixelsPerPoint}; };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return std::nullopt;  // held keys are the input model's business
            out.kind = event.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
            out.key = KeyFromScancode(event.key.keysym.scancode);
            if (out.key == KeyCode::None) return std::nullopt;
            return out;
        case SDL_TEXTINPUT:
            out.kind = InputEventKind::Text;
            // SDL sends UTF-8, and one event can carry more than one character.
            out.text = event.text.text;
            return out;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // touches come as touches
            out.kind = InputEventKind::MouseMove;
            out.position = at(float(event.motion.x), float(event.motion.y));
            // A movement has no origin, so y only changes sign and the window height stays out of
            // it: 3 points down at density 2 is -6 pixels.
            out.delta = Vector2{float(event.motion.xrel), float(-event.motion.yrel)} * pixelsPerPoint;
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports a finger as a mouse; without this a tap would arrive both as a
            // touch and as a click.
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            const auto button = ButtonOf(event.button.button);
            if (!button) return std::nullopt;
            out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp;
            out.button = *button;
            out.position = at(float(event.button.x), float(event.button.y));
            return out;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports the opposite sign, and multiplying by -1 undoes
            // it. The wheel delta stays in SDL's wheel units and is not scaled to pixels.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.kind = InputEventKind::Wheel;
            out.delta = {event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.kind = event.type == SDL_FINGERDOWN ? InputEventKind::TouchBegan
                       : event.type == SDL_FINGERUP ? InputEventKind::TouchEnded
                                                    : InputEventKind::TouchMoved;
            // SDL's finger id has 64 bits; keeping the low 31 makes it fit an int and never be
            // negative.
            out.touchId = int(event.tfinger.fingerId & 0x7FFFFFFF);
            out.pressure = event.tfinger.pressure;
            // SDL gives touches normalised to the window.
            out.position = at(event.tfinger.x * windowPoints.x, event.tfinger.y * windowPoints.y);
            return out;
        case SDL_WINDOWEVENT:
            // Of the window events only the pointer leaving the window matters here; resizing,
            // focus and the rest give nothing.
            if (event.window.event != SDL_WINDOWEVENT_LEAVE) return std::nullopt;
            out.kind = InputEventKind::MouseLeft;
            return out;
        default: return std::nullopt;
    }
}

}  // namespace scrivora::platform::detail

#pragma once
// Translation of SDL2 events into the input model's events (window backend only; this
// header includes SDL). Positions become pixels from the window's bottom-left, y up.
#include <SDL.h>

#include <optional>

#include "platform/ui/InputEvent.h"

namespace scrivora::platform::detail {

// The physical key of a scan code; None for keys the input model does not know.
KeyCode KeyFromScancode(SDL_Scancode scancode);

// The input event of an SDL event, if it is one. `windowPoints` is the window size in
// SDL's mouse coordinates, `pixelsPerPoint` the drawable's density (2 on a HiDPI screen).
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, Vector2 windowPoints, float pixelsPerPoint = 1);

}  // namespace scrivora::platform::detail

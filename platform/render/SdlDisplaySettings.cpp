// Reads the display's modes and sets the window's size and desktop full screen through SDL.
#include "platform/render/SdlDisplaySettings.h"

#include <SDL.h>

#include "platform/render/SdlWindow.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

std::vector<Resolution> SdlDisplaySettings::SupportedResolutions() const {
    std::vector<Resolution> out;
    // With no window yet, display 0 is asked; SDL's negative index for a failed lookup is turned
    // into 0 in the calls below.
    const int display = window_.NativeWindow() ? SDL_GetWindowDisplayIndex(window_.NativeWindow()) : 0;
    // A failed count is negative, so the loop does not run and the list comes back empty.
    const int count = SDL_GetNumDisplayModes(display < 0 ? 0 : display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display < 0 ? 0 : display, i, &mode) == 0)
            out.push_back(Resolution{mode.w, mode.h, mode.refresh_rate});
    }
    return out;
}

void SdlDisplaySettings::SetResolution(int width, int height, bool fullScreen) {
    SDL_Window* window = window_.NativeWindow();
    if (!window || width <= 0 || height <= 0) return;
    // The size is set while the window is windowed: desktop full screen covers the display
    // whatever the size, and this is the size the window has once full screen ends.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, width, height);
    if (fullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    ScreenSettings::Main().SetResolution(width, height, fullScreen);
}

bool SdlDisplaySettings::FullScreen() const {
    SDL_Window* window = window_.NativeWindow();
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test is
    // true for both kinds of full screen.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDisplaySettings::SetFullScreen(bool on) {
    if (SDL_Window* window = window_.NativeWindow())
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Runs without a window too, unlike SetResolution, which then returns before it reaches the
    // screen settings.
    ScreenSettings::Main().SetFullScreen(on);
}

int SdlDisplaySettings::TargetFrameRate() const { return runtime_.Config().targetFrameRate; }

void SdlDisplaySettings::SetTargetFrameRate(int framesPerSecond) {
    runtime_.SetTargetFrameRate(framesPerSecond);
    ScreenSettings::Main().SetTargetFrameRate(framesPerSecond);
}

}  // namespace scrivora::platform

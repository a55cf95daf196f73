#pragma once
// Screen facts and the mouse cursor, as settings of the window backend. Game code sets
// them; the backend applies them (and reports the real size back with SetSizePixels
// when the window changes). Headless, they are plain values. Main thread only.
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

enum class CursorKind {
    Arrow,
    IBeam,
    Hand,
    Crosshair,
    ResizeHorizontal,
    ResizeVertical,
    Move,
    NotAllowed,
    Wait,
    Custom
};

struct CursorSettings {
    CursorKind kind = CursorKind::Arrow;
    std::string customImageId;  // sprite id of a Custom cursor
    Vector2 hotspot;            // pixels from the image's top-left
    bool operator==(const CursorSettings&) const = default;
};

enum class ScreenOrientation { Landscape, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

struct Resolution {
    int width = 0, height = 0;
    int refreshRateHz = 60;
    bool operator==(const Resolution&) const = default;
};

// Which orientations auto-rotation may pick.
struct AutoRotation {
    bool landscapeLeft = true, landscapeRight = true, portrait = false, portraitUpsideDown = false;
    bool operator==(const AutoRotation&) const = default;
};

class ScreenSettings {
public:
    static ScreenSettings& Main();

    Vector2 SizePixels() const { return size_; }
    int Width() const { return int(size_.x); }
    int Height() const { return int(size_.y); }
    void SetSizePixels(Vector2 size);

    ScreenOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation o) { Change(orientation_, o); }
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on) { Change(fullScreen_, on); }
    // Asks for a window size and mode; the backend reports the size it got.
    void SetResolution(int width, int height, bool fullScreen) {
        requested_ = Resolution{width, height, requested_.refreshRateHz};
        fullScreen_ = fullScreen;
        OnChanged.Invoke();
    }
    const Resolution& RequestedResolution() const { return requested_; }
    // Filled in by the window backend from the display's modes.
    const std::vector<Resolution>& SupportedResolutions() const { return supported_; }
    void SetSupportedResolutions(std::vector<Resolution> modes) { supported_ = std::move(modes); }
    const AutoRotation& AutoRotationFlags() const { return autoRotation_; }
    void SetAutoRotationFlags(AutoRotation flags) { Change(autoRotation_, flags); }
    // Frames per second the loop aims at; -1: the platform default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { Change(targetFrameRate_, fps); }
    // Seconds without input before the display may sleep; -1: never sleep.
    int SleepTimeoutSeconds() const { return sleepTimeoutSeconds_; }
    void SetSleepTimeoutSeconds(int s) { Change(sleepTimeoutSeconds_, s); }

    const CursorSettings& Cursor() const { return cursor_; }
    void SetCursor(CursorKind kind) { Change(cursor_, CursorSettings{kind, {}, {}}); }
    void SetCustomCursor(std::string imageId, Vector2 hotspot) {
        Change(cursor_, CursorSettings{CursorKind::Custom, std::move(imageId), hotspot});
    }

    // Raised after any setting changed; the window backend applies the new values.
    Event<> OnChanged;

private:
    template <typename T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        OnChanged.Invoke();
    }

    Vector2 size_{1920, 1080};
    ScreenOrientation orientation_ = ScreenOrientation::Landscape;
    bool fullScreen_ = false;
    int targetFrameRate_ = -1;
    int sleepTimeoutSeconds_ = -1;
    CursorSettings cursor_;
    Resolution requested_;
    std::vector<Resolution> supported_;
    AutoRotation autoRotation_;
};

}  // namespace scrivora::platform

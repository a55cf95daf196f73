#pragma once
// The display settings of the SDL window: the modes of the window's display, its size
// with full-screen mode (desktop full screen, so the display mode stays), and the frame
// loop's target rate. The screen settings learn the new size from the window events.
#include "platform/ui/DisplaySettings.h"

namespace scrivora::platform {

class Runtime;
class SdlWindow;

class SdlDisplaySettings final : public DisplaySettings {
public:
    // Both outlive this object.
    SdlDisplaySettings(SdlWindow& window, Runtime& runtime) : window_(window), runtime_(runtime) {}

    std::vector<Resolution> SupportedResolutions() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const override;
    void SetFullScreen(bool on) override;
    int TargetFrameRate() const override;
    void SetTargetFrameRate(int framesPerSecond) override;

private:
    SdlWindow& window_;
    Runtime& runtime_;
};

}  // namespace scrivora::platform

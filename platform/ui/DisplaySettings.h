#pragma once
// The display modes a settings screen edits: the resolutions the display offers, the
// window's resolution with full-screen mode, and the frame-rate target of the loop.
// The window backend implements it (render/SdlDisplaySettings); headless code and tests
// use ScriptedDisplaySettings, which records what was asked. Main thread only.
#include <utility>
#include <vector>

#include "platform/ui/ScreenSettings.h"

namespace scrivora::platform {

class DisplaySettings {
public:
    virtual ~DisplaySettings() = default;
    // In the display's own order; the same size may come at several refresh rates.
    virtual std::vector<Resolution> SupportedResolutions() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual int TargetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
};

// A display that reports what a test gives it and keeps what was set.
class ScriptedDisplaySettings final : public DisplaySettings {
public:
    std::vector<Resolution> modes;
    Resolution current;
    bool fullScreen = false;
    int frameRate = -1;
    // Every SetResolution call, in order.
    std::vector<std::pair<Resolution, bool>> resolutionCalls;

    std::vector<Resolution> SupportedResolutions() const override { return modes; }
    void SetResolution(int width, int height, bool full) override {
        current = Resolution{width, height, current.refreshRateHz};
        fullScreen = full;
        resolutionCalls.emplace_back(current, full);
    }
    bool FullScreen() const override { return fullScreen; }
    void SetFullScreen(bool on) override { fullScreen = on; }
    int TargetFrameRate() const override { return frameRate; }
    void SetTargetFrameRate(int framesPerSecond) override { frameRate = framesPerSecond; }
};

}  // namespace scrivora::platform

#pragma once
// A full-screen overlay canvas (800 x 600 pixels, world = screen) with an event system
// fed by a scripted input, for control tests.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::platform::testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        ScreenSettings::Main().SetSizePixels({800, 600});
        canvas = &scene.Make("canvas", nullptr, {0, 0});
        canvas->Object().AddComponent<Canvas>()->UpdateRootRect();
        events = canvas->Object().AddComponent<EventSystem>();
        events->SetInput(&input);
        events->SetInputSource(&script);
    }

    // An object whose rect is `r` in screen pixels, with an image to take pointer hits.
    RectTransform& MakeAt(const std::string& name, RectTransform& parent, Rect r, bool image = true) {
        RectTransform& rt = scene.Make(name, parent, {r.width, r.height});
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        if (image) rt.Object().AddComponent<Image>();
        return rt;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    // Runs frames until the script is used up.
    void RunScript() {
        while (script.FramesLeft() > 0) scene.Frame();
    }

    UiTestScene scene;
    Input input;
    ScriptedInputSource script;
    RectTransform* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace scrivora::platform::testing

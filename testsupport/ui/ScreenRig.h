#pragma once
// What the screen tests' rigs share: the start (a camera, an event system on scripted
// input and the scaled screen canvas), the texts as the screens read them, and the tail
// (the scene in the software renderer, compared with a reference PNG;
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/text/Localisation.h"
#include "app/text/SmartFormatter.h"

#include "platform/codec/RgbaImage.h"
#include "platform/render/Camera2D.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/TextMeasurer.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora::testsupport {

// While it lives, labels lay out with the real fonts' advances, as in the game's window
// (the screen tests otherwise measure with the headless estimate). For shots meant to
// show how text reads.
class RealFontLayout {
public:
    RealFontLayout() {
        if (auto fonts = platform::testing::LoadTestFonts())
            platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(std::move(fonts)));
    }
    ~RealFontLayout() { platform::TextMeasurement::Install(nullptr); }
    RealFontLayout(const RealFontLayout&) = delete;
    RealFontLayout& operator=(const RealFontLayout&) = delete;
};

// A camera clearing to `background`, an event system reading `input` and `script`, and
// the screen canvas `name` (its root object).
inline platform::SceneObject& MakeRigScreen(platform::Runtime& runtime, const std::string& name,
                                            platform::Color background, platform::Input& input,
                                            platform::ScriptedInputSource& script) {
    platform::SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>()->backgroundColor =
        background;
    auto* events = platform::SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    events->SetInput(&input);
    events->SetInputSource(&script);
    return MakeScreenCanvas(runtime, name);
}

// A screen's UI texts ("UIKey." + key) and smart texts (the "Smart" table's pattern filled
// from the arguments) from `loc`, which outlives them.
inline std::function<std::string(const std::string&)> UiTexts(const Localisation& loc) {
    return [&loc](const std::string& key) { return loc.GetLoc("UIKey." + key); };
}
inline std::function<std::string(const std::string&, const std::map<std::string, std::string>&)> SmartTexts(
    const Localisation& loc) {
    return [&loc](const std::string& key, const std::map<std::string, std::string>& values) {
        const SmartArgs args(values.begin(), values.end());
        return SmartFormatter::Format(loc.GetFromTable("Smart", "Smart." + key), args).text;
    };
}

// What the cameras show now, `width` x `height` pixels, with the fonts of assets/fonts.
inline platform::RgbaImage RenderScreen(int width, int height) {
    platform::SoftwareRasterizer target(width, height);
    platform::SceneRenderer renderer(platform::testing::LoadTestFonts());
    renderer.Render(target);
    return target.Image();
}

// Compares with the reference `name` in `folder` below the source tree, at the screen
// tests' tolerance: a channel may differ by 24, at most 1% of the pixels by more.
inline void ExpectScreenIn(const std::string& folder, const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn(folder, actual, name, 24, 0.01);
}

}  // namespace scrivora::testsupport

/*
 * Gives each screen test a fresh scene with one camera and one canvas, and compares what is drawn
 * there with a stored image. A test builds its widgets under the canvas after SetUp, steps the
 * scene with Frames and passes the image from Render to ExpectStreamingScreen. The text measurer
 * and the screen size are shared by the whole process, so SetUp sets them for each test and
 * TearDown takes the measurer out again.
 */
#pragma once
// The streaming screen tests' rig: a camera and a canvas in the software renderer with the
// test fonts, compared with references in streaming/tests/data
// (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora::testing {

// The English texts of the audience displays' keys (a key without one stays as it is).
inline const TextLookup* AudienceDisplayEnglish() {
    // Built once on first use and kept until the program ends, so display services may hold the
    // returned pointer for as long as they like.
    static const testsupport::FakeTextLookup english = [] {
        testsupport::FakeTextLookup texts;
        texts.texts = {{"StreamVoteBoxTitle", "Stream vote"},
                       {"StreamNextMod", "Next modifier"},
                       {"StreamVoteMatch", "Vote for the match"},
                       {"YourStreamProvideWord", "Your stream provides the word"},
                       {"StreamProvideWord", "Stream provides the word"}};
        return texts;
    }();
    return &english;
}


inline void ExpectStreamingScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("streaming/tests/data", actual, name, 24, 0.01);
}

struct StreamingScreen : ::testing::Test {
    explicit StreamingScreen(int width = 720, int height = 400) : width_(width), height_(height) {}

    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    platform::testing::RenderTestScene scene;
    platform::SceneObject* canvas = nullptr;

    void SetUp() override {
        ASSERT_TRUE(fonts);
        // Installed before any label exists and built on the same fonts the renderer uses, so text
        // is laid out with the sizes it is drawn in.
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        platform::ScreenSettings::Main().SetSizePixels({float(width_), float(height_)});
        auto* camera = platform::SceneObject::Create(scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.36f, 0.45f, 0.55f, 1};
        canvas = platform::SceneObject::Create(scene.runtime, "Canvas");
        platform::RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();
    }
    void TearDown() override {
        // The canvas and its widgets go while the measurer is still installed.
        platform::SceneObject::DestroyImmediate(canvas);
        platform::TextMeasurement::Install(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    // Draws the scene as it stands into a new image and steps no frame, so call Frames after a
    // change that needs one to show.
    platform::RgbaImage Render() {
        platform::SoftwareRasterizer screen(width_, height_);
        platform::SceneRenderer renderer(fonts);
        renderer.Render(screen);
        return screen.Image();
    }
    static std::string Text(const platform::Handle<platform::Label>& label) { return label->Text(); }

private:
    int width_, height_;
};

}  // namespace scrivora::testing

// The game's frame loop on an idle screen: a frame whose draw list did not change is neither
// built, drawn nor presented, while a countdown's text, a hover, a list row made anew and an
// animation are drawn in the frames they change; the loop sleeps until each frame is due. Every frame, drawn or
// skipped, shows what a renderer drawing everything from scratch shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/startup/FrameLoop.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using platform::SceneObject;
using platform::Vector2;

constexpr int kWidth = 160, kHeight = 100;
constexpr int kRate = 60;

// A turn timer's text: whole seconds left, set every frame from the game time.
class CountdownText final : public platform::Component {
public:
    platform::Label* label = nullptr;

protected:
    void OnUpdate() override { label->SetText(std::to_string(int(std::ceil(10.0 - GetRuntime().Time())))); }
};

// A dot sliding along while it is enabled.
class SlidingDot final : public platform::Component {
protected:
    void OnUpdate() override {
        auto& rect = platform::RectTransform::Of(Object());
        rect.SetAnchoredPosition({rect.AnchoredPosition().x + 1, -30});
    }
};

struct IdleScreen {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::Input input;
    platform::ScriptedInputSource pointer;
    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    platform::SoftwareRasterizer screen{kWidth, kHeight};
    platform::SceneRenderer renderer{fonts};
    FrameLoop loop{runtime, &renderer, &screen};
    platform::Image* face = nullptr;
    SlidingDot* dot = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* row = nullptr;
    int frames = 0, drawn = 0, unlike = 0;

    explicit IdleScreen(bool worldBelow) {
        runtime.SetTargetFrameRate(kRate);
        if (worldBelow) {
            // A camera drawing a world renderer: the world layer under the UI.
            SceneObject::Create(runtime, "Camera")->AddComponent<platform::Camera2D>();
            auto* block = SceneObject::Create(runtime, "Block")->AddComponent<platform::SpriteRenderer>();
            block->SetSprite(platform::MakeSprite("block", platform::Texture::Solid(4, 4, 0x3080C0FF), 2));
        }
        auto* events = SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
        events->SetInput(&input);
        events->SetInputSource(&pointer);
        canvas = SceneObject::Create(runtime, "Canvas");
        platform::RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();

        SceneObject* button = Place("Button", canvas, {0, 10}, {70, 30});
        face = button->AddComponent<platform::Image>();
        face->color = {0.3f, 0.5f, 0.8f, 1};
        button->AddComponent<platform::Button>()->targetGraphic = platform::Handle<platform::Graphic>(face);
        platform::ColorBlock colors;
        colors.highlightedColor = {1.0f, 0.6f, 0.6f, 1};
        button->GetComponent<platform::Button>()->SetColors(colors);

        SceneObject* timer = Place("Timer", canvas, {0, 35}, {60, 24});
        timer->AddComponent<CountdownText>()->label = timer->AddComponent<platform::Label>();
        timer->GetComponent<platform::Label>()->SetFontSize(18);

        SceneObject* slider = Place("Dot", canvas, {-60, -30}, {8, 8});
        slider->AddComponent<platform::Image>()->color = {0.1f, 0.6f, 0.2f, 1};
        dot = slider->AddComponent<SlidingDot>();
        dot->SetEnabled(false);

        // Each frame, drawn or not, is what a renderer drawing everything shows.
        loop.afterFrame = [this] {
            platform::SoftwareRasterizer reference(kWidth, kHeight);
            platform::SceneRenderer full(fonts);
            full.cacheWorldLayer = false;
            full.Render(reference);
            if (platform::testing::Compare(screen.Image(), reference.Image(), 0).differingPixels != 0) ++unlike;
            return true;
        };
        Steps(3);  // the first frames draw and settle
    }
    SceneObject* Place(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
        SceneObject* object = SceneObject::Create(runtime, name, parent);
        auto& rect = platform::RectTransform::Of(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return object;
    }
    // A list row made anew with `text` in place of the last one, as a list is rebuilt: the
    // new label takes the memory the last one freed.
    void RemakeRow(const std::string& text) {
        if (row != nullptr) SceneObject::DestroyImmediate(row);
        row = Place("Row", canvas, {40, -30}, {60, 20});
        row->AddComponent<platform::Label>()->SetText(text);
    }
    // Frames drawn in `count` steps of the loop (the others skipped whole).
    int Steps(int count) {
        const std::size_t skippedBefore = renderer.FramesSkipped();
        for (int i = 0; i < count; ++i) EXPECT_TRUE(loop.Step());
        frames += count;
        const int drawnNow = count - int(renderer.FramesSkipped() - skippedBefore);
        drawn += drawnNow;
        return drawnNow;
    }
    platform::Color FacePixel() const {
        const auto& image = screen.Image();
        const std::size_t at = (std::size_t(kHeight / 2 - 10) * image.width + kWidth / 2) * 4;
        return {image.pixels[at] / 255.0f, image.pixels[at + 1] / 255.0f, image.pixels[at + 2] / 255.0f, 1};
    }
};

TEST(IdleFrameLoop, UnchangedFramesAreSkippedAndChangesAreDrawnInTheirFrame) {
    for (const bool worldBelow : {false, true}) {
        SCOPED_TRACE(worldBelow ? "UI over a camera's world" : "a menu of UI alone");
        IdleScreen s(worldBelow);
        const std::size_t uiBuildsBefore = s.renderer.UiBuildsSkipped();

        // Idle half a second: nothing built, drawn or presented.
        const std::uint64_t token = s.screen.FrameToken();
        EXPECT_EQ(s.Steps(30), 0);
        EXPECT_EQ(s.screen.FrameToken(), token) << "nothing was drawn";
        EXPECT_EQ(s.renderer.UiBuildsSkipped() - uiBuildsBefore, 30u) << "nor its UI built";

        // The countdown ticks at 1 s and 2 s: two frames drawn in a second and a half.
        EXPECT_EQ(s.Steps(90), 2);
        EXPECT_LT(s.runtime.Time(), 3.0);

        // The pointer over the button: its hover is drawn, then the screen is idle again.
        const platform::Color normal = s.FacePixel();
        s.pointer.MoveMouse({kWidth / 2.0f, kHeight / 2.0f + 10}).NextFrame();
        EXPECT_EQ(s.Steps(1), 1);
        EXPECT_NE(s.FacePixel().g, normal.g) << "the hover colour is on the screen";
        EXPECT_EQ(s.Steps(20), 0);
        s.pointer.MoveMouse({5, 5}).NextFrame();
        EXPECT_EQ(s.Steps(1), 1);
        EXPECT_NEAR(s.FacePixel().g, normal.g, 1.0f / 255) << "the hover is gone";

        // A row made anew with other text is drawn, even where the last one lay in memory.
        s.RemakeRow("ab");
        EXPECT_EQ(s.Steps(1), 1);
        s.RemakeRow("xy");
        EXPECT_EQ(s.Steps(1), 1);
        EXPECT_EQ(s.Steps(5), 0);

        // An animation is drawn in every frame it moves.
        s.dot->SetEnabled(true);
        EXPECT_EQ(s.Steps(10), 10);
        s.dot->SetEnabled(false);
        s.Steps(1);
        EXPECT_EQ(s.Steps(10), 0);

        EXPECT_EQ(s.unlike, 0) << "frames unlike a full redraw";
        // The loop slept until each frame was due: the clock moved by a period per frame.
        EXPECT_NEAR(s.clock->NowSeconds(), s.frames / double(kRate), 1e-9);
    }
}

}  // namespace
}  // namespace scrivora

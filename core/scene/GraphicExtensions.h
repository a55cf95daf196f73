#pragma once
// Alpha setters and timed fades of single UI graphics and of whole canvas groups, the
// timed preferred-size change of a layout element, and loading a PNG into a raw image.
// Fades use scaled game time. A graphic fades on a step of its own (it is the runner); a
// canvas group fades on an executor. A missing graphic makes every graphic operation do
// nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "core/EasingFunction.h"
#include "platform/codec/PngImage.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

// A texture holding decoded pixels (what LoadPNG shows in a raw image).
class PixelTexture final : public platform::UiTexture {
public:
    explicit PixelTexture(platform::RgbaImage image) : image_(std::move(image)) {}
    int Width() const override { return static_cast<int>(image_.width); }
    int Height() const override { return static_cast<int>(image_.height); }
    const platform::RgbaImage& Image() const { return image_; }

private:
    platform::RgbaImage image_;
};

class GraphicExtensions {
public:
    static void SetAlpha(platform::Graphic* g, float alpha);
    // Sets `fromAlpha`, activates the object and, if it is then active, fades to `toAlpha`.
    static void Fade(platform::Graphic* g, float fadeTime, float fromAlpha = 0, float toAlpha = 0);
    static platform::TimedStep FadeAsync(platform::Graphic& g, float fadeTime, float fromAlpha = 0, float toAlpha = 0);
    static void FadeIn(platform::Graphic* g, float fadeInTime);
    static platform::TimedStep _FadeIn(platform::Graphic& g, float fadeInTime);
    // From the current alpha to 0; then, at the end of the frame, deactivates the object
    // when `disableAfterwards`.
    static void FadeOut(platform::Graphic* g, float fadeOutTime, bool disableAfterwards = true);
    static platform::TimedStep _FadeOut(platform::Graphic& g, float fadeOutTime, bool disableAfterwards = true);
    // Decodes the PNG into a new texture (the size the PNG has; x and y are the size asked
    // for before loading) with the filter mode and shows it. False, logged, on bad bytes.
    static bool LoadPNG(platform::RawImage& image, std::span<const std::uint8_t> png, int x, int y,
                        platform::FilterMode filterMode);
};

class CanvasGroupExtensions {
public:
    using Action = std::function<void()>;

    static void FadeIn(platform::CanvasGroup& group, platform::Component& executor, float fadeInTime);
    static void FadeOut(platform::CanvasGroup& group, platform::Component& executor, float fadeOutTime,
                        bool disableAfterwards = true);
    static platform::TimedStep _FadeIn(platform::CanvasGroup& group, float fadeInTime);
    // Counts the alpha down from 1 to 0 (whatever it was before), then runs `postAction`.
    static platform::TimedStep _FadeOut(platform::CanvasGroup& group, float fadeOutTime, Action postAction = {});
};

class LayoutElementExtensions {
public:
    static void ResizeToAsync(platform::LayoutElement& element, platform::Component& executor,
                              platform::Vector2 startSize, platform::Vector2 targetSize, float resizeDuration,
                              bool useScaledTime = true, Ease ease = Ease::Linear);
};

}  // namespace scrivora

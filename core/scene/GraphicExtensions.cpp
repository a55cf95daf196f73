// Sets alpha and runs timed fades on graphics and canvas groups, animates preferred sizes, and
// loads PNGs into raw images.
#include "core/scene/GraphicExtensions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/log/LogHandler.h"
#include "core/log/LogHelper.h"
#include "core/scene/TransformExtensions.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::Handle;
using platform::TimedStep;

namespace {

// Moves UI values toward a target with coroutine steps that run one pass per frame. The public
// starters check that the runner is active, set up the object where needed and hand a coroutine to
// StartStep. The coroutine keeps a Handle to its target and resolves it again after a suspension,
// so a target destroyed mid-way ends the work instead of being dereferenced. Time accumulates from
// TransformExtensions::FrameDelta and its ratio to the duration gives the new value. PNG loading
// stands apart: it runs straight through and replaces the image's texture only after a successful
// decode.
void WriteAlpha(platform::Graphic& g, float alpha) {
    g.color.a = alpha;
    g.SetVerticesDirty();
}

}  // namespace

void GraphicExtensions::SetAlpha(platform::Graphic* g, float alpha) {
    if (g != nullptr) WriteAlpha(*g, alpha);
}

TimedStep GraphicExtensions::FadeAsync(platform::Graphic& graphic, float fadeTime, float fromAlpha, float toAlpha) {
    // The coroutine outlives the caller's statement, and its reference parameter would dangle if
    // the graphic were destroyed between frames; the loop therefore goes through the handle.
    Handle<platform::Graphic> target(&graphic);
    float progress = 0;
    for (;;) {
        platform::Graphic* g = target.Get();
        if (g == nullptr) co_return;
        // Tested before the division below, so a fadeTime of zero or less writes toAlpha at once
        // and never divides by it. The negated form also ends the fade when fadeTime is NaN.
        if (!(progress < fadeTime)) {
            WriteAlpha(*g, toAlpha);
            co_return;
        }
        // Capping at fadeTime keeps a long frame from overshooting. Fading from 0.2 to 1 over 0.5
        // s, a progress of 0.25 gives 0.2 + 0.8 * 0.5 = 0.6.
        progress = std::min(progress + TransformExtensions::FrameDelta(*g, true), fadeTime);
        WriteAlpha(*g, fromAlpha + (toAlpha - fromAlpha) * platform::Clamp01(progress / fadeTime));
        co_await platform::NextFrame();
    }
}

void GraphicExtensions::Fade(platform::Graphic* g, float fadeTime, float fromAlpha, float toAlpha) {
    if (g == nullptr) return;
    // The start alpha is written before activation, so the object does not become active with the
    // alpha of an earlier fade.
    WriteAlpha(*g, fromAlpha);
    g->Object().SetActive(true);
    // Activating the object is not enough when a parent is inactive. In that case no step starts
    // and the graphic stays at fromAlpha.
    if (g->Object().ActiveInHierarchy()) g->StartStep(FadeAsync(*g, fadeTime, fromAlpha, toAlpha));
}

TimedStep GraphicExtensions::_FadeIn(platform::Graphic& graphic, float fadeInTime) {
    Handle<platform::Graphic> target(&graphic);
    float progress = 0;
    for (;;) {
        platform::Graphic* g = target.Get();
        if (g == nullptr) co_return;
        if (!(progress < fadeInTime)) {
            WriteAlpha(*g, 1);
            co_return;
        }
        // The check above has already returned for a zero duration, so the division is by a
        // positive number; the cap makes the last ratio exactly 1.
        progress = std::min(progress + TransformExtensions::FrameDelta(*g, true), fadeInTime);
        WriteAlpha(*g, progress / fadeInTime);
        co_await platform::NextFrame();
    }
}

void GraphicExtensions::FadeIn(platform::Graphic* g, float fadeInTime) {
    if (g == nullptr) return;
    WriteAlpha(*g, 0);
    g->Object().SetActive(true);
    if (g->Object().ActiveInHierarchy()) g->StartStep(_FadeIn(*g, fadeInTime));
}

TimedStep GraphicExtensions::_FadeOut(platform::Graphic& graphic, float fadeOutTime, bool disableAfterwards) {
    Handle<platform::Graphic> target(&graphic);
    // Captured once because the loop overwrites color.a; reading it again each frame would
    // compound the fade. From 0.8, half of the time gives 0.8 - 0.8 * 0.5 = 0.4.
    const float startAlpha = graphic.color.a;
    float progress = 0;
    while (progress < fadeOutTime) {
        platform::Graphic* g = target.Get();
        if (g == nullptr) co_return;
        progress = std::min(progress + TransformExtensions::FrameDelta(*g, true), fadeOutTime);
        WriteAlpha(*g, startAlpha - startAlpha * (progress / fadeOutTime));
        co_await platform::NextFrame();
    }
    co_await platform::EndOfFrame();
    // The object may have been destroyed during the waits, so the handle is resolved once more
    // before it is deactivated.
    if (auto* g = target.Get(); g != nullptr && disableAfterwards) g->Object().SetActive(false);
}

void GraphicExtensions::FadeOut(platform::Graphic* g, float fadeOutTime, bool disableAfterwards) {
    // An object that is inactive in the hierarchy is left exactly as it is: neither its alpha nor
    // its active flag changes.
    if (g == nullptr || !g->Object().ActiveInHierarchy()) return;
    g->StartStep(_FadeOut(*g, fadeOutTime, disableAfterwards));
}

bool GraphicExtensions::LoadPNG(platform::RawImage& image, std::span<const std::uint8_t> png, int x, int y,
                                platform::FilterMode filterMode) {
    std::string error;
    auto decoded = platform::DecodePng(png, &error);
    if (!decoded) {
        // The requested size appears only in this message. The return comes before the image is
        // touched, so a failed load keeps the texture shown so far.
        LogHelper::Warn("Unable to load PNG of " + std::to_string(x) + "x" + std::to_string(y) + ": " + error);
        return false;
    }
    auto texture = std::make_shared<PixelTexture>(std::move(*decoded));
    // Has to precede the move below, which leaves the local pointer empty.
    texture->filterMode = filterMode;
    image.texture = std::move(texture);
    image.SetVerticesDirty();
    return true;
}

// --- canvas groups -------------------------------------------------------------------------

TimedStep CanvasGroupExtensions::_FadeIn(platform::CanvasGroup& canvasGroup, float fadeInTime) {
    Handle<platform::CanvasGroup> target(&canvasGroup);
    float progress = 0;
    for (;;) {
        platform::CanvasGroup* group = target.Get();
        if (group == nullptr) co_return;
        if (!(progress < fadeInTime)) {
            group->alpha = 1;
            co_return;
        }
        progress = std::min(progress + TransformExtensions::FrameDelta(*group, true), fadeInTime);
        group->alpha = progress / fadeInTime;
        co_await platform::NextFrame();
    }
}

TimedStep CanvasGroupExtensions::_FadeOut(platform::CanvasGroup& canvasGroup, float fadeOutTime, Action postAction) {
    Handle<platform::CanvasGroup> target(&canvasGroup);
    // Counts down instead of up, so the alpha is simply the share of time left: 0.5 s left of 2 s
    // gives 0.25.
    float remaining = fadeOutTime;
    while (remaining > 0) {
        platform::CanvasGroup* group = target.Get();
        // A group destroyed while the loop runs ends the step here without running postAction.
        if (group == nullptr) co_return;
        remaining = std::max(remaining - TransformExtensions::FrameDelta(*group, true), 0.0f);
        group->alpha = remaining / fadeOutTime;
        co_await platform::NextFrame();
    }
    // Also covers a fade time of zero or less, where the loop body never ran and the alpha is
    // still the old one.
    if (auto* group = target.Get()) group->alpha = 0;
    // Reached even if the group vanished during the last wait, so the action must check its own
    // targets.
    if (postAction) postAction();
}

void CanvasGroupExtensions::FadeIn(platform::CanvasGroup& group, platform::Component& executor, float fadeInTime) {
    // Checked before the group is changed, so a refused fade leaves its alpha and active flag
    // alone. The executor runs the step, hence its state counts and not the group's.
    if (!executor.Object().ActiveInHierarchy()) {
        EngineLog::Log(LogLevel::Warning, "Unable to fade in: Executor is disabled.");
        return;
    }
    group.alpha = 0;
    group.Object().SetActive(true);
    executor.StartStep(_FadeIn(group, fadeInTime));
}

void CanvasGroupExtensions::FadeOut(platform::CanvasGroup& group, platform::Component& executor, float fadeOutTime,
                                    bool disableAfterwards) {
    if (!executor.Object().ActiveInHierarchy()) {
        EngineLog::Log(LogLevel::Warning, "Unable to fade out: Executor is disabled.");
        return;
    }
    Action post;
    if (disableAfterwards) {
        // The closure runs frames later, so it captures a handle by value and not a reference to
        // the group.
        Handle<platform::SceneObject> object(&group.Object());
        post = [object] {
            if (auto* o = object.Get()) o->SetActive(false);
        };
    }
    executor.StartStep(_FadeOut(group, fadeOutTime, std::move(post)));
}

// --- layout elements -----------------------------------------------------------------------

namespace {

// The parameters are taken by value, so the coroutine frame owns them across suspensions.
TimedStep PreferredSizeStep(Handle<platform::LayoutElement> target, platform::Vector2 from, platform::Vector2 to,
                            float duration, bool scaled, Ease ease) {
    auto f = EasingFunction::GetEasingFunction(ease);
    if (f == nullptr) f = &EasingFunction::Linear;
    float progress = 0;
    for (;;) {
        platform::LayoutElement* element = target.Get();
        if (element == nullptr) co_return;
        // Writes the exact target size whatever the easing curve returns near its end, and keeps a
        // zero duration from reaching the division.
        if (progress >= duration) {
            element->SetPreferredSize(to.x, to.y);
            co_return;
        }
        progress += TransformExtensions::FrameDelta(*element, scaled);
        const float t = progress / duration;
        // Width and height share one t, so they stay in step while each runs between its own
        // bounds.
        element->SetPreferredSize(f(from.x, to.x, t), f(from.y, to.y, t));
        co_await platform::NextFrame();
    }
}

}  // namespace

void LayoutElementExtensions::ResizeToAsync(platform::LayoutElement& element, platform::Component& executor,
                                            platform::Vector2 startSize, platform::Vector2 targetSize,
                                            float resizeDuration, bool useScaledTime, Ease ease) {
    if (!TransformExtensions::CanStart(executor, element)) return;
    executor.StartStep(PreferredSizeStep(&element, startSize, targetSize, resizeDuration, useScaledTime, ease));
}

}  // namespace scrivora

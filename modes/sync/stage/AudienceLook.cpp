// The looks of a desktop desk: desk sprites, slot background, backdrop and light.
#include "modes/sync/stage/AudienceLook.h"

#include <cmath>

#include "core/EasingFunction.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

namespace {

// Turns a desk's side, size and state into sprites, offsets, scales and colours, and runs the
// slot's light. The light's intensity is the shared value, 1 for fully lit and 0 for dark:
// SetLightIntensity spreads it to the light image, the character, the away sign, the desk shadow
// and the slot background. Off, Normal and Correct stop the running step, then either set the end
// state at once or start a timed step that calls SetLightIntensity frame by frame. Wave and
// Alternate drive a list of lights through Normal and Off.
constexpr float kTolerance = 1e-5f;

void SetScale(const platform::Handle<platform::RectTransform>& rect, float x) {
    if (auto* r = rect.Get()) r->SetLocalScale({x, 1, 1});
}

// Clamps t first, so a step whose last frame runs past its duration still ends on b instead of
// beyond it.
platform::Color Blend(platform::Color a, platform::Color b, float t) {
    t = platform::Clamp01(t);
    return {platform::Lerp(a.r, b.r, t), platform::Lerp(a.g, b.g, t), platform::Lerp(a.b, b.b, t),
            platform::Lerp(a.a, b.a, t)};
}

}  // namespace

// ---- the desk ------------------------------------------------------------------------------

void AudienceDesk::SetDeskSideInSlot(DeskSideInSlot side, bool centerIsFlipped) {
    // Stored first because TextOffsetX below reads it. The desk sprite is not picked here but by
    // SetStateNormal and SetStateCorrect, which ask IsCenter.
    _deskSide = side;
    auto* rect = Rect.Get();
    switch (side) {
        case DeskSideInSlot::Left:
            if (rect) {
                // Left is Right with the offset and the x scale negated, so both share one set of
                // side sprites. With PositionSide {6, 0} the left desk sits at -6 and the right
                // one at 6.
                rect->SetAnchoredPosition({-PositionSide.x, -PositionSide.y});
                rect->SetSizeDelta(SizeSide);
            }
            SetScale(Rect, -1);
            SetScale(CharRect, -1);
            SetScale(AwaySign, -1);
            if (auto* shadow = Shadow.Get()) shadow->SetSprite(ShadowSide);
            break;
        case DeskSideInSlot::Right:
            if (rect) {
                rect->SetAnchoredPosition(PositionSide);
                rect->SetSizeDelta(SizeSide);
            }
            SetScale(Rect, 1);
            SetScale(CharRect, 1);
            SetScale(AwaySign, 1);
            if (auto* shadow = Shadow.Get()) shadow->SetSprite(ShadowSide);
            break;
        case DeskSideInSlot::Center:
            if (rect) {
                rect->SetAnchoredPosition({0, 0});
                rect->SetSizeDelta(SizeCenter);
            }
            SetScale(Rect, 1);
            SetScale(CharRect, centerIsFlipped ? -1.0f : 1.0f);
            SetScale(AwaySign, centerIsFlipped ? -1.0f : 1.0f);
            if (auto* shadow = Shadow.Get()) shadow->SetSprite(ShadowCenter);
            break;
    }
    // The texts' x positions are read once, before any offset is applied. Read again on a later
    // call they would include the old offset: from a base of 0, Left gives 6 and a change to Right
    // must give -6, not 6 - 6 = 0.
    if (!basesRead_) {
        if (auto* nick = NickRect.Get()) nickBaseX_ = nick->AnchoredPosition().x;
        if (auto* score = ScoreRect.Get()) scoreBaseX_ = score->AnchoredPosition().x;
        basesRead_ = true;
    }
    const float dx = TextOffsetX();
    if (auto* nick = NickRect.Get()) nick->SetAnchoredPosition({nickBaseX_ + dx, nick->AnchoredPosition().y});
    if (auto* score = ScoreRect.Get()) score->SetAnchoredPosition({scoreBaseX_ + dx, score->AnchoredPosition().y});
}

float AudienceDesk::TextOffsetX() const {
    switch (_deskSide) {
        case DeskSideInSlot::Left: return TextSideOffset;
        case DeskSideInSlot::Right: return -TextSideOffset;
        case DeskSideInSlot::Center: break;
    }
    return 0;
}

// The local player's look wins over the stream audience's, which wins over the normal one.
void AudienceDesk::SetStateNormal() {
    const bool front = IsCenter();
    if (_isSelf) {
        SetSprite(front ? CenterYou : SideYou);
    } else if (_isStreamAudience) {
        // A centre desk without a CenterTwitch sprite falls back to the side sprite.
        SetSprite(front && CenterTwitch ? CenterTwitch : SideTwitch);
    } else {
        SetSprite(front ? CenterNormal : SideNormal);
    }
}

void AudienceDesk::SetStateCorrect() { SetSprite(IsCenter() ? CenterCorrect : SideCorrect); }

void AudienceDesk::SetDark(bool dark) {
    // Only switches the shadow object on or off. Its strength comes from
    // AudienceLight::SetLightIntensity.
    if (auto* shadow = Shadow.Get()) shadow->Object().SetActive(dark);
}

void AudienceDesk::SetSprite(const std::shared_ptr<const platform::Sprite>& sprite) {
    if (auto* image = Image.Get()) image->SetSprite(sprite);
}

// ---- backgrounds ---------------------------------------------------------------------------

void AudienceSlotBG::Set(bool large, DeskSideInSlot side) {
    if (auto* image = BackgroundImage.Get()) image->SetSprite(large ? LargeBG : SmallBG);
    if (auto* target = ResizeTarget.Get()) target->SetSizeDelta(large ? LargeSize : SmallSize);
    // Only remembered here. The colour changes with the next SetLight, so whoever changes the side
    // applies the light again, as AudienceSlot::SetAppearance does.
    _isSideDesk = side != DeskSideInSlot::Center;
}

void AudienceSlotBG::SetLight(float intensity) {
    if (auto* image = BackgroundImage.Get()) image->color = Blend(Dark, _isSideDesk ? Side : Center, intensity);
}

void AudienceBG::SetBG(bool large, bool even) {
    auto* image = Background.Get();
    if (image == nullptr) return;
    image->SetSprite(large ? LargeTile : SmallTile);
    image->GetRectTransform().SetAnchoredPosition(even ? platform::Vector2{0, 0} : (large ? LargeOffset : SmallOffset));
}

// ---- the light -----------------------------------------------------------------------------

void AudienceLight::SetLightIntensity(float value) {
    _intensity = value;
    if (auto* light = Light.Get()) light->color.a = value;
    // The tint runs from ShadowColor to white: at 0.5 the default red is 0.18 + 0.5 * 0.82 = 0.59.
    const platform::Color tint = Blend(ShadowColor, platform::Color::White(), value);
    if (auto* brb = BrbSign.Get()) brb->tint = tint;
    if (auto* character = Character.Get()) character->tint = tint;
    // The shadow runs against the light, so an intensity of 0.25 gives it an alpha of 0.75.
    if (auto* shadow = DeskShadow.Get()) shadow->color.a = 1 - value;
    if (auto* background = Background.Get()) background->SetLight(value);
}

void AudienceLight::Off(bool instant) {
    StopAllSteps();
    animating_ = false;
    // A light that is already dark or cannot run steps is set outright.
    if (instant || std::fabs(_intensity) < kTolerance || !IsActiveAndEnabled()) {
        SetLightIntensity(0);
        return;
    }
    // The time shrinks with what is left to fade: from 0.5 it takes 0.5 * 0.3 = 0.15 seconds, so
    // an interrupted light does not take the full time again.
    StartStep(FadeOff(_intensity, std::fabs(_intensity) * kFullOffSeconds));
}

platform::TimedStep AudienceLight::FadeOff(float start, float duration) {
    animating_ = true;
    float elapsed = 0;
    while (true) {
        co_await platform::NextFrame();
        // Checked after the wait, so Animating stays true for one more frame after the intensity
        // has reached 0.
        if (elapsed >= duration) break;
        elapsed += anim::FrameTime(*this);
        // The ease is held at its end once the time is up (past it the curve turns back).
        SetLightIntensity(EasingFunction::EaseOutCirc(start, 0, std::min(1.0f, elapsed / duration)));
    }
    animating_ = false;
}

void AudienceLight::Normal(bool instant) { ToColour(platform::Color::White(), instant); }
void AudienceLight::Correct(bool instant) { ToColour(CorrectColor, instant); }

void AudienceLight::ToColour(platform::Color target, bool instant) {
    StopAllSteps();
    animating_ = false;
    // A light already at full intensity changes colour at once; only one that is dimmed blends.
    if (instant || std::fabs(_intensity - 1) < kTolerance || !IsActiveAndEnabled()) {
        SetLightIntensity(1);
        // Set after SetLightIntensity, which writes the alpha only. The target brings its own
        // alpha along.
        if (auto* light = Light.Get()) light->color = target;
        return;
    }
    StartStep(BlendTo(target));
}

platform::TimedStep AudienceLight::BlendTo(platform::Color target) {
    animating_ = true;
    auto* light = Light.Get();
    // The colour's alpha carries the intensity. Without a light image the blend starts from white
    // at the current intensity, so the other parts still brighten smoothly.
    const platform::Color from = light ? light->color : platform::Color{1, 1, 1, _intensity};
    float elapsed = 0;
    while (elapsed < kColourSeconds) {
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
        const platform::Color now = Blend(from, target, elapsed / kColourSeconds);
        // Fetched again after each wait, since the image may be gone by then.
        if (auto* l = Light.Get()) l->color = now;
        // From alpha 0.5 to 1, half of the 0.15 seconds gives 0.75 for the tints, shadow and
        // background too.
        SetLightIntensity(now.a);
    }
    animating_ = false;
}

// ---- light programs ------------------------------------------------------------------------

void AudienceLightManager::GatherLights() {
    // Cleared first, so gathering again picks up new desks without listing old ones twice.
    lights.clear();
    for (AudienceLight* light : Object().GetComponentsInChildren<AudienceLight>(true)) lights.emplace_back(light);
}

platform::TimedStep AudienceLightManager::Wave() {
    for (auto& light : lights)
        if (auto* l = light.Get()) l->Normal(true);
    // The lights start fully lit and hold for half a second before the first one goes out.
    co_await platform::WaitSeconds(kStartWait);
    while (true) {
        for (auto& light : lights) {
            if (auto* l = light.Get()) l->Off(false);
            // The gap is far shorter than a full fade of 0.3 seconds, so neighbouring lights fade
            // together. An expired light still takes its gap, which keeps the rhythm.
            co_await platform::WaitSeconds(kWaveGap);
        }
        for (auto& light : lights) {
            if (auto* l = light.Get()) l->Normal(false);
            co_await platform::WaitSeconds(kWaveGap);
        }
    }
}

platform::TimedStep AudienceLightManager::Alternate() {
    auto setAll = [this](bool evenOn, bool instant) {
        for (std::size_t i = 0; i < lights.size(); ++i) {
            auto* l = lights[i].Get();
            if (l == nullptr) continue;
            // With evenOn true, indices 0, 2, 4 light up and 1, 3, 5 go dark; with false it is the
            // other way round.
            if ((i % 2 == 0) == evenOn) {
                l->Normal(instant);
            } else {
                l->Off(instant);
            }
        }
    };
    setAll(true, true);
    co_await platform::WaitSeconds(kStartWait);
    while (true) {
        // The first switch comes 0.5 + 0.25 = 0.75 seconds after the start, later ones every 0.25
        // seconds.
        co_await platform::WaitSeconds(kAlternateGap);
        setAll(false, false);
        co_await platform::WaitSeconds(kAlternateGap);
        setAll(true, false);
    }
}

}  // namespace scrivora

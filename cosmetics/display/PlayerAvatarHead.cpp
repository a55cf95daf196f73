// The small portrait of a player's character with nick and state; peers' nicks are sanitised.
#include "cosmetics/display/PlayerAvatarHead.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

using platform::Vector3;

// Fills a player's portrait and animates its changes. The Init overloads lead to the one that
// takes a sprite, which sets both head images, the nick, the state and the streaming icon at once.
// TransitionTo instead cross-fades between the coloured and the grey image over several frames,
// with IsFading keeping a second fade from starting. The hover variant adds a nick tooltip whose
// fades in and out share one step handle, so a pointer change replaces the fade that is running.
std::string PlatformName(Platform p) {
    switch (p) {
        case Platform::None: return "None";
        case Platform::Twitch: return "Twitch";
        case Platform::YouTube: return "YouTube";
    }
    // A value outside the named ones is printed as its number.
    return std::to_string(int(p));
}

// The colour field is written directly, so the vertices have to be marked dirty for the change to
// be drawn. Null is accepted because either head image may be unset.
void SetAlpha(platform::Image* image, float alpha) {
    if (image == nullptr) return;
    image->color.a = alpha;
    image->SetVerticesDirty();
}

// Does not clamp t; the fade passes values from 0 to 1. From 1 to 0.5 at t 0.5 gives 0.75 on that
// axis.
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Times(Vector3 v, float f) { return {v.x * f, v.y * f, v.z * f}; }

}  // namespace

std::string PlayerAvatarHead::HeadConfig::ToString() const {
    return "Avatar: " + (Avatar ? Avatar->CombinedName() : std::string("<null>")) + ", Nick: '" + Nick +
           "', StreamerService: " + PlatformName(StreamerService);
}

// Without a catalogue or a sprite loader just the nick is filled in.
PlayerAvatarHead::HeadConfig PlayerAvatarHead::HeadConfig::GetGU355(const HeadServices& services) {
    HeadConfig config;
    config.Nick = "GU-355";
    if (services.characters != nullptr && services.loadSprite)
        config.OverrideHeadSprite = services.loadSprite(services.characters->GU355s_Head());
    return config;
}

// A negative x mirrors the head, so every scale written to it must carry this sign or the head
// would turn round.
Vector3 PlayerAvatarHead::OriginVector() const { return Flipped ? Vector3{-1, 1, 1} : Vector3{1, 1, 1}; }

// The shrunk size of a grey head: a factor of 0.5 on a flipped head gives {-0.5, 0.5, 0.5}.
Vector3 PlayerAvatarHead::ScaleVector() const {
    const float s = ScaleFactorSmall;
    return Flipped ? Vector3{-s, s, s} : Vector3{s, s, s};
}

// Fills in the transforms that are still unset, so assigned ones are kept. Init and TransitionTo
// both begin with it, since either may be called first.
void PlayerAvatarHead::TakeTransforms() {
    if (HeadColTransform == nullptr && HeadColored != nullptr) HeadColTransform = &HeadColored->GetRectTransform();
    if (HeadGrayTransform == nullptr && HeadGreyscale != nullptr)
        HeadGrayTransform = &HeadGreyscale->GetRectTransform();
}

void PlayerAvatarHead::Init(const HeadConfig& config, HeadState state, bool isSelf) {
    // An override sprite wins over the avatar, whose own sprite is then not loaded.
    if (config.OverrideHeadSprite) {
        Init(config.OverrideHeadSprite, config.Nick, state, isSelf, config.StreamerService);
        return;
    }
    Init(config.Avatar, config.Nick, state, isSelf, config.StreamerService);
}

void PlayerAvatarHead::Init(const CharacterObject* character, const std::string& nick, HeadState state, bool isSelf,
                            Platform streamingService) {
    std::shared_ptr<const platform::Sprite> head;
    // Before the catalogue is ready the images keep what they show.
    if (character != nullptr && Services != nullptr && Services->characters != nullptr &&
        Services->characters->IsInitialised() && Services->loadSprite)
        head = Services->loadSprite(character->Sprite);
    Init(std::move(head), nick, state, isSelf, streamingService);
}

void PlayerAvatarHead::Init(std::shared_ptr<const platform::Sprite> characterHead, const std::string& nick,
                            HeadState state, bool isSelf, Platform streamingService) {
    TakeTransforms();
    // Null means no sprite could be had; nick, state and icon are still updated below.
    if (characterHead) {
        if (HeadColored != nullptr) HeadColored->SetSprite(characterHead);
        if (HeadGreyscale != nullptr) HeadGreyscale->SetSprite(characterHead);
    }
    // Nicks come from other players: sanitised, so no markup reaches the rich-text label.
    // The local player's label is its own.
    if (!isSelf && Nick != nullptr) {
        const std::string clean = TalvenStringExt::SanitizeNick(nick);
        // A nick of which nothing is left after sanitising shows a placeholder instead of an empty
        // label.
        Nick->SetText(clean.empty() ? "<?>" : clean);
    }
    SetHeads(state);
    State = state;
    if (HeadColored != nullptr) {
        // White also brings the alpha back to 1, which an earlier fade to grey leaves at 0.
        HeadColored->color = platform::Color::White();
        HeadColored->SetVerticesDirty();
    }
    if (HeadColTransform != nullptr) HeadColTransform->SetLocalScale(OriginVector());
    if (_streamingServiceImg == nullptr) return;
    std::shared_ptr<const platform::Sprite> icon;
    if (CanBeStreamer && streamingService != Platform::None && Services != nullptr && Services->streamingIcon)
        icon = Services->streamingIcon(streamingService);
    const bool show = icon != nullptr;
    if (show) _streamingServiceImg->SetSprite(std::move(icon));
    // Also hides an icon left from an earlier Init when this player has none.
    _streamingServiceImg->Object().SetActive(show);
}

void PlayerAvatarHead::SetHeads(HeadState target) {
    if (HeadColored != nullptr) HeadColored->Object().SetActive(target == HeadState::Colored);
    if (HeadGreyscale != nullptr) HeadGreyscale->Object().SetActive(target == HeadState::Gray);
}

// State takes the target when the fade starts, not when it ends. A request for the opposite state
// during a fade is dropped, so the caller has to ask again after it. A request for the state
// already held just sets that head's scale.
void PlayerAvatarHead::TransitionTo(HeadState target) {
    TakeTransforms();
    if (target == State) {
        if (target == HeadState::Gray && HeadGrayTransform != nullptr) HeadGrayTransform->SetLocalScale(ScaleVector());
        if (target == HeadState::Colored && HeadColTransform != nullptr)
            HeadColTransform->SetLocalScale(OriginVector());
        return;
    }
    if (IsFading) return;
    IsFading = true;
    State = target;
    const bool toGray = target == HeadState::Gray;
    platform::Image* fadeIn = toGray ? HeadGreyscale : HeadColored;
    platform::Image* fadeOut = toGray ? HeadColored : HeadGreyscale;
    // Both heads get the same scale throughout, so they stay aligned while one fades into the
    // other. With a factor of 0.5 and no flip, going grey runs from 1 to 0.5 and going coloured
    // from 0.5 to 1.
    const Vector3 from = toGray ? OriginVector() : ScaleVector();
    const Vector3 to = toGray ? Times(OriginVector(), ScaleFactorSmall) : OriginVector();
    // A head that is not active and enabled takes the end values at once. No step is started, so
    // IsFading is cleared here; otherwise later transitions would be refused.
    if (!IsActiveAndEnabled()) {
        if (HeadColTransform != nullptr) HeadColTransform->SetLocalScale(to);
        if (HeadGrayTransform != nullptr) HeadGrayTransform->SetLocalScale(to);
        SetAlpha(fadeIn, 1);
        SetAlpha(fadeOut, 0);
        IsFading = false;
        return;
    }
    if (HeadColTransform != nullptr) HeadColTransform->SetLocalScale(from);
    if (HeadGrayTransform != nullptr) HeadGrayTransform->SetLocalScale(from);
    // The incoming image was switched off by SetHeads or the previous fade; it is activated and
    // made transparent before the first frame of the fade.
    if (fadeIn != nullptr) fadeIn->Object().SetActive(true);
    SetAlpha(fadeIn, 0);
    StartStep([](PlayerAvatarHead* self, platform::Image* in, platform::Image* out, Vector3 a,
                 Vector3 b) -> platform::TimedStep {
        float elapsed = 0;
        while (elapsed < self->FadeTime) {
            co_await platform::NextFrame();
            elapsed += float(self->GetRuntime().DeltaTime());
            // With a FadeTime of 0.5 and 0.2 elapsed, t is 0.4: the incoming image has alpha 0.4,
            // the outgoing one 0.6. The limit of 1 makes a long last frame end exactly on the
            // target.
            const float t = self->FadeTime > 0 ? std::min(1.0f, elapsed / self->FadeTime) : 1.0f;
            SetAlpha(in, t);
            SetAlpha(out, 1 - t);
            if (self->HeadColTransform != nullptr) self->HeadColTransform->SetLocalScale(Lerp(a, b, t));
            if (self->HeadGrayTransform != nullptr) self->HeadGrayTransform->SetLocalScale(Lerp(a, b, t));
        }
        if (out != nullptr) out->Object().SetActive(false);
        self->IsFading = false;
    }(this, fadeIn, fadeOut, from, to));
}

void PlayerAvatarHead_NameOnHover_ReadyState::OnEnabled() {
    if (NickTooltip != nullptr) NickTooltip->Object().SetActive(false);
}

// A fade leaves one image at alpha 0; with both at 1, whichever is active can be seen.
void PlayerAvatarHead_NameOnHover_ReadyState::ResetAvatarState() {
    SetAlpha(HeadColored, 1);
    SetAlpha(HeadGreyscale, 1);
}

void PlayerAvatarHead_NameOnHover_ReadyState::OnPointerEnter(platform::PointerEventData&) {
    if (GlobalVars::IsMobile() || NickTooltip == nullptr) return;
    // The tooltip keeps its size on a shrunk head.
    const float headScale = platform::RectTransform::Of(Object()).LocalScale().x;
    // A head at scale 0.5 gives the tooltip 2, so the two multiply to 1. A scale of 0 has no
    // inverse and falls back to 1.
    const float inverse = headScale != 0 ? 1.0f / headScale : 1.0f;
    platform::RectTransform::Of(NickTooltip->Object()).SetLocalScale({inverse, inverse, inverse});
    NickTooltip->Object().SetActive(true);
    // A fade out still running would go on writing the alpha and finally deactivate the tooltip
    // under the pointer.
    tooltipFade_.Stop();
    tooltipFade_ = StartStep([](PlayerAvatarHead_NameOnHover_ReadyState* self) -> platform::TimedStep {
        // Starts from the alpha reached so far, so a fade reversed midway does not jump: from 0.4,
        // half the time gives 0.7.
        const float from = self->NickTooltip->alpha;
        float elapsed = 0;
        while (elapsed < self->TooltipFadeTime) {
            co_await platform::NextFrame();
            elapsed += float(self->GetRuntime().DeltaTime());
            self->NickTooltip->alpha = from + (1 - from) * std::min(1.0f, elapsed / self->TooltipFadeTime);
        }
        // Reached without the loop when the fade time is 0, so the end value is set here as well.
        self->NickTooltip->alpha = 1;
    }(this));
}

void PlayerAvatarHead_NameOnHover_ReadyState::OnPointerExit(platform::PointerEventData&) {
    if (GlobalVars::IsMobile() || NickTooltip == nullptr) return;
    tooltipFade_.Stop();
    tooltipFade_ = StartStep([](PlayerAvatarHead_NameOnHover_ReadyState* self) -> platform::TimedStep {
        const float from = self->NickTooltip->alpha;
        float elapsed = 0;
        while (elapsed < self->TooltipFadeTime) {
            co_await platform::NextFrame();
            elapsed += float(self->GetRuntime().DeltaTime());
            // Falls in proportion from the alpha at the start: from 0.8, half the time gives 0.4.
            self->NickTooltip->alpha = from * (1 - std::min(1.0f, elapsed / self->TooltipFadeTime));
        }
        self->NickTooltip->alpha = 0;
        // Deactivated after the fade, since hiding it earlier would cut the fade short.
        self->NickTooltip->Object().SetActive(false);
    }(this));
}

}  // namespace scrivora

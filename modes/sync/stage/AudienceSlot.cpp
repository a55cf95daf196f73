// One desktop desk: character, nick and score, and its lit, correct and dark states.
#include "modes/sync/stage/AudienceSlot.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "core/EasingFunction.h"
#include "core/text/TalvenStringExt.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

namespace {

using stageart::Picture;

// Builds one desk from nested scene objects, keeps its player's data and state, and animates the
// change from one player to another. Initialise fills the desk, ResetSlot empties it, and the
// state setters between them combine desk sprite, light, away sign and character. A disconnected
// desk keeps its dark look: SetNormal and SetDark apply it again, SetCorrect and SetBrb do
// nothing. In a swap, Replace starts Animate, which runs two steps side by side: the slot slides
// its texts out and in with the new nick and score, while the animator walks the old character off
// and the new one on.
const char* PlatformName(Platform platform) {
    switch (platform) {
        case Platform::None: return "None";
        case Platform::Twitch: return "Twitch";
        case Platform::YouTube: return "YouTube";
    }
    return "None";
}

std::string OrDash(const std::string& text) { return text.empty() ? " - " : text; }

// Does not clamp t, so callers keep it within 0..1; the swap steps below clamp the fraction or the
// eased value first.
platform::Color Mix(platform::Color a, platform::Color b, float t) {
    return {platform::Lerp(a.r, b.r, t), platform::Lerp(a.g, b.g, t), platform::Lerp(a.b, b.b, t),
            platform::Lerp(a.a, b.a, t)};
}

}  // namespace

std::string AudienceSlotData::ToString() const {
    return "Audience: ID '" + UserId + "' / Name '" + NickName + "' / Score: " + std::to_string(Score) + " / " +
           PlatformName(StreamPlatform) + " / Char: " + Character;
}

// ---- building ------------------------------------------------------------------------------

AudienceSlot& AudienceSlot::Build(platform::SceneObject& parent, const SyncStageServices& services) {
    auto* root = platform::SceneObject::Create("AudienceSlot", &parent);
    platform::RectTransform::Of(*root).SetSizeDelta({104, 240});
    auto* slot = root->AddComponent<AudienceSlot>();
    // Kept as a plain pointer, so the services must outlive the slot.
    slot->services_ = &services;

    auto* bgObject = platform::SceneObject::Create("BG", root);
    boxwidgets::Fill(*bgObject);
    auto* bg = bgObject->AddComponent<AudienceSlotBG>();
    auto* bgImage = Picture(*bgObject, "BGImage", {0, 0}, bg->LargeSize, nullptr, bg->Center);
    bg->BackgroundImage = bgImage;
    // Set resizes the same image it gives the sprite to, so the two box sizes below match
    // LargeSize and SmallSize.
    bg->ResizeTarget = &bgImage->GetRectTransform();
    bg->LargeBG = stageart::RoundedBox(104, 236, 16);
    bg->SmallBG = stageart::RoundedBox(80, 200, 12);
    slot->BG = bg;

    // Everything but the background, scaled down for the small desks.
    auto* content = platform::SceneObject::Create("Content", root);
    boxwidgets::Fill(*content);
    slot->Content = content;

    auto* cone = Picture(*content, "Light", {0, 46}, {100, 170}, stageart::LightCone(100, 170), {1, 1, 1, 1});

    // The holder, not the figure, is what gets mirrored, hidden and moved in a swap, so a
    // character placed into it by the services follows along.
    auto* holder = &boxwidgets::Place(*content, "CharPlacer", {0, 26}, {70, 88});
    auto* figure = Picture(holder->Object(), "Figure", {0, 0}, {70, 88}, stageart::Figure(70, 88));
    slot->CharPlacer = &holder->Object();
    slot->Figure = figure;

    auto* brb =
        Picture(*content, "BrbSign", {0, 30}, {62, 40}, stageart::RoundedBox(62, 40, 10, {0.98f, 0.62f, 0.2f, 1}));
    boxwidgets::Text(brb->Object(), "BrbText", {0, 0}, {62, 40}, "BRB", 18)->color = {0.2f, 0.1f, 0.05f, 1};
    brb->Object().SetActive(false);
    slot->BrbSign = brb;

    auto* deskObject = platform::SceneObject::Create("Desk", content);
    boxwidgets::Fill(*deskObject);
    auto* desk = deskObject->AddComponent<AudienceDesk>();
    // These replace the component's default sizes and must match the sprites made below, 96 x 46
    // for the centre and 90 x 46 for the sides.
    desk->SizeCenter = {96, 46};
    desk->SizeSide = {90, 46};
    desk->PositionSide = {6, 0};
    auto& deskRect = boxwidgets::Place(*deskObject, "DeskImage", {0, -52}, desk->SizeCenter);
    auto* deskImage = deskRect.Object().AddComponent<platform::Image>();
    deskImage->raycastTarget = false;
    desk->Image = deskImage;
    desk->Rect = &deskRect;
    const platform::Color normal{0.55f, 0.36f, 0.22f, 1}, you{0.25f, 0.45f, 0.85f, 1}, correct{0.3f, 0.72f, 0.36f, 1},
        twitch{0.52f, 0.32f, 0.85f, 1};
    desk->CenterNormal = stageart::RoundedBox(96, 46, 9, normal);
    desk->SideNormal = stageart::SideDesk(90, 46, normal);
    desk->CenterYou = stageart::RoundedBox(96, 46, 9, you);
    desk->SideYou = stageart::SideDesk(90, 46, you);
    desk->CenterCorrect = stageart::RoundedBox(96, 46, 9, correct);
    desk->SideCorrect = stageart::SideDesk(90, 46, correct);
    desk->CenterTwitch = stageart::RoundedBox(96, 46, 9, twitch);
    desk->SideTwitch = stageart::SideDesk(90, 46, twitch);
    desk->ShadowCenter = stageart::RoundedBox(100, 150, 14, {0, 0, 0, 0.6f});
    desk->ShadowSide = stageart::RoundedBox(94, 150, 14, {0, 0, 0, 0.6f});
    auto* shadow = Picture(*deskObject, "DeskShadow", {0, -8}, {100, 150}, desk->ShadowCenter);
    // Starts inactive because a new desk is lit. AudienceDesk::SetDark switches it on.
    shadow->Object().SetActive(false);
    desk->Shadow = shadow;
    // Lets the desk side mirror the character through its holder.
    desk->CharRect = holder;
    desk->AwaySign = &brb->GetRectTransform();

    auto* nick = boxwidgets::Text(*content, "Nick", {0, -46}, {100, 22}, "", 16);
    nick->color = {0.97f, 0.96f, 0.92f, 1};
    auto* score = boxwidgets::Text(*content, "Score", {0, -66}, {100, 22}, "", 18);
    auto* lead = Picture(*content, "LeadBorder", {0, -66}, {60, 26}, stageart::Frame(60, 26, 11, 3), slot->LeadColor);
    lead->Object().SetActive(false);
    desk->NickRect = &nick->GetRectTransform();
    desk->ScoreRect = &score->GetRectTransform();
    slot->Desk = desk;
    slot->Nick = nick;
    slot->Score = score;
    slot->LeadBorder = lead;

    // The light sits on the root and gets handles to the parts it dims, which lie in different
    // branches below it.
    auto* light = root->AddComponent<AudienceLight>();
    light->Light = cone;
    light->BrbSign = brb;
    light->Character = figure;
    light->DeskShadow = shadow;
    light->Background = bg;
    slot->Light = light;
    return *slot;
}

// ---- state ---------------------------------------------------------------------------------

void AudienceSlot::Initialise(const AudienceSlotData& data) {
    Initialise(data.UserId, data.NickName, data.Character, data.IsYou, data.IsDisconnected, data.StreamPlatform,
               data.Score);
}

// The type is written as scrivora::Platform because the member named Platform hides the enum
// inside the class.
void AudienceSlot::Initialise(const std::string& id, const std::string& nick, const std::string& character, bool isYou,
                              bool isDisconnected, scrivora::Platform platform, std::optional<std::int32_t> score) {
    PlayerId = id;
    PlayerName = TalvenStringExt::SanitizeNick(nick);
    Platform = platform;
    IsDisconnected = isDisconnected;
    IsYou = isYou;
    IsPopulated = true;
    // Without a score the last one stays and is shown for now; the swap slide passes none and
    // calls SetScore a moment later.
    if (score) LastScore = *score;
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(false);
    if (auto* n = Nick.Get()) n->SetText(PlayerName);
    if (auto* s = Score.Get()) s->SetText(std::to_string(LastScore));
    if (auto* desk = Desk.Get()) {
        // Both flags go in before SetStateNormal, which picks the sprite from them.
        desk->SetIsSelf(isYou);
        desk->SetIsStreamAudience(IsStreamAudience());
        desk->SetStateNormal();
    }
    // Comes after the desk state, so a player who joins already disconnected ends up dark.
    if (isDisconnected) ApplyDisconnectLook();
    // An empty character leaves the present one standing. The swap slide relies on this, as the
    // animator changes the character at its own moment.
    if (!character.empty()) ShowCharacter(character);
}

void AudienceSlot::ShowCharacter(const std::string& character) {
    character_ = character;
    if (auto* figure = Figure.Get()) figure->color = stageart::CharacterColour(character);
    if (auto* holder = CharPlacer.Get()) {
        // Without services only the figure's colour shows the character.
        if (services_ != nullptr) services_->PlaceCharacter(*holder, character, CharacterAnim::Idle);
    }
}

void AudienceSlot::SetNormal() {
    // Undoes SetBrb, which hides the character and shows the sign.
    SetCharVisible(true);
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(false);
    IsCorrect = false;
    if (auto* desk = Desk.Get()) {
        desk->SetDark(false);
        desk->SetStateNormal();
    }
    if (auto* light = Light.Get()) light->Normal(false);
    // Must come last: it stops the fade that Normal has just started and puts the light out at
    // once.
    if (IsDisconnected) ApplyDisconnectLook();
}

void AudienceSlot::SetCorrect() {
    // A disconnected desk stays dark and does not count as correct.
    if (IsDisconnected) return;
    IsCorrect = true;
    if (auto* desk = Desk.Get()) desk->SetStateCorrect();
    if (auto* light = Light.Get()) light->Correct(false);
}

void AudienceSlot::SetBrb() {
    if (IsDisconnected) return;
    // The sign takes the character's place, so just one of them is visible. SetNormal brings the
    // character back.
    SetCharVisible(false);
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(true);
}

void AudienceSlot::SetDark(bool instantly) {
    if (auto* desk = Desk.Get()) desk->SetDark(true);
    if (auto* light = Light.Get()) light->Off(instantly);
    // Cuts a slow fade short, so a disconnected desk is dark at once even when instantly is false.
    if (IsDisconnected) ApplyDisconnectLook();
}

void AudienceSlot::SetDisconnected() {
    // Kept, so the later normal and dark looks re-apply it and correct and away stay off.
    IsDisconnected = true;
    ApplyDisconnectLook();
}

void AudienceSlot::ApplyDisconnectLook() {
    if (auto* desk = Desk.Get()) desk->SetDark(true);
    // Off with true also stops a running blend, which would otherwise light the desk again.
    if (auto* light = Light.Get()) light->Off(true);
}

void AudienceSlot::ResetSlot(scrivora::Platform platform) {
    SetCharVisible(false);
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(false);
    IsCorrect = false;
    if (auto* desk = Desk.Get()) desk->SetStateNormal();
    PlayerId.clear();
    PlayerName.clear();
    character_.clear();
    Platform = platform;
    // With IsPopulated false the next swap takes the path for an empty desk, with nobody to walk
    // off first.
    IsYou = IsPopulated = IsDisconnected = false;
    if (auto* n = Nick.Get()) n->SetText("");
    if (auto* s = Score.Get()) s->SetText("");
    if (auto* desk = Desk.Get()) {
        desk->SetIsSelf(false);
        desk->SetIsStreamAudience(platform != scrivora::Platform::None);
    }
    // The fade is skipped, so an emptied desk is dark straight away.
    SetDark(true);
}

void AudienceSlot::SetScore(std::int32_t newScore, bool isHighestScore, bool withAnim) {
    stageart::SetScore(*this, {Score.Get(), LeadBorder.Get(), LeadColor, NormalScoreColor}, LastScore, newScore,
                       isHighestScore, withAnim, kScoreCountUpSeconds);
}

void AudienceSlot::SetCharVisible(bool visible) {
    if (auto* holder = CharPlacer.Get()) holder->SetActive(visible);
}

bool AudienceSlot::IsBrbShown() const {
    auto* brb = BrbSign.Get();
    // Asks for the sign's own flag, so the answer does not depend on whether the desk above it is
    // active.
    return brb != nullptr && brb->Object().ActiveSelf();
}

void AudienceSlot::SetAppearance(DeskSideInSlot side, bool large, bool flipForCenter) {
    // The background is told the side before the light is applied below, since its lit colour
    // depends on it.
    if (auto* bg = BG.Get()) bg->Set(large, side);
    if (auto* content = Content.Get()) {
        const float scale = large ? 1.0f : kSmallDeskScale;
        // The size goes on the content and the mirroring on the parts inside it, so neither
        // overwrites the other. The background lies outside the content and has its own two sizes.
        platform::RectTransform::Of(*content).SetLocalScale({scale, scale, 1});
    }
    if (auto* desk = Desk.Get()) desk->SetDeskSideInSlot(side, flipForCenter);
    // Sets the intensity to its own value, just to recolour the background for the new side. A
    // running fade goes on.
    if (auto* light = Light.Get()) light->SetLightIntensity(light->Intensity());
}

AudienceSlotData AudienceSlot::GetData() const {
    // Filled by position, so the order must follow the fields of AudienceSlotData. The nick is the
    // sanitized one, not the text that came in.
    return {PlayerId, PlayerName, character_, Platform, LastScore, IsYou, IsDisconnected};
}

std::string AudienceSlot::ToString() const {
    if (PlayerId.empty() || !IsPopulated) return " < empty >";
    // Falls back to the raw character value when there are no services to name it.
    const std::string name = services_ ? services_->CharName(character_) : character_;
    return "Audience: ID " + OrDash(PlayerId) + " / Name " + OrDash(PlayerName) + " / Platform " +
           PlatformName(Platform) + " / Score: " + std::to_string(LastScore) + " / " + name;
}

// ---- the text slide of a swap ----------------------------------------------------------------

platform::TimedStep AudienceSlot::SlideScreenContentOutAndIn(AudienceSlotData entry, float time, float delay,
                                                             bool wasFilledBefore) {
    platform::Handle<platform::Label> texts[2] = {Nick, Score};
    float origins[2] = {0, 0};
    // The resting heights are read before anything moves; each later position is counted from
    // them, so rounding cannot add up over the frames.
    for (int i = 0; i < 2; ++i)
        if (auto* t = texts[i].Get()) origins[i] = t->GetRectTransform().AnchoredPosition().y;
    auto setHeights = [&](float u) {
        for (int i = 0; i < 2; ++i) {
            if (auto* t = texts[i].Get()) {
                auto& rect = t->GetRectTransform();
                // Only the height is animated. The x is read afresh each time, so a change of desk
                // side during the slide is kept.
                rect.SetAnchoredPosition({rect.AnchoredPosition().x, origins[i] + kSlideHeight * u});
            }
        }
    };
    // An empty desk has no text to slide out, so its texts jump to the far end and just slide in.
    // It also skips this half of the delay.
    if (wasFilledBefore) {
        float elapsed = 0;
        while (elapsed < time) {
            co_await platform::NextFrame();
            elapsed += anim::FrameTime(*this);
            // Held at 1, so a long last frame does not push the texts past kSlideHeight.
            setHeights(EasingFunction::EaseInQuint(0, 1, std::min(1.0f, anim::Fraction(elapsed, time))));
        }
        co_await platform::WaitSeconds(delay / 2);
    } else {
        setHeights(1);
    }
    // Runs while the texts are out of place, so the change of nick is not seen. The empty
    // character leaves the figure to the swap animator.
    Initialise(entry.UserId, entry.NickName, std::string(), entry.IsYou, entry.IsDisconnected, entry.StreamPlatform,
               std::nullopt);
    co_await platform::WaitSeconds(delay / 2);
    auto* stage = Stage.Get();
    // Shown without counting up, since the score belongs to another player than the one before.
    // The highest score is compared now, not when the swap was asked for; without a stage the desk
    // gets no lead mark.
    SetScore(entry.Score, stage != nullptr && entry.Score == stage->CurrentHighestScore, false);
    float elapsed = 0;
    while (elapsed < time) {
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
        // Runs from 1 back to 0. The eased value is clamped here because the last frame may take
        // elapsed past time.
        setHeights(1 - platform::Clamp01(EasingFunction::EaseOutQuint(0, 1, anim::Fraction(elapsed, time))));
    }
    // Puts the texts exactly back on their resting heights, also when time is 0 and the loop does
    // not run.
    setHeights(0);
}

// ---- the swap animator ---------------------------------------------------------------------

void AudienceSwapAnimator::Replace(AudienceSlot& slot, const AudienceSlotData& entry) {
    // On an inactive animator nothing starts and the desk keeps its player.
    if (IsActiveAndEnabled()) StartStep(Animate(slot, entry));
}

// Takes the entry by value, because the caller's reference may be gone once the step has waited.
platform::TimedStep AudienceSwapAnimator::Animate(AudienceSlot& slot, AudienceSlotData entry) {
    ++running_;
    // The slot may be destroyed during the wait, so from here on it is reached through the handle
    // and not through the reference.
    platform::Handle<AudienceSlot> target(&slot);
    // Spreads the starts of several swaps: a Variance of 0.4 and a draw of 0.5 give 0.2 seconds.
    // Without Random01 the wait is 0.
    const float wait = Variance * (Random01 ? Random01() : 0.0f);
    if (wait > 0) co_await platform::WaitSeconds(wait);
    auto* s = target.Get();
    if (s == nullptr) {
        --running_;
        co_return;
    }
    // Read once, before the slide, whose Initialise sets IsPopulated. Both steps get the same
    // answer even though they reach their checks at different times.
    const bool wasFilledBefore = s->IsPopulated;
    if (s->IsActiveAndEnabled())
        s->StartStep(s->SlideScreenContentOutAndIn(entry, ScreenSlipOutTime, ScreenSlipDelay, wasFilledBefore));
    co_await ReplaceAnim(target, entry, wasFilledBefore);
    --running_;
}

platform::TimedStep AudienceSwapAnimator::ReplaceAnim(platform::Handle<AudienceSlot> slot, AudienceSlotData entry,
                                                      bool wasFilledBefore) {
    auto* s = slot.Get();
    if (s == nullptr || !s->CharPlacer) co_return;
    // The handles are copied, so the helpers below can check holder and figure each frame without
    // going through the slot.
    platform::Handle<platform::SceneObject> holderObject = s->CharPlacer;
    platform::Handle<platform::Image> figure = s->Figure;
    auto holder = [&]() -> platform::RectTransform* {
        auto* o = holderObject.Get();
        return o ? &platform::RectTransform::Of(*o) : nullptr;
    };
    auto tint = [&](platform::Color c) {
        if (auto* f = figure.Get()) f->tint = c;
    };
    // There is no wait since the check above, so the holder is still there.
    const platform::Vector3 front = holder()->LocalScale();
    // Scaled from the current x and y, which keeps the mirroring: at a factor of 0.8 a flipped
    // character goes from -1 to -0.8.
    const platform::Vector3 back{front.x * WalkbackDownScale, front.y * WalkbackDownScale, front.z};
    const platform::Vector2 upper = holder()->AnchoredPosition();
    const platform::Vector2 lower{upper.x, upper.y - GoDownOffset};
    // Calls apply each frame with a fraction held at 1 at most. The lambda is itself a coroutine
    // that reads its captured this, so it has to stay a named local that outlives each awaited
    // run.
    auto run = [this](float duration, auto apply) -> platform::TimedStep {
        float elapsed = 0;
        while (elapsed < duration) {
            co_await platform::NextFrame();
            elapsed += anim::FrameTime(*this);
            apply(std::min(1.0f, anim::Fraction(elapsed, duration)));
        }
    };
    const platform::Color clear{0, 0, 0, 0};
    if (wasFilledBefore) {
        co_await run(CharWalkBack, [&](float u) {
            tint(Mix(platform::Color::White(), DarkCharColor, u));
            if (auto* h = holder()) h->SetLocalScale(anim::Lerp(front, back, u));
        });
        co_await platform::WaitSeconds(CharWalkBackWait);
        // The old character drops down and fades out together, already darkened by the walk back.
        co_await run(CharSwapTime, [&](float u) {
            const float e = EasingFunction::EaseInQuint(0, 1, u);
            if (auto* h = holder()) h->SetAnchoredPosition(anim::Lerp(upper, lower, e));
            tint(Mix(DarkCharColor, clear, e));
        });
    } else {
        // An empty desk starts where the other path ends, small, low and transparent, so the
        // entrance below serves both.
        if (auto* h = holder()) {
            h->SetLocalScale(back);
            h->SetAnchoredPosition(lower);
        }
        // ResetSlot hides the holder, so it is shown again here; the clear tint set next keeps the
        // figure from popping up.
        if (auto* sl = slot.Get()) sl->SetCharVisible(true);
        tint(clear);
    }
    // The character changes while the figure is fully transparent, so the switch is not seen.
    if (auto* sl = slot.Get()) sl->ShowCharacter(entry.Character);
    co_await platform::WaitSeconds(CharWalkBackWait);
    // Reverses the exit: up and visible in the dark colour first, then forward to full size and
    // white.
    co_await run(CharSwapTime, [&](float u) {
        const float e = platform::Clamp01(EasingFunction::EaseOutQuint(0, 1, u));
        if (auto* h = holder()) h->SetAnchoredPosition(anim::Lerp(lower, upper, e));
        tint(Mix(clear, DarkCharColor, e));
    });
    co_await run(CharWalkBack, [&](float u) {
        tint(Mix(DarkCharColor, platform::Color::White(), u));
        if (auto* h = holder()) h->SetLocalScale(anim::Lerp(back, front, u));
    });
    // A desk that was empty has been dark since ResetSlot, so it is lit once the character stands
    // in front. For a disconnected player SetNormal makes it dark again.
    if (!wasFilledBefore) {
        if (auto* sl = slot.Get()) sl->SetNormal();
    }
}

}  // namespace scrivora

// The presentation's figures: character, task icon, nick and word, with the audience member's
// platform icon when known.
#include "modes/chain/presentation/ChainPresentationAvatar.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using platform::Vector2;

namespace {
constexpr platform::Color kNickBack{0.15f, 0.15f, 0.18f, 0.85f};
constexpr platform::Color kWhite{1, 1, 1, 1};
}  // namespace

// Lays the figure out in fractions of `size`, with offsets from the centre and y pointing up. For
// 200 x 300 the character is 120 x 150 and sits 36 above the centre, the nick is 60 below it and
// the word 111 below. Texts start empty and are filled by the Configure methods.
ChainPresentationAvatar& ChainPresentationAvatar::Build(platform::SceneObject& parent, const std::string& name,
                                                        Vector2 centre, Vector2 size,
                                                        const ChainPresentationServices& services) {
    auto& root = boxwidgets::Place(parent, name, centre, size);
    auto* avatar = root.Object().AddComponent<ChainPresentationAvatar>();
    // Only the address is kept, so the services must outlive the figure. SetAppearance and
    // ConfigureAsDrawer read through this pointer without testing it.
    avatar->services_ = &services;
    const float w = size.x, h = size.y;
    avatar->CharPlacer = &boxwidgets::Place(root.Object(), "Character", {0, h * 0.12f}, {w * 0.6f, h * 0.5f}).Object();
    auto* icon = boxwidgets::Panel(root.Object(), "TaskIconWrapper", {w * 0.3f, h * 0.36f}, {w * 0.44f, h * 0.1f},
                                   {1, 1, 1, 0.9f});
    avatar->TaskIcon = boxwidgets::Text(icon->Object(), "TaskIcon", {0, 0}, {w * 0.44f, h * 0.1f}, "", h * 0.06f);
    auto* nick = boxwidgets::Panel(root.Object(), "NickWrapper", {0, -h * 0.2f}, {w, h * 0.12f}, kNickBack);
    avatar->NickWrapper = &nick->Object();
    avatar->Nick = boxwidgets::Text(nick->Object(), "Nick", {0, 0}, {w, h * 0.12f}, "", h * 0.07f);
    avatar->Nick->color = kWhite;
    auto* word = boxwidgets::Panel(root.Object(), "WordWrapper", {0, -h * 0.37f}, {w * 1.2f, h * 0.18f}, kWhite);
    avatar->WordWrapper = &word->Object();
    avatar->WordWrapperBG = word;
    avatar->Word = boxwidgets::Text(word->Object(), "Word", {0, 0}, {w * 1.2f, h * 0.18f}, "", h * 0.09f);
    avatar->WasRandomWordIndicator =
        &boxwidgets::Text(word->Object(), "WasRandomWord", {w * 0.56f, h * 0.06f}, {h * 0.1f, h * 0.1f}, "*", h * 0.08f)
             ->Object();
    // The strip is centred on the figure's lower edge, so half of its height hangs below the
    // figure.
    auto* stream = boxwidgets::Panel(root.Object(), "StreamMember", {0, -h * 0.5f}, {w, h * 0.1f}, kNickBack);
    avatar->StreamMemberWrapper = &stream->Object();
    avatar->StreamMemberName = boxwidgets::Text(stream->Object(), "Name", {0, 0}, {w, h * 0.1f}, "", h * 0.06f);
    avatar->StreamMemberName->color = kWhite;
    const float iconSize = h * 0.08f;
    // Puts the icon 4 units inside the strip's left edge: for a 200 x 300 figure it is 24 wide and
    // its centre is at -100 + 12 + 4 = -84.
    avatar->StreamMemberIcon =
        boxwidgets::Panel(stream->Object(), "Icon", {-w / 2 + iconSize / 2 + 4, 0}, {iconSize, iconSize}, kWhite);
    avatar->StreamMemberIcon->raycastTarget = false;
    avatar->StreamMemberIcon->Object().SetActive(false);
    // Strip and icon both start hidden; ConfigureAsDrawer turns them on for an audience word.
    stream->Object().SetActive(false);
    return *avatar;
}

void ChainPresentationAvatar::SetAppearance(const PresentedPlayer& player, IconType icon, CharacterAnim anim) {
    playerId_ = player.id;
    if (Nick) Nick->SetText(player.nick);
    if (TaskIcon) {
        TaskIcon->SetText(icon == IconType::Draw    ? services_->Loc("ChainDrew")
                          : icon == IconType::Guess ? services_->Loc("ChainGuessed")
                                                    : std::string());
        // The label's parent is the white panel behind it, so switching the parent off for None
        // removes the panel as well and leaves no empty box.
        TaskIcon->Object().Parent()->SetActive(icon != IconType::None);
    }
    if (WordWrapperBG) WordWrapperBG->color = player.colour;
    if (CharPlacer) services_->PlaceCharacter(*CharPlacer, player.character, anim);
}

void ChainPresentationAvatar::ConfigureAsDrawer(const PresentedPlayer& drawer, const std::string& wordToShow,
                                                bool wasRandomWord, const std::optional<AudienceHead>& audience) {
    if (Word) Word->SetText(wordToShow);
    if (WasRandomWordIndicator) WasRandomWordIndicator->SetActive(wasRandomWord);
    SetAppearance(drawer, IconType::Draw, CharacterAnim::Draw);
    // The audience strip needs all of these: the figure allows it, an audience member was passed,
    // their service is known and the client is not mobile. The later reads of `audience` depend on
    // this flag, because it is true only when the optional holds a value.
    const bool streamer =
        CanBeStreamer && audience && audience->service != Platform::None && !services_->Settings().isMobile;
    if (StreamMemberWrapper) StreamMemberWrapper->SetActive(streamer);
    if (streamer && StreamMemberName) StreamMemberName->SetText(audience->nick);
    // The audience member's platform icon beside the name, when the client has one.
    const auto icon = streamer ? services_->StreamingIcon(audience->service) : nullptr;
    if (StreamMemberIcon) {
        // Runs for plain drawers too, where `icon` is null, so an icon left from an earlier
        // audience word is switched off.
        StreamMemberIcon->Object().SetActive(icon != nullptr);
        if (icon) StreamMemberIcon->SetSprite(icon);
    }
}

void ChainPresentationAvatar::ConfigureAsGuesser(const PresentedPlayer& guesser, const std::string& wordToShow,
                                                 bool wasRandomWord) {
    if (Word) Word->SetText(wordToShow);
    if (WasRandomWordIndicator) WasRandomWordIndicator->SetActive(wasRandomWord);
    // A figure can be configured again in the other role, so the strip a drawer may have shown is
    // taken down here.
    if (StreamMemberWrapper) StreamMemberWrapper->SetActive(false);
    SetAppearance(guesser, IconType::Guess, CharacterAnim::Think);
}

void ChainPresentationAvatar::SetNickActive(bool active) {
    if (NickWrapper) NickWrapper->SetActive(active);
}

void ChainPresentationAvatar::SetWordActive(bool active) {
    if (WordWrapper) WordWrapper->SetActive(active);
}

// Reads the shown place from the current position, once only, so the first call must come while
// the figure stands where it was built. Reading it again after a hide would take the hidden place
// for the shown one and move the figure down by another offset. With y = -40 and the default
// offset, the hidden y is -640. Changing Offset_MoveStart after the first call has no effect.
void ChainPresentationAvatar::InitMovementVars() {
    if (initialised_) return;
    initialised_ = true;
    positionWhenShown_ = platform::RectTransform::Of(Object()).AnchoredPosition();
    positionWhenHidden_ = {positionWhenShown_.x - Offset_MoveStart.x, positionWhenShown_.y - Offset_MoveStart.y};
}

void ChainPresentationAvatar::SetPositionImmediately(bool shown) {
    InitMovementVars();
    // A slide still running would overwrite the position on its next frame, so it is stopped
    // first.
    if (slide_.IsRunning()) StopStep(slide_);
    shown_ = shown;
    platform::RectTransform::Of(Object()).SetAnchoredPosition(shown ? positionWhenShown_ : positionWhenHidden_);
}

// Interpolates linearly by elapsed time, not by frame count. Going from y = -640 to -40, 0.125 s
// gives a = 0.25 and y = -490.
platform::TimedStep ChainPresentationAvatar::Slide(Vector2 from, Vector2 to) {
    auto& rect = platform::RectTransform::Of(Object());
    double t = 0;
    rect.SetAnchoredPosition(from);
    while (t < MoveTime) {
        co_await platform::NextFrame();
        t += GetRuntime().DeltaTime();
        // Capped at 1 because the last frame usually runs past MoveTime, which would carry the
        // figure beyond its target.
        const float a = static_cast<float>(std::min(1.0, t / MoveTime));
        rect.SetAnchoredPosition({from.x + (to.x - from.x) * a, from.y + (to.y - from.y) * a});
    }
    rect.SetAnchoredPosition(to);
}

void ChainPresentationAvatar::Show(bool withAnim) {
    InitMovementVars();
    // Must come before the test below, since an inactive figure would otherwise always take the
    // branch without animation. That branch still applies when the figure is not active and
    // enabled after this call.
    Object().SetActive(true);
    if (!withAnim || !IsActiveAndEnabled()) {
        SetPositionImmediately(true);
        return;
    }
    if (slide_.IsRunning()) StopStep(slide_);
    // Set when the slide starts, so IsShown tells where the figure is heading and not that it has
    // arrived.
    shown_ = true;
    slide_ = StartStep(Slide(positionWhenHidden_, positionWhenShown_));
}

// Only moves the figure to its hidden place; the object stays active. The slide starts from the
// full shown place, wherever the figure is at that moment.
void ChainPresentationAvatar::Hide(bool withAnim) {
    InitMovementVars();
    if (!withAnim || !IsActiveAndEnabled()) {
        SetPositionImmediately(false);
        return;
    }
    if (slide_.IsRunning()) StopStep(slide_);
    shown_ = false;
    slide_ = StartStep(Slide(positionWhenShown_, positionWhenHidden_));
}

platform::TimedStep ChainPresentationAvatar::ShowAsync() {
    Show(true);
    // Show has just stored the new slide in slide_, so this waits for that slide and the caller
    // resumes once the figure is in place.
    co_await platform::WaitForStep(slide_);
}

platform::TimedStep ChainPresentationAvatar::HideAsync() {
    Hide(true);
    co_await platform::WaitForStep(slide_);
}

}  // namespace scrivora

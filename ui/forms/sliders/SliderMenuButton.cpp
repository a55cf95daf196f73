// A side menu sliding out and back with its shadow, and its in-match variant.
#include "ui/forms/sliders/SliderMenuButton.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::Vector2;

namespace {

// Moves a panel between two anchored positions while its shadow changes size to match, and keeps
// track of which players button SetButtonActive acts on. OnStarted places the panel and records
// the two shadow sizes, so it has to run before Open or Close. Both of those replace the running
// slide_ step with a new Slide between the recorded ends. The players button registers itself in
// the shared FormsContext, at once or after waiting for an owner, and the static SetButtonActive
// reaches it through there.
Vector2 LerpVector(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

void SliderMenuButton::OnStarted() {
    if (auto* panel = Slider.Get()) panel->SetAnchoredPosition(InPos);
    if (auto* shadow = Shadow.Get()) {
        initialShadow_ = shadow->SizeDelta();
        // The open shadow grows by the distance the panel travels. With InPos.x 300, OutPos.x 100,
        // a shadow width of 20 and a correction of 5, it becomes 300 - 100 + 20 - 5 = 215 wide.
        openShadow_ = {InPos.x - OutPos.x + initialShadow_.x - SlideShadowCorrection.x,
                       initialShadow_.y - SlideShadowCorrection.y};
    }
    if (EnableButtonsOnlyOnOpen && ButtonContainer) ButtonContainer->SetActive(false);
}

void SliderMenuButton::ShowButtons(bool open) {
    if (auto* b = OpenButton.Get()) b->Object().SetActive(!open);
    if (auto* b = CloseButton.Get()) b->Object().SetActive(open);
}

void SliderMenuButton::Open() {
    // Two slides running together would both write the panel's position each frame. Stopping a
    // closing slide also keeps it from reaching its last line, which would hide the buttons of the
    // menu just opened.
    StopStep(slide_);
    slide_ = StartStep(Slide(InPos, OutPos, initialShadow_, openShadow_, false));
    ShowButtons(true);
    FormsContext::Play(context_.hooks.slideOut);
    if (EnableButtonsOnlyOnOpen && ButtonContainer) ButtonContainer->SetActive(true);
}

void SliderMenuButton::Close() {
    StopStep(slide_);
    slide_ = StartStep(Slide(OutPos, InPos, openShadow_, initialShadow_, EnableButtonsOnlyOnOpen));
    ShowButtons(false);
    FormsContext::Play(context_.hooks.slideIn);
}

platform::TimedStep SliderMenuButton::Slide(Vector2 from, Vector2 to, Vector2 shadowFrom, Vector2 shadowTo,
                                            bool hideContainerAtEnd) {
    double passed = 0;
    // An AnimateTime of zero skips the loop, and with it the division, and goes straight to the
    // end values. With 0.15 and frames of 0.06 s the fractions are 0.4, 0.8 and 1.2; the clamp
    // keeps the last from overshooting.
    while (passed < AnimateTime) {
        passed += GetRuntime().DeltaTime();
        const float a =
            std::clamp(EasingFunction::EaseInOutCubic(0, 1, static_cast<float>(passed / AnimateTime)), 0.0f, 1.0f);
        if (auto* panel = Slider.Get()) panel->SetAnchoredPosition(LerpVector(from, to, a));
        if (auto* shadow = Shadow.Get()) shadow->SetSizeDelta(LerpVector(shadowFrom, shadowTo, a));
        co_await platform::NextFrame();
    }
    // The frame after the slide's time ran out puts both at their end values exactly.
    if (auto* panel = Slider.Get()) panel->SetAnchoredPosition(to);
    if (auto* shadow = Shadow.Get()) shadow->SetSizeDelta(shadowTo);
    if (hideContainerAtEnd && ButtonContainer) ButtonContainer->SetActive(false);
}

void SliderMenuPlayersButton::OnStarted() {
    const auto ownership = context_.hooks.matchPlayerOwnership ? context_.hooks.matchPlayerOwnership(Object())
                                                               : MatchPlayerOwnership::NoPlayer;
    if (ownership == MatchPlayerOwnership::NoPlayer) {
        context_.sliderPlayersButton = this;
        return;
    }
    StartStep(WaitForOwner());
}

platform::TimedStep SliderMenuPlayersButton::WaitForOwner() {
    // The hook is called without a check because OnStarted starts this step only after the hook
    // has given an answer other than NoPlayer.
    auto ownership = context_.hooks.matchPlayerOwnership(Object());
    while (ownership == MatchPlayerOwnership::OwnerNotSet) {
        co_await platform::NextFrame();
        ownership = context_.hooks.matchPlayerOwnership(Object());
    }
    // Any other final answer ends the step unregistered, so SetButtonActive does not act on this
    // instance.
    if (ownership == MatchPlayerOwnership::LocalPlayer) context_.sliderPlayersButton = this;
}

void SliderMenuPlayersButton::SetButtonActive(FormsContext& context, bool active) {
    SliderMenuPlayersButton* instance = context.sliderPlayersButton.Get();
    if (instance == nullptr) return;
    // Switching off also brings back the open button in place of the close button; switching on
    // leaves their visibility alone and only makes the open button interactable.
    if (!active) {
        if (auto* open = instance->OpenPlayerButton.Get()) open->Object().SetActive(true);
        if (auto* close = instance->ClosePlayerButton.Get()) close->SetActive(false);
    }
    // Stands in for the menus' interactable helper until the kit's button issue lands.
    if (auto* open = instance->OpenPlayerButton.Get()) open->SetInteractable(active);
}

}  // namespace scrivora

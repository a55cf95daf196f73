// The two-option switch: paints the chosen half and its shadow, and copies the already localised
// caption.
#include "ui/toggles/TwoOptionToggle.h"

#include "app/audio/MenuSounds.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Shadow.h"

namespace scrivora {

namespace {
void Paint(platform::Image* image, platform::Color color) {
    if (image == nullptr) return;
    image->color = color;
    image->SetVerticesDirty();
}
void SetShadow(platform::Image* image, bool on) {
    if (image == nullptr) return;
    // The shadow is optional; an image without one is left as it is.
    if (auto* shadow = image->Object().GetComponent<platform::Shadow>()) shadow->SetEnabled(on);
}
void SetButton(platform::Button* button, bool on) {
    if (button != nullptr) button->SetEnabled(on);
}
}  // namespace

// One interactable button is enough; with neither set the result is false.
bool TwoOptionToggle::Interactable() const { return (B1 && B1->Interactable()) || (B2 && B2->Interactable()); }

void TwoOptionToggle::SetInteractable(bool on) {
    if (B1) B1->SetInteractable(on);
    if (B2) B2->SetInteractable(on);
}

// Common path for both options. It repaints both halves whatever the previous state was, so it
// also works from None and when the same option is set again.
void TwoOptionToggle::Select(bool first, bool notify) {
    auto* chosen = first ? Opt1BG.Get() : Opt2BG.Get();
    auto* other = first ? Opt2BG.Get() : Opt1BG.Get();
    Paint(chosen, SelectedBG);
    Paint(other, NotSelectedBG);
    SetShadow(chosen, true);
    SetShadow(other, false);
    // The unchosen button is enabled and the chosen one disabled: Select(true, ...) leaves B2
    // clickable and B1 not.
    SetButton(first ? B2.Get() : B1.Get(), true);
    SetButton(first ? B1.Get() : B2.Get(), false);
    State = first ? TwoOptionToggleState::Opt1 : TwoOptionToggleState::Opt2;
    SetReadOnlyText(first ? Opt1Text.Get() : Opt2Text.Get());
    // Comes last so that listeners already see the new State and caption. With notify false the
    // display still changes, but no event is raised.
    if (notify) OnValueChanged();
}

void TwoOptionToggle::SetOpt1(bool notify) { Select(true, notify); }
void TwoOptionToggle::SetOpt2(bool notify) { Select(false, notify); }

// Notifies even if the state is unchanged. None is ignored here; clearing the choice goes through
// DeselectBoth.
void TwoOptionToggle::Set(TwoOptionToggleState state) {
    if (state == TwoOptionToggleState::Opt2) SetOpt2(true);
    else if (state == TwoOptionToggleState::Opt1)
        SetOpt1(true);
}

void TwoOptionToggle::Click1() {
    // Choosing the current option again gives neither sound nor event, unlike a direct SetOpt1
    // call.
    if (State == TwoOptionToggleState::Opt1) return;
    if (kit_->sounds) kit_->sounds->ButtonClickSound();
    SetOpt1(true);
}

void TwoOptionToggle::Click2() {
    if (State == TwoOptionToggleState::Opt2) return;
    if (kit_->sounds) kit_->sounds->ButtonClickSound();
    SetOpt2(true);
}

void TwoOptionToggle::DeselectBoth() {
    // Already being in None ends here, so repeated calls raise OnValueChanged once.
    if (State == TwoOptionToggleState::None) return;
    Paint(Opt1BG.Get(), NotSelectedBG);
    Paint(Opt2BG.Get(), NotSelectedBG);
    SetShadow(Opt1BG.Get(), false);
    SetShadow(Opt2BG.Get(), false);
    // Both buttons are enabled again, since the last Select left the chosen one disabled and it
    // must be selectable from None.
    SetButton(B1.Get(), true);
    SetButton(B2.Get(), true);
    State = TwoOptionToggleState::None;
    if (auto* text = ReadOnlyText.Get()) text->SetText("");
    OnValueChanged();
}

// A null label empties the caption. The text is copied at the time of the call, so a later change
// to the option's label shows only after another call.
void TwoOptionToggle::SetReadOnlyText(const platform::Label* label) {
    // The captions are already in the current language (their own binding keeps them
    // so), so copying the caption's text gives the localised text.
    if (auto* text = ReadOnlyText.Get()) text->SetText(label ? label->Text() : std::string());
}

}  // namespace scrivora

// Builds the slider menu from the client's sounds and match links, and takes a menu still
// on screen down before the forms it points at go.
#include "client/MatchSliderMenuWiring.h"

#include "app/ClientApp.h"
#include "app/audio/MenuSounds.h"
#include "match/playerlist/MatchSliderMenu.h"
#include "match/round/ZoPlayerOwnership.h"
#include "ui/anim/UiSounds.h"
#include "ui/forms/FormsContext.h"
#include "ui/forms/sliders/SliderMenuButton.h"

namespace scrivora {

// The form controls are held on the heap, so their address stays fixed for the menus and switches
// that point at them.
MatchSliderMenuRoot::MatchSliderMenuRoot(ClientApp& app, MatchContext& match, UiSounds& sounds)
    : match_(match), forms_(std::make_unique<FormsContext>()) {
    FormsHooks& hooks = forms_->hooks;
    hooks.buttonClick = [&sounds] { sounds.ButtonClick(); };
    hooks.buttonBack = [&sounds] { sounds.ButtonBack(); };
    hooks.slideIn = [&app] {
        if (const MenuSounds* menu = app.Audio().Menu()) menu->SlideIn();
    };
    hooks.slideOut = [&app] {
        if (const MenuSounds* menu = app.Audio().Menu()) menu->SlideOut();
    };
    hooks.matchPlayerOwnership = ZoPlayerOwnershipOf;
    hooks.toggleTabMenu = [&match] { return ToggleMatchTabMenu(match); };
}

// Defined here because FormsContext is only forward-declared in the header, and unique_ptr needs
// the full type to delete it.
MatchSliderMenuRoot::~MatchSliderMenuRoot() {
    // The handle may give null, and then there is nothing to destroy. Destruction has to be
    // immediate: forms_ is freed as soon as this body ends, so a deferred one would leave the menu
    // with a dangling pointer.
    if (platform::SceneObject* menu = menu_.Get()) platform::SceneObject::DestroyImmediate(menu);
}

std::function<void(bool active)> MatchSliderMenuRoot::PlayersButtonSwitch() {
    // Captures the FormsContext itself, not this object, and is valid for as long as the root owns
    // it.
    return [&forms = *forms_](bool active) { SliderMenuPlayersButton::SetButtonActive(forms, active); };
}

std::function<void(platform::SceneObject& canvas)> MatchSliderMenuRoot::Builder(const TextLookup* texts,
                                                                                const platform::Input& input) {
    // Captures `this`, so the builder must not be called after the root is gone. `texts` is copied
    // as a pointer and its target must last too.
    return [this, &input, texts](platform::SceneObject& canvas) {
        // Remembers the menu built last, which is the one the destructor takes down.
        menu_ = BuildMatchSliderMenu(canvas, Sources(texts, input)).root;
    };
}

MatchSliderMenuSources MatchSliderMenuRoot::Sources(const TextLookup* texts, const platform::Input& input) const {
    MatchSliderMenuSources sources;
    sources.forms = forms_.get();
    sources.input = &input;
    sources.uiTexts = texts;
    // Binds to the match directly, so the callback does not go through this root when the button
    // is pressed.
    sources.toggleLeavePrompt = [&match = match_] { ToggleLocalLeavePrompt(match); };
    return sources;
}

void MatchSliderMenuRoot::ListWiring(WiringGaps& gaps) const {
    // Makes a throwaway source set with null texts just to check its leave callback; no menu is
    // built.
    gaps.Check(forms_->hooks.matchPlayerOwnership, forms_->hooks.toggleTabMenu,
               Sources({}, platform::Input::Main()).toggleLeavePrompt);
}

}  // namespace scrivora

// The modifier section: one modifier, the pixel-art grid size and anonymous voting as pending
// changes.
#include "lobby/settings/GameModifierSettings.h"

#include <stdexcept>

#include "lobby/settings/MatchOptions.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Widget events and settings records meet here, in two directions. SetUpSection subscribes the
// handlers, and each handler plays the click and queues a keyed change that, when run, writes the
// persisted settings and then the record if there is one. SetValues goes the other way and paints
// the widgets through setters that do not notify, so showing a record queues nothing. The lobby
// label below stands apart from this: it gets its modifier through Set and remembers it for
// language changes.
std::string GetPAOptionKey(int granularity) {
    switch (granularity) {
        case 0: return "Coarse";
        case 1: return "Normal";
        case 2: return "Fine";
        case 3: return "VeryFine";
        default: throw std::invalid_argument("no pixel-art grid size " + std::to_string(granularity));
    }
}

void GameModifierSettings::SetUpSection() {
    // The list is emptied first so that a repeated setup does not pile up a second listener for
    // the same toggle.
    toggleListeners_.clear();
    // The handler ignores the bool and asks the toggles again, so it does not matter which of them
    // raised the event.
    for (auto* toggle : {NonToggle.Get(), GravityToggle.Get(), InvisibleToggle.Get(), PixelArtToggle.Get()})
        if (toggle) toggleListeners_.emplace_back(toggle->onValueChanged, [this](bool) { OnToggleChange(); });
    if (auto* anon = AnonymousVoting.Get())
        toggleListeners_.emplace_back(anon->onValueChanged, [this](bool) { OnAnonVoteChanged(); });
    if (auto* slider = PixelArtGranularity.Get()) {
        granularityListener_ = {slider->OnValueChanged, [this](int v) { OnPixelArtGranularityChanged(v); }};
        PopulatePixelArtGranularity();
    }
    ReadyToApplyUpdateOnStartup = true;
}

void GameModifierSettings::PopulatePixelArtGranularity() {
    auto* slider = PixelArtGranularity.Get();
    if (!slider) return;
    const MatchSettingsServices& services = services_;
    // The lambda refers to the services object itself, not to the local name, so it outlives this
    // method but not the services. The values must stay within what GetPAOptionKey accepts: a
    // fifth entry without a case there would throw when its text is looked up.
    slider->SetOptions({0, 1, 2, 3}, [&services](int v) { return services.Text(GetPAOptionKey(v)); });
}

void GameModifierSettings::SetValues(MatchOptions& matchOptions) {
    MatchOptionSegment::SetValues(matchOptions);
    // Must be set before the record is shown, because the other overload reads host_ to decide
    // whether the grid size is editable.
    host_ = matchOptions.LocalUserIsHost();
    const auto spec = matchOptions.GameSpec();
    SetValues(spec.get());
}

void GameModifierSettings::SetValues(const GameSpec* spec) {
    // Without a record the widgets keep what they show.
    if (!spec) return;
    if (auto* slider = PixelArtGranularity.Get()) slider->SetSelectedValueWithoutNotify(spec->PAGranularity, false);
    const GameSpecialMode mode = spec->BrushOptions.StrokeMode;
    if (auto* t = NonToggle.Get()) t->SetIsOnWithoutNotify(mode == GameSpecialMode::Normal);
    if (auto* t = GravityToggle.Get()) t->SetIsOnWithoutNotify(mode == GameSpecialMode::Weight);
    if (auto* t = InvisibleToggle.Get()) t->SetIsOnWithoutNotify(mode == GameSpecialMode::Invisible);
    if (auto* t = PixelArtToggle.Get()) t->SetIsOnWithoutNotify(mode == GameSpecialMode::PixelArt);
    const bool pixelArt = mode == GameSpecialMode::PixelArt;
    // Everyone sees the grid size as available with pixel art, but only the host may edit it: a
    // client gets (true, false), and the gravity modifier gives (false, false) even to the host.
    ShowGridSizeAvailable(pixelArt, pixelArt && host_);
    if (auto* anon = AnonymousVoting.Get()) anon->SetIsOnWithoutNotify(spec->AnonymousVoting);
}

void GameModifierSettings::ShowGridSizeAvailable(bool pixelArt, bool editable) {
    if (auto* available = PixelArtGridSizeAvailable.Get()) available->SetAvailable(pixelArt);
    if (auto* hub = PixelArtGranularityReadOnly.Get()) hub->SetReadOnly(!editable);
}

GameSpecialMode GameModifierSettings::SelectedModifier() const {
    // A later check wins while a group switch has two toggles on.
    GameSpecialMode selected = GameSpecialMode::Normal;
    if (GravityToggle && GravityToggle->IsOn()) selected = GameSpecialMode::Weight;
    if (PixelArtToggle && PixelArtToggle->IsOn()) selected = GameSpecialMode::PixelArt;
    if (InvisibleToggle && InvisibleToggle->IsOn()) selected = GameSpecialMode::Invisible;
    return selected;
}

void GameModifierSettings::OnToggleChange() {
    services_.Click();
    const GameSpecialMode selected = SelectedModifier();
    // The modifier is captured by value, so the queued change keeps the choice made at this click.
    AddMatchSettingChange("modifiers", [selected](MatchOptions& options) {
        options.Settings().PSpecialMode(selected);
        if (auto spec = options.GameSpec()) spec->BrushOptions.StrokeMode = selected;
    });
    const bool pixelArt = selected == GameSpecialMode::PixelArt;
    // The grid size follows the toggles at once, without waiting for the queued change to be
    // applied.
    ShowGridSizeAvailable(pixelArt, pixelArt);
}

void GameModifierSettings::OnPixelArtGranularityChanged(int granularity) {
    services_.Click();
    AddMatchSettingChange("granularity", [granularity](MatchOptions& options) {
        options.Settings().PPAGranularity(granularity);
        // The record holds the size in one byte; the slider offers 0 to 3, so the cast loses
        // nothing.
        if (auto spec = options.GameSpec()) spec->PAGranularity = static_cast<std::uint8_t>(granularity);
    });
}

void GameModifierSettings::OnAnonVoteChanged() {
    services_.Click();
    // Unlike the other two changes, this one reads the toggle when it is applied, not when it is
    // queued, so the section must still exist then. A missing toggle counts as off.
    AddMatchSettingChange("anonVote", [this](MatchOptions& options) {
        const bool on = AnonymousVoting && AnonymousVoting->IsOn();
        options.Settings().PAnonymousVote(on);
        if (auto spec = options.GameSpec()) spec->AnonymousVoting = on;
    });
}

void GameModifierSettings::DisablePixelArtIfNeeded() {
    // SetIsOn notifies, which is how the switch reaches OnToggleChange. Turning pixel art off is
    // left to the toggle group; SelectedModifier reports it for as long as its toggle is on.
    if (PixelArtToggle && PixelArtToggle->IsOn() && NonToggle) NonToggle->SetIsOn(true);
}

// ---- the lobby label

std::string GameModifierLabel::LabelKey(GameSpecialMode modifier) {
    switch (modifier) {
        case GameSpecialMode::Invisible: return "InvisibleLabel";
        case GameSpecialMode::Weight: return "GravityLabel";
        case GameSpecialMode::PixelArt: return "PALabel";
        default: return "NoGameModifierLabel";
    }
}

void GameModifierLabel::OnStarted() {
    if (auto* icon = ModifierImage.Get()) icon->SetActive(false);
    // A language change repeats the last Set. Before the first Set that is Normal, so the label
    // then reads as no modifier.
    if (languageChanged_) languageSubscription_ = {*languageChanged_, [this] { Set(lastModifier_); }};
}

void GameModifierLabel::Set(GameSpecialMode modifier) {
    lastModifier_ = modifier;
    if (auto* label = ModLabel.Get()) label->SetText(UiTextOf(texts_, LabelKey(modifier)));
    // The icon's object is shown only for the modifiers that have a sprite, so Normal hides it
    // along with all three sprites.
    const bool icon = modifier == GameSpecialMode::PixelArt || modifier == GameSpecialMode::Weight ||
                      modifier == GameSpecialMode::Invisible;
    if (auto* image = ModifierImage.Get()) image->SetActive(icon);
    if (auto* s = PixelArtSprite.Get()) s->SetActive(modifier == GameSpecialMode::PixelArt);
    if (auto* s = GravitySprite.Get()) s->SetActive(modifier == GameSpecialMode::Weight);
    if (auto* s = InvisibleSprite.Get()) s->SetActive(modifier == GameSpecialMode::Invisible);
    if (auto* layout = HLG.Get()) {  // switched off and on so its layout is rebuilt
        layout->SetActive(false);
        layout->SetActive(true);
    }
}

}  // namespace scrivora

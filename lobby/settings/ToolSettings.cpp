// The tool section: colour mode and brush as pending changes.
#include "lobby/settings/ToolSettings.h"

#include "lobby/settings/MatchOptions.h"

namespace scrivora {
namespace {

// Carries colour mode and brush between the settings record and the tool controls of desktop and
// phone. A change handler reads its control's current state and passes it to one of the two Record
// functions, whose callback writes the match settings and then the spec, if there is one. Showing
// a record uses setters that raise the same events, so it runs through the same handlers and
// records too. The listeners are wired in SetUpSection(), which first clears the controls' events.
void RecordColorMode(MatchOptionSegment& section, GameColorMode mode) {
    section.AddMatchSettingChange("colorMode", [mode](MatchOptions& options) {
        options.Settings().PColorMode(mode);
        if (auto spec = options.GameSpec()) spec->BrushOptions.ColorMode = mode;
    });
}

void RecordMultiBrush(MatchOptionSegment& section, bool multi) {
    // The flag is captured by value, so the change applies the choice as it was made, whatever the
    // control shows later.
    section.AddMatchSettingChange("brush", [multi](MatchOptions& options) {
        options.Settings().PMultiBrush(multi);
        if (auto spec = options.GameSpec()) spec->BrushOptions.MultipleBrushes = multi;
    });
}

}  // namespace

// ---- desktop

void ToolSettings::SetUpSection() {
    if (auto* d = ColorDropdown.Get()) {
        // Clearing has to come before subscribing, or it would remove the section's own listener;
        // listeners added by others beforehand are dropped.
        d->onValueChanged.Clear();
        colorListener_ = {d->onValueChanged, [this](int) { ChangeColorMode(); }};
    }
    if (auto* d = BrushDropdown.Get()) {
        d->onValueChanged.Clear();
        brushListener_ = {d->onValueChanged, [this](int) { ChangeMultiBrush(); }};
    }
    // A remembered record waits (once) for the localisers to fill the dropdowns.
    ReadyToApplyUpdateOnStartup = LocalisersReady();
}

void ToolSettings::OnUpdate() {
    // If the localisers were not ready at set-up, the first update raises the flag without asking
    // them again. This happens before the base update, which therefore sees the flag in the same
    // pass.
    if (!ReadyToApplyUpdateOnStartup && !waitedForLocalisation_) {
        waitedForLocalisation_ = true;
        ReadyToApplyUpdateOnStartup = true;
    }
    MatchOptionSegment::OnUpdate();
}

bool ToolSettings::LocalisersReady() const {
    for (const LocalizeDropdown* l : {ColorLocalize.Get(), BrushLocalize.Get()})
        if (l && !l->Initialised) return false;
    return true;
}

void ToolSettings::SetValues(MatchOptions& matchOptions) {
    MatchOptionSegment::SetValues(matchOptions);
    const auto spec = matchOptions.GameSpec();
    SetValues(spec.get());
}

void ToolSettings::SetValues(const GameSpec* spec) {
    if (!spec) return;
    // Any mode other than Single selects index 1. If the index changes, the dropdown's event leads
    // to ChangeColorMode().
    if (auto* d = ColorDropdown.Get()) d->SetValue(spec->BrushOptions.ColorMode != GameColorMode::Single ? 1 : 0);
    if (auto* d = BrushDropdown.Get()) d->SetValue(spec->BrushOptions.MultipleBrushes ? 1 : 0);
}

void ToolSettings::ChangeColorMode() {
    services_.Click();
    // Read from the dropdown, not from the event's argument; without a dropdown, index 0 records
    // the single colour.
    const int index = ColorDropdown ? ColorDropdown->Value() : 0;
    // Keeps the localiser's selected index equal to the dropdown's.
    if (auto* l = ColorLocalize.Get()) l->selectedOptionIndex = index;
    RecordColorMode(*this, index != 0 ? GameColorMode::RGB : GameColorMode::Single);
}

void ToolSettings::ChangeMultiBrush() {
    services_.Click();
    const int index = BrushDropdown ? BrushDropdown->Value() : 0;
    if (auto* l = BrushLocalize.Get()) l->selectedOptionIndex = index;
    RecordMultiBrush(*this, index != 0);
}

// ---- phone

void ToolSettings_M::SetUpSection() {
    if (auto* t = ColorOption.Get()) {
        t->OnValueChanged.Clear();
        colorListener_ = {t->OnValueChanged, [this] { ChangeColorMode(); }};
    }
    if (auto* t = BrushOption.Get()) {
        t->OnValueChanged.Clear();
        brushListener_ = {t->OnValueChanged, [this] { ChangeMultiBrush(); }};
    }
    // Ready at once, as the phone's switches have no localisers to wait for.
    ReadyToApplyUpdateOnStartup = true;
}

void ToolSettings_M::SetValues(MatchOptions& matchOptions) {
    MatchOptionSegment::SetValues(matchOptions);
    const auto spec = matchOptions.GameSpec();
    SetValues(spec.get());
}

void ToolSettings_M::SetValues(const GameSpec* spec) {
    if (!spec) return;
    // Either option is chosen by switching it on, so the second being false means calling
    // SetOpt1(true), not SetOpt2(false).
    auto show = [](TwoOptionToggle* t, bool second) {
        if (!t) return;
        if (second) t->SetOpt2(true);
        else
            t->SetOpt1(true);
    };
    show(ColorOption.Get(), spec->BrushOptions.ColorMode != GameColorMode::Single);
    show(BrushOption.Get(), spec->BrushOptions.MultipleBrushes);
}

void ToolSettings_M::ChangeColorMode() {
    services_.Click();
    // A missing switch counts as the first option and records Single.
    const bool first = !ColorOption || ColorOption->State == TwoOptionToggleState::Opt1;
    RecordColorMode(*this, first ? GameColorMode::Single : GameColorMode::RGB);
}

void ToolSettings_M::ChangeMultiBrush() {
    services_.Click();
    // Several brushes need a present switch in state Opt2; otherwise false is recorded.
    RecordMultiBrush(*this, BrushOption && BrushOption->State == TwoOptionToggleState::Opt2);
}

}  // namespace scrivora

#pragma once
// The tool section of the match settings page: the colour mode (one colour or full colour)
// and the brush (one size or several), each a pending change until OK. Desktop uses two
// localised dropdowns, the phone two two-option switches. Showing a record raises the
// controls' change events as the controls do (a dropdown when its index differs, a switch
// always), so the pending changes then hold the record's own values.
#include "app/text/LocalizeDropdown.h"
#include "lobby/settings/MatchOptionSegment.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Dropdown.h"
#include "ui/toggles/TwoOptionToggle.h"

namespace scrivora {

struct MatchSettingsServices;

class ToolSettings final : public MatchOptionSegment {
public:
    explicit ToolSettings(const MatchSettingsServices& services) : services_(services) {}

    platform::Handle<platform::Dropdown> ColorDropdown, BrushDropdown;
    // The dropdowns' localisers (on the same objects); optional.
    platform::Handle<LocalizeDropdown> ColorLocalize, BrushLocalize;

    using MatchOptionSegment::SetValues;
    void SetValues(MatchOptions& matchOptions) override;
    void SetValues(const GameSpec* spec) override;
    void ChangeColorMode();
    void ChangeMultiBrush();

protected:
    void SetUpSection() override;
    void OnUpdate() override;

private:
    bool LocalisersReady() const;

    const MatchSettingsServices& services_;
    bool waitedForLocalisation_ = false;
    platform::Event<int>::Scoped colorListener_, brushListener_;
};

class ToolSettings_M final : public MatchOptionSegment {
public:
    explicit ToolSettings_M(const MatchSettingsServices& services) : services_(services) {}

    platform::Handle<TwoOptionToggle> ColorOption, BrushOption;

    using MatchOptionSegment::SetValues;
    void SetValues(MatchOptions& matchOptions) override;
    void SetValues(const GameSpec* spec) override;
    void ChangeColorMode();
    void ChangeMultiBrush();

protected:
    void SetUpSection() override;

private:
    const MatchSettingsServices& services_;
    platform::Event<>::Scoped colorListener_, brushListener_;
};

}  // namespace scrivora

#pragma once
// One section of the match settings page. Its controls only record pending named changes;
// OK runs them in the order of each name's latest change (a re-recorded name moves to the
// end), Cancel drops them. Nothing is undone at Cancel because nothing was applied.
// A record shown while the section is hidden is kept and shown once the section is set up.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/ReversibleSettings.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class MatchOptions;

class MatchOptionSegment : public platform::Component {
public:
    using SettingsChange = std::function<void(MatchOptions&)>;

    bool ApplyUpdateAfterSetup = false;
    std::optional<GameSpec> ToApplyAfterSetup;
    // Set by the concrete section once its controls are wired and filled.
    bool ReadyToApplyUpdateOnStartup = false;

    void AddMatchSettingChange(const std::string& type, SettingsChange settingsChange);
    void CleanTypeOfMatchSettingChange(const std::string& type);
    // Runs every pending change once, in list order, then empties the list.
    void Apply(MatchOptions& matchOptions);
    virtual void Discard();
    // Remembers the record while the section is hidden; overrides then fill their controls.
    virtual void SetValues(MatchOptions& matchOptions);
    // Fills the controls from a record; nothing for a missing one.
    virtual void SetValues(const GameSpec* spec) = 0;

    // The names of the pending changes in the order they will run.
    std::vector<std::string> PendingChanges() const;

protected:
    // The concrete section wires its handlers here and sets ReadyToApplyUpdateOnStartup.
    virtual void SetUpSection() { ReadyToApplyUpdateOnStartup = true; }
    void OnStarted() override { SetUpSection(); }
    void OnUpdate() override;

private:
    ReversibleSettings<MatchOptions*> reversibleSettings_;
    std::vector<std::string> pendingNames_;
};

}  // namespace scrivora

// Records a section's pending named changes and applies them in the order of each name's latest
// change.
#include "lobby/settings/MatchOptionSegment.h"

#include <algorithm>

#include "lobby/settings/MatchOptions.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// The callbacks sit in reversibleSettings_ and their order in pendingNames_, so a method that
// edits one edits the other too. Recording a name first removes its earlier entry: A, B, A leaves
// B, A. A record that arrives while the section is inactive is cloned, and OnUpdate replays it
// once both setup flags are set.
void MatchOptionSegment::AddMatchSettingChange(const std::string& type, SettingsChange settingsChange) {
    CleanTypeOfMatchSettingChange(type);
    reversibleSettings_.AddApply(
        type, [change = std::move(settingsChange)](MatchOptions* const& options) { change(*options); }, false);
    pendingNames_.push_back(type);
}

void MatchOptionSegment::CleanTypeOfMatchSettingChange(const std::string& type) {
    reversibleSettings_.Clean(type);
    std::erase(pendingNames_, type);
}

void MatchOptionSegment::Apply(MatchOptions& matchOptions) {
    pendingNames_.clear();
    reversibleSettings_.ApplyOnce(&matchOptions);
}

void MatchOptionSegment::Discard() {
    pendingNames_.clear();
    reversibleSettings_.Discard();
}

void MatchOptionSegment::SetValues(MatchOptions& matchOptions) {
    if (Object().ActiveInHierarchy()) return;
    auto spec = matchOptions.GameSpec();
    if (!spec) return;
    ApplyUpdateAfterSetup = true;
    ToApplyAfterSetup = spec->Clone();
}

std::vector<std::string> MatchOptionSegment::PendingChanges() const { return pendingNames_; }

void MatchOptionSegment::OnUpdate() {
    if (!ApplyUpdateAfterSetup || !ReadyToApplyUpdateOnStartup) return;
    // The flag drops before the controls are filled, so one stored record is replayed once and not
    // on every later frame.
    ApplyUpdateAfterSetup = false;
    if (ToApplyAfterSetup) SetValues(&*ToApplyAfterSetup);
}

}  // namespace scrivora

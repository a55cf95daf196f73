// Shows and places the settings page's boxes for a mode.
#include "lobby/settings/SettingsDialogueGameModeAdjust.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

void SettingsDialogueGameModeAdjust::Apply(GameMode mode) {
    if (!initialised_) {
        for (const auto& entry : Config) boxConfigs_[entry.Mode] = entry.BoxConfigs;  // a later entry wins
        initialised_ = true;
    }
    const auto it = boxConfigs_.find(mode);
    if (it == boxConfigs_.end()) return;
    for (const SettingsBoxConfig& box : it->second) {
        auto* target = box.Target.Get();
        if (!target) continue;
        target->Object().SetActive(box.Active);
        if (box.Active && box.ApplyPosition) target->SetAnchoredPosition(box.Position);
        if (box.Action) box.Action();
    }
}

}  // namespace scrivora

#pragma once
// A set of toggles of which at most one is on; unless switching off is allowed, one stays
// on once any is. Toggles join with Toggle::SetGroup.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Toggle.h"

namespace scrivora::platform {

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle off (notifying them when `notify`).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace scrivora::platform

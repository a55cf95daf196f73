#pragma once
// An on/off control, optionally in a ToggleGroup where at most one is on (and, unless
// the group allows switching off, exactly one once any is). The checkmark graphic is
// enabled while on.
#include "platform/runtime/Event.h"
#include "platform/ui/Selectable.h"

namespace scrivora::platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace scrivora::platform

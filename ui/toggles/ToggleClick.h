#pragma once
// An on/off button: shows its targets while on and tells the toggle effects on its object.
// A user click closer than DebounceMS to the last accepted one is ignored. Toggles that
// share an OnlyOneToggleClickManager are exclusive: one turned on turns the others off.
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "ui/helpers/Debounce.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class OnlyOneToggleClickManager;

class TCEffect : public platform::Component {
public:
    virtual void Toggle(bool active) = 0;
};

class ToggleClick : public platform::Component {
public:
    explicit ToggleClick(const UiKitContext& kit) : kit_(&kit) {}

    platform::Handle<OnlyOneToggleClickManager> Manager;
    int DebounceMS = 100;
    std::vector<platform::Handle<platform::SceneObject>> Target;
    bool Toggled = false;

    virtual void Toggle();  // a user click
    virtual void ForceToggleOn();
    virtual void UnToggle();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Apply();
    const UiKitContext* kit_;
    std::vector<platform::Handle<TCEffect>> effects_;
    std::unique_ptr<Debounce> debouncer_;
};

class OnlyOneToggleClickManager final : public platform::Component {
public:
    void Register(ToggleClick& toggle) { toggles_.emplace_back(&toggle); }
    void Unregister(const ToggleClick& toggle);
    // UnToggle on every other registered toggle, off ones included.
    void ChildHasToggleOn(const ToggleClick& sender);
    std::size_t Count() const { return toggles_.size(); }

private:
    std::vector<platform::Handle<ToggleClick>> toggles_;
};

}  // namespace scrivora

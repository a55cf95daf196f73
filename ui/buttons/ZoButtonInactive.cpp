// The inactive look of a button: desaturated colours and a canvas-group fade that is recreated if
// it was removed.
#include "ui/buttons/ZoButtonInactive.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/ColorPicker.h"
#include "ui/hover/OnHover.h"

namespace scrivora {

using platform::Color;

// Gives a button an inactive look and takes it back. Initialise samples the current colours,
// computes their desaturated counterparts and prepares disabled canvas groups; SetInteractable
// then swaps between the two stored sets and toggles the groups. A filled button_ marks Initialise
// as done, so FindButton must not run ahead of it. One variant paints the button's own graphic
// plus extras, the other a list of targets with settings for each.
Color Desaturate(Color color, float saturation) {
    auto hsl = platform::ColorToHsl(color);
    // Pure red has lightness 0.5, so a saturation of 0 turns it into the mid grey 0.5, 0.5, 0.5.
    hsl.s = saturation;
    return platform::HslToColor(hsl, 1.0f);
}

platform::Button* ZoButtonInactive_Abstract::FindButton() {
    if (!button_) button_ = Object().GetComponent<platform::Button>();
    return button_.Get();
}

platform::SubscriptionId ZoButtonInactive_Abstract::AddClickListener(std::function<void()> action) {
    // Must come before FindButton: that call fills button_, and a later Initialise would then
    // return early with no colours sampled.
    Initialise();
    auto* button = FindButton();
    // Without a button the action is dropped and the id is 0.
    return button ? button->onClick.Subscribe(std::move(action)) : 0;
}

void ZoButtonInactive_Abstract::SetActive() {
    SetInteractable(true);
    // Has to follow SetInteractable, which may itself create a group through EnsureGroup.
    DestroyCanvasGroups();
}

void ZoButtonInactive_Abstract::SetInActive() {
    state_ = {};
    button_.Reset();
    SetInteractable(false);
}

namespace {
void ResetHovers(const std::vector<platform::Handle<OnHover>>& hovers, bool enable) {
    for (auto& handle : hovers) {
        if (auto* hover = handle.Get()) {
            hover->ResetAsExit();
            hover->SetEnabled(enable);
        }
    }
}
void Paint(platform::Graphic* graphic, Color color) {
    if (graphic == nullptr) return;
    graphic->color = color;
    graphic->SetVerticesDirty();
}
}  // namespace

void ZoButtonInactive::Initialise() {
    if (button_) return;
    origDesat_.clear();
    targetDesat_.clear();
    for (auto& handle : AdditionalDesatTargets) {
        // An empty handle still stores a default colour, so index i means the same target in all
        // three lists.
        const Color c = handle ? handle->color : Color{};
        origDesat_.push_back(c);
        targetDesat_.push_back(Desaturate(c, Saturation));
    }
    if (auto* button = FindButton(); button && button->targetGraphic) origColor_ = button->targetGraphic->color;
    EnsureGroup();
    target_ = Desaturate(origColor_, Saturation);
    hovers_.clear();
    for (auto* hover : Object().GetComponents<OnHover>()) hovers_.emplace_back(hover);
}

platform::CanvasGroup& ZoButtonInactive::EnsureGroup() {
    // Re-created when "Restore" removed it, so a later switch still fades the button.
    if (!group_) {
        auto* group = Object().GetComponent<platform::CanvasGroup>();
        if (group == nullptr) group = Object().AddComponent<platform::CanvasGroup>();
        group->alpha = Transparency;
        // The alpha is set once here and the group stays disabled; SetInteractable fades the
        // button by enabling it.
        group->SetEnabled(false);
        group_ = group;
    }
    return *group_;
}

void ZoButtonInactive::SetInteractable(bool v) {
    if (state_ == v) return;
    // Stored before the work starts, so an event listener that asks for the same value again
    // returns at once instead of recursing.
    state_.Set(v);
    Initialise();
    auto* button = FindButton();
    platform::Graphic* own = nullptr;
    if (button != nullptr) {
        button->SetInteractable(v);
        own = button->targetGraphic.Get();
        Paint(own, v ? origColor_ : target_);
    }
    ResetHovers(hovers_, v);
    // The second bound skips targets appended after Initialise, for which no colours were stored.
    for (std::size_t i = 0; i < AdditionalDesatTargets.size() && i < origDesat_.size(); ++i) {
        auto* graphic = AdditionalDesatTargets[i].Get();
        // The button's own graphic may also be listed as an extra; it keeps the colour painted
        // above.
        if (graphic == own) continue;
        Paint(graphic, v ? origDesat_[i] : targetDesat_[i]);
    }
    for (auto& object : AdditionalDeactivateTargets)
        if (auto* o = object.Get()) o->SetActive(v);
    // The events come last, so their listeners find colours, hovers and groups already switched.
    EnsureGroup().SetEnabled(!v);
    (v ? AdditionalOnActivateEvents : AdditionalOnDeactivateEvents)();
}

void ZoButtonInactive::DestroyCanvasGroups() {
    if (auto* group = group_.Get()) platform::Component::DestroyImmediate(group);
    group_.Reset();
}

void ZoButtonInactive_MultiTarget::Initialise() {
    if (button_) return;
    orig_.clear();
    target_.clear();
    // Drops only the handles. EnsureGroup finds a canvas group still on the target's object and
    // reuses it.
    groups_.assign(DesatTargets.size(), {});
    for (std::size_t i = 0; i < DesatTargets.size(); ++i) {
        const Color c = DesatTargets[i] ? DesatTargets[i]->color : Color{};
        orig_.push_back(c);
        target_.push_back(Desaturate(c, i < Saturation.size() ? Saturation[i] : 0.0f));
        EnsureGroup(i);
    }
    FindButton();
    hovers_.clear();
    for (auto* hover : Object().GetComponents<OnHover>()) hovers_.emplace_back(hover);
}

platform::CanvasGroup* ZoButtonInactive_MultiTarget::EnsureGroup(std::size_t i) {
    if (i >= groups_.size()) groups_.resize(DesatTargets.size());
    if (!groups_[i]) {
        auto* graphic = DesatTargets[i].Get();
        // An empty target has no object to carry a group, so callers must expect null.
        if (graphic == nullptr) return nullptr;
        auto& object = graphic->Object();
        auto* group = object.GetComponent<platform::CanvasGroup>();
        if (group == nullptr) group = object.AddComponent<platform::CanvasGroup>();
        group->alpha = i < Transparency.size() ? Transparency[i] : 0.5f;
        group->SetEnabled(false);
        groups_[i] = group;
    }
    return groups_[i].Get();
}

void ZoButtonInactive_MultiTarget::SetInteractable(bool v) {
    if (state_ == v) return;
    state_.Set(v);
    Initialise();
    if (auto* button = FindButton()) button->SetInteractable(v);
    ResetHovers(hovers_, v);
    for (std::size_t i = 0; i < DesatTargets.size() && i < orig_.size(); ++i) {
        Paint(DesatTargets[i].Get(), v ? orig_[i] : target_[i]);
        if (auto* group = EnsureGroup(i)) group->SetEnabled(!v);
    }
}

void ZoButtonInactive_MultiTarget::DestroyCanvasGroups() {
    for (auto& handle : groups_)
        if (auto* group = handle.Get()) platform::Component::DestroyImmediate(group);
    // Keeps the number of slots while emptying them, so EnsureGroup can refill each one by index
    // on a later switch.
    groups_.assign(groups_.size(), {});
}

bool ZoButtonHelper::SetZoInteractable(platform::Button& button, bool interactable) {
    // Looking up the base type finds either variant. The result is true even if the button was
    // already in the requested state.
    auto* inactive = button.Object().GetComponent<ZoButtonInactive_Abstract>();
    if (inactive == nullptr) {
        LogHelper::Warn("SetZoInteractable: '" + button.Object().Name() + "' has no inactive look");
        return false;
    }
    inactive->SetInteractable(interactable);
    return true;
}

}  // namespace scrivora

// Collects an option page's read-only behaviours once and switches them together, leaving nested
// hubs to themselves.
#include "ui/forms/readonly/ReadOnlyHub.h"

namespace scrivora {

using platform::SceneObject;

namespace {

// The nearest hub in the object or its ancestors, inactive ones included.
const ReadOnlyHub* NearestHub(const SceneObject& object) { return object.GetComponentInParent<ReadOnlyHub>(true); }

}  // namespace

void ReadOnlyHub::Initialise() {
    if (initialised_) return;
    children_.clear();
    for (ReadOnlyBehaviour* behaviour : Object().GetComponentsInChildren<ReadOnlyBehaviour>(true)) {
        auto* link = dynamic_cast<ReadOnlyOverrideChildHub*>(behaviour);
        // A nested area's link to its own hub must not be driven by that hub.
        if (link != nullptr && link->TargetReadOnlyHub.Get() == this) continue;
        if (link != nullptr || NearestHub(behaviour->Object()) == this) children_.emplace_back(behaviour);
    }
    initialised_ = true;
}

void ReadOnlyHub::SetReadOnly(bool readOnly) {
    Initialise();
    lastReadonlySetting_ = readOnly;
    SetRawReadonly(readOnly);
}

void ReadOnlyHub::ReApply() {
    Initialise();
    SetRawReadonly(lastReadonlySetting_);
}

void ReadOnlyHub::SetRawReadonly(bool readOnly) {
    for (const auto& child : children_) {
        if (auto* behaviour = child.Get()) behaviour->SetReadOnly(readOnly);
    }
    for (const auto& object : DeactivateWhenReadonlyGO) {
        if (auto* o = object.Get()) o->SetActive(!readOnly);
    }
    for (const auto& component : DisableWhenReadonlyBehaviour) {
        if (auto* c = component.Get()) c->SetEnabled(!readOnly);
    }
}

void ReadOnlyOverrideChildHub::SetReadOnly(bool readOnly) {
    ReadOnlyHub* target = TargetReadOnlyHub.Get();
    if (target == nullptr) return;
    target->Initialise();
    target->SetRawReadonly(readOnly ? true : target->LastReadonlySetting());
}

}  // namespace scrivora

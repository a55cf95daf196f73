#pragma once
// The root of an option page that everybody sees but only some may edit. The hub
// collects the read-only behaviours of its area once (those of nested hubs are left to
// them) and passes its flag to each, then switches its listed objects and components.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "ui/forms/readonly/ReadOnlyBehaviour.h"

namespace scrivora {

class ReadOnlyHub : public platform::Component {
public:
    std::vector<platform::Handle<platform::SceneObject>> DeactivateWhenReadonlyGO;
    std::vector<platform::Handle<platform::Component>> DisableWhenReadonlyBehaviour;

    void SetReadOnly(bool readOnly);
    // Applies the stored flag again (collecting first when needed).
    void ReApply();
    // The one-time collection of the area's behaviours; a second call does nothing.
    void Initialise();
    // Applies a flag without storing it (the link from an outer hub uses it).
    void SetRawReadonly(bool readOnly);

    bool Initialised() const { return initialised_; }
    bool LastReadonlySetting() const { return lastReadonlySetting_; }
    const std::vector<platform::Handle<ReadOnlyBehaviour>>& ReadOnlyChildren() const { return children_; }

private:
    std::vector<platform::Handle<ReadOnlyBehaviour>> children_;
    bool initialised_ = false;
    bool lastReadonlySetting_ = false;
};

// Ties a nested hub to the outer one it sits under: while the outer area is read-only
// the nested one is too; when the outer one becomes editable the nested area returns to
// whatever its own owner last set.
class ReadOnlyOverrideChildHub final : public ReadOnlyBehaviour {
public:
    platform::Handle<ReadOnlyHub> TargetReadOnlyHub;
    void SetReadOnly(bool readOnly) override;
};

}  // namespace scrivora

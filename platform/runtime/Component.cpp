// The component lifecycle: enable and disable reconciled with the object's activity, hooks that may
// destroy their own object, and steps stopped on destroy.
#include "platform/runtime/Component.h"

#include <algorithm>
#include <string>

#include "platform/runtime/HookGuard.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

using runtime_detail::RunGuarded;

// Destruction always goes through the destroy hooks, which stop the steps; this is a last
// guard so that no step can resume into a freed component.
Component::~Component() { StopAllSteps(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ != nullptr && object_->ActiveInHierarchy() && !IsBeingDestroyed();
}

void Component::NoteUnusedHook() { runtime_->hookWasUnused_ = true; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ != nullptr) Reconcile();
}

// A hook may destroy this component (DestroyImmediate of its object), so after each
// hook `self` tells whether `this` is still there.
void Component::Reconcile() {
    if (IsBeingDestroyed() || object_ == nullptr) return;
    Handle<Component> self(this);
    if (!created_ && object_->ActiveInHierarchy()) {
        created_ = true;
        RunGuarded("OnCreated of '" + object_->Name() + "'", [this] { OnCreated(); });
        if (!self || IsBeingDestroyed()) return;
    }
    const bool shouldBeLive = created_ && enabled_ && object_->ActiveInHierarchy();
    if (shouldBeLive && !live_) {
        live_ = true;
        runtime_->AddLive(*this);
        if (!started_) runtime_->QueueStart(*this);
        RunGuarded("OnEnabled of '" + object_->Name() + "'", [this] { OnEnabled(); });
    } else if (!shouldBeLive && live_) {
        live_ = false;
        runtime_->RemoveLive(*this);
        RunGuarded("OnDisabled of '" + object_->Name() + "'", [this] { OnDisabled(); });
        if (self) StopAllSteps();
    }
}

void Component::RunDestroyHooks() {
    if (IsBeingDestroyed()) return;
    MarkBeingDestroyed();
    if (PlacesObject()) SceneObject::NoteStructureChange();
    Handle<Component> self(this);
    if (live_) {
        live_ = false;
        runtime_->RemoveLive(*this);
        RunGuarded("OnDisabled of '" + object_->Name() + "'", [this] { OnDisabled(); });
        if (!self) return;
    }
    StopAllSteps();
    if (created_) RunGuarded("OnDestroyed of '" + object_->Name() + "'", [this] { OnDestroyed(); });
    if (self) StopAllSteps();
}

StepHandle Component::StartStep(TimedStep step) {
    if (!IsActiveAndEnabled()) {
        RuntimeLog::Warn("A timed step cannot start on '" + (object_ ? object_->Name() : std::string()) +
                         "': the component is disabled or its object inactive");
        return {};
    }
    if (steps_.size() >= 16 && steps_.size() == steps_.capacity()) {
        std::erase_if(steps_, [](const std::weak_ptr<StepRecord>& w) {
            auto r = w.lock();
            return !r || !r->IsAlive();
        });
    }
    auto record = runtime_->Steps().Start(std::move(step), this);
    if (!record) return {};
    if (record->IsAlive()) steps_.push_back(record);
    return StepHandle(record);
}

void Component::StopStep(const StepHandle& step) {
    if (step.Owner() != this) return;
    StepHandle copy = step;
    copy.Stop();
}

void Component::StopAllSteps() {
    auto steps = std::move(steps_);
    steps_.clear();
    for (auto& weak : steps) {
        if (auto r = weak.lock(); r && r->IsAlive()) r->scheduler->Stop(*r);
    }
}

void Component::Destroy(Component* component) {
    if (component == nullptr || component->IsBeingDestroyed() || component->runtime_ == nullptr) return;
    component->runtime_->QueueDestroy(nullptr, component, 0.0);
}

void Component::DestroyImmediate(Component* component) {
    if (component == nullptr || component->IsBeingDestroyed() || component->object_ == nullptr) return;
    Handle<SceneObject> object(component->object_);
    Handle<Component> self(component);
    component->RunDestroyHooks();
    // A destroy hook may have destroyed the whole object, and this component with it.
    if (!object || !self) return;
    auto& list = object->components_;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned->EndLife();
}

}  // namespace scrivora::platform

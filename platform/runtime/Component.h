#pragma once
// A behaviour attached to a SceneObject. Subclasses override the lifecycle hooks:
//
//   OnCreated    once, when the object is first active in the hierarchy (at AddComponent
//                if it already is)
//   OnEnabled    each time the component becomes enabled and its object active
//   OnStarted    once, before the component's first OnUpdate (at the next frame's start)
//   OnFixedUpdate / OnUpdate / OnLateUpdate / OnEndOfFrame   per frame while enabled
//   OnDisabled   each time it stops being enabled-and-active (also before destruction)
//   OnDestroyed  once, when destroyed (only if OnCreated ran)
//
// The frame hooks' own bodies only tell the runtime that a component does not use them,
// so idle components cost nothing per frame: an override must not call the base
// Component::OnUpdate (and the like).
//
// A component owns its timed steps: StartStep runs the first segment at once; every step
// of the component stops when it is disabled or destroyed. An exception thrown by a
// hook is caught and logged by the frame loop. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/RuntimeObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora::platform {

class Runtime;
class SceneObject;

class Component : public RuntimeObject {
public:
    Component() = default;
    virtual ~Component();

    SceneObject& Object() const { return *object_; }
    Runtime& GetRuntime() const { return *runtime_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    // Starts a timed step owned by this component. An inactive or disabled component
    // cannot run steps: the step is discarded with a warning and the handle is empty.
    StepHandle StartStep(TimedStep step);
    // Stops a step of this component (a step of another component is left alone).
    void StopStep(const StepHandle& step);
    void StopAllSteps();

    // Destroys this component at the end of the frame / now.
    static void Destroy(Component* component);
    static void DestroyImmediate(Component* component);

    Handle<Component> GetHandle() { return Handle<Component>(this); }

    // True for the components that place their object in the world (the transforms):
    // adding or destroying one counts as a change of SceneObject::StructureVersion.
    virtual bool PlacesObject() const { return false; }

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnFixedUpdate() { NoteUnusedHook(); }
    virtual void OnUpdate() { NoteUnusedHook(); }
    virtual void OnLateUpdate() { NoteUnusedHook(); }
    virtual void OnEndOfFrame() { NoteUnusedHook(); }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class Runtime;

    void NoteUnusedHook();

    // Brings the hooks up to date with the enabled flag and the object's activity.
    void Reconcile();
    // Disable, stop steps and run OnDestroyed; the owner frees the component afterwards.
    void RunDestroyHooks();

    SceneObject* object_ = nullptr;
    // The exact type the component was created as (AddComponent), for the final-type fast path.
    const void* exactType_ = nullptr;
    std::vector<std::weak_ptr<StepRecord>> steps_;
    Runtime* runtime_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // OnCreated ran
    bool live_ = false;     // OnEnabled ran and OnDisabled has not since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    std::uint8_t unusedHooks_ = 0;                    // frame hooks found not overridden (bit per hook)
    std::ptrdiff_t hookSlots_[4] = {-1, -1, -1, -1};  // index in the runtime's list per frame hook
};

}  // namespace scrivora::platform

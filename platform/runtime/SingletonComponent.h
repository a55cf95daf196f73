#pragma once
// The static `Instance` pattern for components:
//
//   class MusicPlayer : public SingletonComponent<MusicPlayer> { ... };
//   if (auto* music = MusicPlayer::Instance()) music->...;
//
// The first instance to be created claims Instance(). A second one (say, the copy in a
// scene loaded again) destroys its own scene object at the end of the frame and stays
// disabled meanwhile, so its hooks do not run. With SingletonPolicy::ReplaceWithLast the
// newest instance takes over instead and the older object is destroyed. Instance() turns
// nullptr when the instance is destroyed. Subclasses put their set-up in
// OnInstanceCreated (OnCreated is taken by the claim).
//
// "The" instance is per runtime, so clients that each run their own runtime have their
// own: Instance() is that of Runtime::Current() (the runtime running a frame on this
// thread, else the one made last). Main thread of that runtime only.
#include <map>
#include <mutex>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

enum class SingletonPolicy { KeepFirst, ReplaceWithLast };

template <typename T, SingletonPolicy Policy = SingletonPolicy::KeepFirst>
class SingletonComponent : public Component {
public:
    static T* Instance() {
        Runtime* runtime = Runtime::Current();
        return runtime ? Slot(*runtime).Get() : nullptr;
    }

protected:
    virtual void OnInstanceCreated() {}

    void OnCreated() final {
        T* self = static_cast<T*>(this);
        Handle<T>& slot = Slot(GetRuntime());
        T* existing = slot.Get();
        if (existing != nullptr && existing != self && !existing->IsBeingDestroyed()) {
            if constexpr (Policy == SingletonPolicy::KeepFirst) {
                SetEnabled(false);
                SceneObject::Destroy(&Object());
                return;
            } else {
                SceneObject::Destroy(&existing->Object());
            }
        }
        slot = Handle<T>(self);
        OnInstanceCreated();
    }

private:
    // Per runtime; an entry of a runtime that is gone holds only an empty handle.
    // Runtimes on other threads add theirs meanwhile: a node of the map stays where it is.
    static Handle<T>& Slot(const Runtime& runtime) {
        static std::mutex mutex;
        static std::map<const Runtime*, Handle<T>> slots;
        std::lock_guard lock(mutex);
        return slots[&runtime];
    }
};

}  // namespace scrivora::platform

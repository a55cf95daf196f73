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
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

enum class SingletonPolicy { KeepFirst, ReplaceWithLast };

template <typename T, SingletonPolicy Policy = SingletonPolicy::KeepFirst>
class SingletonComponent : public Component {
public:
    static T* Instance() { return Slot().Get(); }

protected:
    virtual void OnInstanceCreated() {}

    void OnCreated() final {
        T* self = static_cast<T*>(this);
        T* existing = Slot().Get();
        if (existing != nullptr && existing != self && !existing->IsBeingDestroyed()) {
            if constexpr (Policy == SingletonPolicy::KeepFirst) {
                SetEnabled(false);
                SceneObject::Destroy(&Object());
                return;
            } else {
                SceneObject::Destroy(&existing->Object());
            }
        }
        Slot() = Handle<T>(self);
        OnInstanceCreated();
    }

private:
    static Handle<T>& Slot() {
        static Handle<T> slot;
        return slot;
    }
};

}  // namespace scrivora::platform

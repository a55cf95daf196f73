#pragma once
// The scene's published stage piece of one client (the Parts' static `Instance`): the
// piece created last in a runtime publishes itself, and Instance() is a weak handle, so a
// destroyed piece reads as none and callers skip it. Per runtime, like every other
// client-wide instance. Main thread only.
#include <map>
#include <mutex>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

template <typename T>
class StagePublished {
public:
    static T* Get() {
        platform::Runtime* runtime = platform::Runtime::Current();
        if (runtime == nullptr) return nullptr;
        std::lock_guard lock(Mutex());
        auto found = Slots().find(runtime);
        return found == Slots().end() ? nullptr : found->second.Get();
    }
    static void Publish(platform::Runtime& runtime, T* piece) {
        std::lock_guard lock(Mutex());
        Slots()[&runtime] = platform::Handle<T>(piece);
    }
    // Clears the slot only while it still names `piece`.
    static void Withdraw(platform::Runtime& runtime, const T* piece) {
        std::lock_guard lock(Mutex());
        auto found = Slots().find(&runtime);
        if (found != Slots().end() && found->second.Get() == piece) Slots().erase(found);
    }

private:
    // Runtimes on several threads publish into the one table at once.
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<const platform::Runtime*, platform::Handle<T>>& Slots() {
        static std::map<const platform::Runtime*, platform::Handle<T>> slots;
        return slots;
    }
};

}  // namespace scrivora

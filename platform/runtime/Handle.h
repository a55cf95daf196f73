#pragma once
// A weak reference to a scene object or component. Get() yields nullptr once the target
// is destroyed, so a component can keep references across frames safely:
//   Handle<Button> button = ...;  if (auto* b = button.Get()) b->...;
// Copying is cheap (one weak count); a handle never keeps its target alive.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/runtime/RuntimeObject.h"

namespace scrivora::platform {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target != nullptr) {
            life_ = static_cast<const RuntimeObject*>(target)->LifeToken();
            target_ = target;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the handle was set and its target has been destroyed since.
    bool IsDestroyed() const { return target_ != nullptr && life_.expired(); }
    void Reset() {
        life_.reset();
        target_ = nullptr;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::weak_ptr<const void> life_;
    T* target_ = nullptr;
};

// Handle<Derived> from a base pointer when the target is of that type, else empty.
template <typename T, typename U>
Handle<T> HandleCast(U* target) {
    return Handle<T>(dynamic_cast<T*>(target));
}

}  // namespace scrivora::platform

#pragma once
// This client's Escape handling: the callbacks registered for the Escape key (the
// key-event distributor calls them all on a press), the enabled PerformOnESC instances
// and the set of components that block the drawing shortcuts. One per client, kept in
// its UiKitContext.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

class PerformOnESC;

class EscapeKeys {
public:
    using Callback = scrivora::Callback<void()>;

    // Registers `callback` for `owner` (one per owner; a second replaces the first).
    void Add(const void* owner, Callback callback);
    void Remove(const void* owner);
    // An Escape press: every callback registered at the start of the press runs once, in
    // registration order, unless it was removed by an earlier one in the same press.
    void Press();
    std::size_t Count() const { return callbacks_.size(); }

    // The enabled PerformOnESC instances.
    std::vector<const PerformOnESC*> activeEsc;

    // The drawing shortcuts are blocked while this set is not empty.
    void AddBlocker(const void* component);
    void RemoveBlocker(const void* component);
    bool IsOneOpen() const { return !blockers_.empty(); }

private:
    struct Entry {
        const void* owner;
        Callback callback;
        unsigned long serial;
    };
    std::vector<Entry> callbacks_;
    unsigned long nextSerial_ = 0;
    std::vector<const void*> blockers_;
};

}  // namespace scrivora

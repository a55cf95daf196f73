#pragma once
// Callbacks on raw keys and on shortcuts, fired by key triggers: a trigger watches one
// key and fires on the frame it is pressed (the input model's press edge), once per
// frame, while enabled. Raw-key triggers are made on the first listener of a key and
// disabled while it has none; an action's shortcut triggers are rebuilt whenever its
// binding changes (its key, and Enter and NumpadEnter for each other).
//
// Dispatch runs over a snapshot of the callbacks, so a callback may unsubscribe itself or
// others; a callback removed during the dispatch is not called after its removal (its
// owner may be gone). One listener holds one callback per key and per action.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/KeyboardShortcuts.h"
#include "menus/keyboard/ComplexInput.h"
#include "platform/runtime/Callback.h"
#include "platform/ui/Input.h"

namespace scrivora {

class KeyEventDistributor {
public:
    using Callback = scrivora::Callback<void()>;
    // Whether a shortcut trigger's firing counts (the binding's modifiers, a more specific
    // binding on the same key).
    using ShortcutGate = scrivora::Callback<bool(ShortcutType)>;

    explicit KeyEventDistributor(ShortcutGate gate) : gate_(std::move(gate)) {}

    void AddListener(const void* listener, platform::KeyCode key, Callback callback, bool registerAlternative);
    void RemoveListener(const void* listener, platform::KeyCode key, bool unregisterAlternative);
    void AddListener(const void* listener, ShortcutType action, Callback callback, bool registerAlternative);
    void RemoveListener(const void* listener, ShortcutType action, bool unregisterAlternative);

    // Rebuilds the action's triggers for `binding` (none for an empty or wheel binding).
    void CreateInputAction(ShortcutType action, const ComplexInput& binding);

    // Fires the enabled triggers whose key was pressed this frame. Once per frame.
    void DispatchFrame(const platform::Input& input);

    // For tests and logs.
    bool NativeTriggerEnabled(platform::KeyCode key) const;
    std::vector<platform::KeyCode> ShortcutTriggerKeys(ShortcutType action) const;
    bool ShortcutTriggersEnabled(ShortcutType action) const;
    std::size_t CallbackCount(platform::KeyCode key) const;
    std::size_t CallbackCount(ShortcutType action) const;

private:
    struct Entry {
        const void* listener;
        std::uint64_t id;
        Callback callback;
    };
    struct Trigger {
        platform::KeyCode key;
        bool enabled = false;
    };
    using Entries = std::vector<Entry>;

    static void Put(Entries& entries, const void* listener, std::uint64_t id, Callback callback);
    static bool Drop(Entries& entries, const void* listener);
    // Calls every entry of the snapshot still registered in `live` when its turn comes.
    static void CallSnapshot(const Entries& snapshot, const std::function<const Entries*()>& live);
    void DispatchKey(platform::KeyCode key);
    void DispatchShortcut(ShortcutType action);
    void AddNative(const void* listener, platform::KeyCode key, Callback callback);
    void RemoveNative(const void* listener, platform::KeyCode key);

    ShortcutGate gate_;
    std::uint64_t nextId_ = 1;
    std::map<platform::KeyCode, Entries> NativeKeyCallbacks;
    std::map<platform::KeyCode, Trigger> NativeInputActions;
    std::map<ShortcutType, Entries> ShortcutCallbacks;
    std::map<ShortcutType, std::vector<Trigger>> ShortcutInputActions;
};

}  // namespace scrivora

// Fires key and shortcut callbacks from key triggers, over a snapshot since callbacks may change
// the triggers.
#include "menus/keyboard/KeyEventDistributor.h"

#include <algorithm>

namespace scrivora {
namespace {

// Turns the keys pressed in a frame into callbacks. The state is two pairs of maps, one pair by
// platform key and one by shortcut action, each with its listeners and its triggers. Adding a
// listener enables the triggers and removing the last one disables them, so DispatchFrame collects
// from enabled triggers only. It runs raw keys before shortcuts, and both go through CallSnapshot,
// which checks each entry by id before calling it. Return and KeypadEnter stand in for each other:
// on request for raw keys, through the triggers for shortcuts.
std::optional<platform::KeyCode> EnterAlternative(platform::KeyCode key) {
    if (key == platform::KeyCode::Return) return platform::KeyCode::KeypadEnter;
    if (key == platform::KeyCode::KeypadEnter) return platform::KeyCode::Return;
    return std::nullopt;
}

}  // namespace

void KeyEventDistributor::Put(Entries& entries, const void* listener, std::uint64_t id, Callback callback) {
    for (Entry& entry : entries)
        if (entry.listener == listener) {
            // Replacing a callback also renews its id, so a snapshot holding the old id skips it:
            // if an entry with id 5 is replaced under id 9 during a dispatch, neither the old nor
            // the new callback runs for the rest of that dispatch.
            entry.id = id;
            entry.callback = std::move(callback);
            return;
        }
    entries.push_back({listener, id, std::move(callback)});
}

bool KeyEventDistributor::Drop(Entries& entries, const void* listener) {
    const auto before = entries.size();
    std::erase_if(entries, [&](const Entry& e) { return e.listener == listener; });
    return entries.size() != before;
}

void KeyEventDistributor::CallSnapshot(const Entries& snapshot, const std::function<const Entries*()>& live) {
    for (const Entry& entry : snapshot) {
        // Looked up again for each entry, because the previous callback may have grown the vector
        // or erased the whole map entry, which would leave an earlier pointer dangling. Null means
        // no listener is left, so the rest of the snapshot can be dropped.
        const Entries* now = live();
        if (!now) return;
        const bool stillThere = std::any_of(now->begin(), now->end(), [&](const Entry& e) { return e.id == entry.id; });
        if (stillThere && entry.callback) entry.callback();
    }
}

void KeyEventDistributor::AddNative(const void* listener, platform::KeyCode key, Callback callback) {
    Put(NativeKeyCallbacks[key], listener, nextId_++, std::move(callback));
    // try_emplace leaves an existing trigger alone, so the line below is what switches a trigger
    // back on after its last listener had left.
    auto [trigger, made] = NativeInputActions.try_emplace(key, Trigger{key});
    trigger->second.enabled = true;
}

void KeyEventDistributor::RemoveNative(const void* listener, platform::KeyCode key) {
    const auto found = NativeKeyCallbacks.find(key);
    if (found == NativeKeyCallbacks.end()) return;
    Drop(found->second, listener);
    // The emptied list is erased so that lookups, CallbackCount and the early exit in DispatchKey
    // see the key as unused. The trigger itself stays in its map, disabled, for the next
    // AddNative.
    if (found->second.empty()) {
        NativeKeyCallbacks.erase(found);
        if (auto trigger = NativeInputActions.find(key); trigger != NativeInputActions.end())
            trigger->second.enabled = false;
    }
}

void KeyEventDistributor::AddListener(const void* listener, platform::KeyCode key, Callback callback,
                                      bool registerAlternative) {
    const auto alternative = registerAlternative ? EnterAlternative(key) : std::nullopt;
    // The alternative gets a copy first; the move on the next line would leave nothing dependable
    // to copy. With Return and the flag set, the listener ends up with two entries, under
    // KeypadEnter and Return, each with its own id.
    if (alternative) AddNative(listener, *alternative, callback);
    AddNative(listener, key, std::move(callback));
}

void KeyEventDistributor::RemoveListener(const void* listener, platform::KeyCode key, bool unregisterAlternative) {
    RemoveNative(listener, key);
    // Has to match the flag used when adding: a listener added with its alternative and removed
    // without it stays registered on the other Enter key.
    if (unregisterAlternative)
        if (const auto alternative = EnterAlternative(key)) RemoveNative(listener, *alternative);
}

void KeyEventDistributor::AddListener(const void* listener, ShortcutType action, Callback callback,
                                      bool /*registerAlternative: the triggers cover Enter's already*/) {
    Put(ShortcutCallbacks[action], listener, nextId_++, std::move(callback));
    // Before the action has a binding this loop runs over an empty list. CreateInputAction then
    // finds the waiting listener and creates its triggers enabled, so listeners and bindings may
    // arrive in either order.
    for (Trigger& trigger : ShortcutInputActions[action]) trigger.enabled = true;
}

void KeyEventDistributor::RemoveListener(const void* listener, ShortcutType action, bool /*unregisterAlternative*/) {
    const auto found = ShortcutCallbacks.find(action);
    if (found == ShortcutCallbacks.end()) return;
    Drop(found->second, listener);
    if (found->second.empty()) {
        ShortcutCallbacks.erase(found);
        for (Trigger& trigger : ShortcutInputActions[action]) trigger.enabled = false;
    }
}

void KeyEventDistributor::CreateInputAction(ShortcutType action, const ComplexInput& binding) {
    auto& triggers = ShortcutInputActions[action];
    // Cleared before the early returns, so an action that becomes unbound, or moves to the wheel
    // or to a key the platform lacks, stops reacting to its old key.
    triggers.clear();
    if (binding.Empty || binding.IsMouseInput()) return;
    // A rebinding while listeners wait keeps them listening (the new triggers start
    // enabled then), so changing a key in the pause menu does not silence the chat.
    const bool listened = CallbackCount(action) > 0;
    const auto key = ToPlatformKey(binding.KeyCode);
    if (!key) return;  // the platform keyboard lacks it: it can never be pressed
    // Only the key goes into the trigger, not the modifiers: Ctrl + Z and Ctrl + Shift + Z both
    // watch Z, and telling them apart is left to the gate in DispatchShortcut.
    triggers.push_back({*key, listened});
    if (const auto alternative = EnterAlternative(*key)) triggers.push_back({*alternative, listened});
}

void KeyEventDistributor::DispatchKey(platform::KeyCode key) {
    if (NativeKeyCallbacks.empty()) return;
    const auto found = NativeKeyCallbacks.find(key);
    if (found == NativeKeyCallbacks.end()) return;
    const Entries snapshot = found->second;
    CallSnapshot(snapshot, [this, key]() -> const Entries* {
        const auto now = NativeKeyCallbacks.find(key);
        return now == NativeKeyCallbacks.end() ? nullptr : &now->second;
    });
}

void KeyEventDistributor::DispatchShortcut(ShortcutType action) {
    if (ShortcutCallbacks.empty()) return;
    const auto found = ShortcutCallbacks.find(action);
    if (found == ShortcutCallbacks.end()) return;
    // Asked once per dispatch, after it is known that someone listens, and not again for each
    // listener. Without a gate every firing counts.
    if (gate_ && !gate_(action)) return;
    const Entries snapshot = found->second;
    CallSnapshot(snapshot, [this, action]() -> const Entries* {
        const auto now = ShortcutCallbacks.find(action);
        return now == ShortcutCallbacks.end() ? nullptr : &now->second;
    });
}

void KeyEventDistributor::DispatchFrame(const platform::Input& input) {
    // Collect first: callbacks may add or remove triggers.
    std::vector<platform::KeyCode> keys;
    for (const auto& [key, trigger] : NativeInputActions)
        if (trigger.enabled && input.GetKeyDown(key)) keys.push_back(key);
    std::vector<ShortcutType> actions;
    for (const auto& [action, triggers] : ShortcutInputActions)
        for (const Trigger& trigger : triggers)
            if (trigger.enabled && input.GetKeyDown(trigger.key)) actions.push_back(action);
    for (platform::KeyCode key : keys) DispatchKey(key);
    for (ShortcutType action : actions) DispatchShortcut(action);
}

bool KeyEventDistributor::NativeTriggerEnabled(platform::KeyCode key) const {
    const auto found = NativeInputActions.find(key);
    return found != NativeInputActions.end() && found->second.enabled;
}

std::vector<platform::KeyCode> KeyEventDistributor::ShortcutTriggerKeys(ShortcutType action) const {
    std::vector<platform::KeyCode> keys;
    if (const auto found = ShortcutInputActions.find(action); found != ShortcutInputActions.end())
        for (const Trigger& trigger : found->second) keys.push_back(trigger.key);
    return keys;
}

bool KeyEventDistributor::ShortcutTriggersEnabled(ShortcutType action) const {
    const auto found = ShortcutInputActions.find(action);
    // all_of is true for an empty list, so an action without triggers has to be answered here.
    if (found == ShortcutInputActions.end() || found->second.empty()) return false;
    return std::all_of(found->second.begin(), found->second.end(), [](const Trigger& t) { return t.enabled; });
}

std::size_t KeyEventDistributor::CallbackCount(platform::KeyCode key) const {
    const auto found = NativeKeyCallbacks.find(key);
    return found == NativeKeyCallbacks.end() ? 0 : found->second.size();
}

std::size_t KeyEventDistributor::CallbackCount(ShortcutType action) const {
    const auto found = ShortcutCallbacks.find(action);
    return found == ShortcutCallbacks.end() ? 0 : found->second.size();
}

}  // namespace scrivora

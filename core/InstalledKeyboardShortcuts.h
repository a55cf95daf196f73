#pragma once
// The keyboard shortcuts one client owns: a forwarder the client's objects hold from the
// start, which answers through the configuration the composition root installs later
// (the menus' KeyboardConfiguration) and does nothing until then. Holding the forwarder
// rather than the configuration lets objects built before the keyboard (the lobby, the
// match context) take it in their constructors. Main thread only.
#include <memory>

#include "core/KeyboardShortcuts.h"

namespace scrivora {

class InstalledKeyboardShortcuts final : public KeyboardShortcuts {
public:
    // nullptr returns to doing nothing.
    void Install(std::shared_ptr<KeyboardShortcuts> shortcuts) { installed_ = std::move(shortcuts); }
    KeyboardShortcuts* Installed() const { return installed_.get(); }

    bool IsInputTriggered(ShortcutType type, bool hold = false) const override {
        return Active().IsInputTriggered(type, hold);
    }
    bool IsInputUsingMouseWheel(ShortcutType type) const override { return Active().IsInputUsingMouseWheel(type); }
    std::string CurrentSetKeyAsString(ShortcutType type) const override { return Active().CurrentSetKeyAsString(type); }
    void AddListener(const void* listener, platform::KeyCode key, Callback callback,
                     bool registerAlternative = false) override {
        Active().AddListener(listener, key, std::move(callback), registerAlternative);
    }
    void RemoveListener(const void* listener, platform::KeyCode key, bool unregisterAlternative = false) override {
        Active().RemoveListener(listener, key, unregisterAlternative);
    }
    void AddListener(const void* listener, ShortcutType type, Callback callback,
                     bool registerAlternative = false) override {
        Active().AddListener(listener, type, std::move(callback), registerAlternative);
    }
    void RemoveListener(const void* listener, ShortcutType type, bool unregisterAlternative = false) override {
        Active().RemoveListener(listener, type, unregisterAlternative);
    }

private:
    KeyboardShortcuts& Active() const { return installed_ ? *installed_ : none_; }

    std::shared_ptr<KeyboardShortcuts> installed_;
    mutable NoKeyboardShortcuts none_;
};

}  // namespace scrivora

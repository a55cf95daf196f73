#pragma once
// A test client's keyboard: records the shortcut and raw-key listeners and fires them on
// Press, as the key distributor would.
#include <map>
#include <string>
#include <utility>

#include "core/KeyboardShortcuts.h"

namespace scrivora::match_test {

// The shortcuts of a test client: Chat is bound to Enter (or to `chatName` when set).
class TestShortcuts final : public KeyboardShortcuts {
public:
    std::string chatName = "Enter";
    std::map<std::pair<const void*, int>, Callback> shortcuts;
    std::map<std::pair<const void*, int>, Callback> keys;

    std::string CurrentSetKeyAsString(ShortcutType type) const override {
        return type == ShortcutType::Chat ? chatName : kUnboundText;
    }
    void AddListener(const void* l, platform::KeyCode key, Callback c, bool) override {
        keys[{l, static_cast<int>(key)}] = std::move(c);
    }
    void RemoveListener(const void* l, platform::KeyCode key, bool) override { keys.erase({l, static_cast<int>(key)}); }
    void AddListener(const void* l, ShortcutType type, Callback c, bool) override {
        shortcuts[{l, static_cast<int>(type)}] = std::move(c);
    }
    void RemoveListener(const void* l, ShortcutType type, bool) override {
        shortcuts.erase({l, static_cast<int>(type)});
    }
    void Press(ShortcutType type) {
        auto copy = shortcuts;
        for (auto& [key, callback] : copy)
            if (key.second == static_cast<int>(type)) callback();
    }
    void Press(platform::KeyCode code) {
        auto copy = keys;
        for (auto& [key, callback] : copy)
            if (key.second == static_cast<int>(code)) callback();
    }
};

}  // namespace scrivora::match_test

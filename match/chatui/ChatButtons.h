#pragma once
// The chat's header button, which runs one action on click and on its keyboard shortcut
// and shows the bound key, and the phone chat's unread counter. Shortcuts go through the
// client's KeyboardShortcuts handed in (the menus' keyboard configuration once the root
// installs it). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/KeyboardShortcuts.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

// The key sprites of the characters' sprite tables, once they are loaded.
struct KeySpriteTable {
    // The sprite of the action's binding when it is a single key without modifiers that
    // has one (Enter for an unbound action); null otherwise.
    RequiredHook<std::shared_ptr<const platform::Sprite>(ShortcutType)> spriteFor{"KeySpriteTable", "spriteFor"};
    std::shared_ptr<const platform::Sprite> emptyKey;  // the blank key cap
};

class ChatKeyboardButton final : public platform::Component {
public:
    explicit ChatKeyboardButton(KeyboardShortcuts& shortcuts) : shortcuts_(shortcuts) {}

    std::vector<platform::Handle<platform::Button>> Buttons;
    platform::Handle<platform::Label> ButtonTitle;
    platform::Handle<platform::Image> AssocKeyIcon;
    platform::Handle<platform::Label> AssocKeyText;
    bool DisableListenerOnDisable = true;
    // Null while the key sprite table is not initialised: the key shows as text only.
    const KeySpriteTable* keySprites = nullptr;

    void Configure(ShortcutType triggerKey, std::function<void()> doOnClick);
    void SetTitle(const std::string& text);
    void SetColor(platform::Color color);

    bool KeyToListenOnConfigured() const { return configured_; }
    ShortcutType KeyToListenOn() const { return key_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Register();
    void Unregister();
    void ShowKey();

    // Optional: the click action given to SetUp; without one the key does nothing.
    OptionalHook<void()> callback_;
    KeyboardShortcuts& shortcuts_;
    ShortcutType key_ = ShortcutType::Chat;
    bool configured_ = false;
    bool registered_ = false;
    std::vector<std::pair<platform::Handle<platform::Button>, platform::SubscriptionId>> clicks_;
};

class ChatUnreadMsgBubble final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> ChatNotificationDot;
    platform::Handle<platform::Label> ChatNotificationDotNumberText;

    void UpdateUnreadNotificationDot();
    void ShowUnreadNotificationDot();
    void ResetUnreadNotificationDot();
    int UnreadMessages() const { return unreadMessages_; }

private:
    int unreadMessages_ = 0;
};

}  // namespace scrivora

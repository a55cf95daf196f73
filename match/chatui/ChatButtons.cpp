// The chat's header button with its keyboard shortcut, and the phone chat's unread marker.
#include "match/chatui/ChatButtons.h"

namespace scrivora {

// Ties one stored action to two triggers, clicks on the listed buttons and a shortcut key, and
// keeps the count behind the phone chat's unread dot. Configure can run again: it drops the old
// shortcut and click subscriptions before it makes new ones. After that, enabling and disabling
// the component adds and removes the shortcut, while the click subscriptions stay until the next
// Configure or destruction. Both kinds of subscription capture this component, so OnDestroyed has
// to release them.
void ChatKeyboardButton::Configure(ShortcutType triggerKey, std::function<void()> doOnClick) {
    // Has to run before key_ changes, because the listener is removed under the key it was added
    // with.
    Unregister();
    callback_ = std::move(doOnClick);
    key_ = triggerKey;
    configured_ = true;
    if (callback_ && (IsActiveAndEnabled() || !DisableListenerOnDisable)) Register();
    for (auto& [button, id] : clicks_)
        if (auto* b = button.Get()) b->onClick.Unsubscribe(id);
    clicks_.clear();
    for (const auto& handle : Buttons) {
        platform::Button* button = handle.Get();
        if (button == nullptr) continue;
        clicks_.emplace_back(handle, button->onClick.Subscribe([this] {
            if (callback_) callback_();
        }));
    }
    ShowKey();
}

void ChatKeyboardButton::ShowKey() {
    const std::string name = shortcuts_.CurrentSetKeyAsString(key_);
    platform::Image* icon = AssocKeyIcon.Get();
    platform::Label* text = AssocKeyText.Get();
    if (keySprites == nullptr) {
        if (text != nullptr) {
            text->SetText(name);
            text->Object().SetActive(true);
        }
        if (icon != nullptr) icon->Object().SetActive(false);
        return;
    }
    std::shared_ptr<const platform::Sprite> sprite = keySprites->spriteFor ? keySprites->spriteFor(key_) : nullptr;
    if (icon != nullptr) {
        // With a sprite the icon alone shows the key. Without one the blank cap is drawn and the
        // key's name is written as text.
        icon->SetSprite(sprite ? sprite : keySprites->emptyKey);
        icon->Object().SetActive(true);
    }
    if (text != nullptr) {
        text->SetText(sprite ? std::string() : name);
        text->Object().SetActive(sprite == nullptr);
    }
}

void ChatKeyboardButton::SetTitle(const std::string& text) {
    if (auto* title = ButtonTitle.Get()) title->SetText(text);
}

void ChatKeyboardButton::SetColor(platform::Color color) {
    if (auto* title = ButtonTitle.Get()) title->color = color;
    if (auto* icon = AssocKeyIcon.Get()) icon->color = color;
    if (auto* text = AssocKeyText.Get()) text->color = color;
}

void ChatKeyboardButton::Register() {
    if (!callback_) return;
    shortcuts_.AddListener(
        this, key_,
        [this] {
            if (callback_) callback_();
        },
        true);
    registered_ = true;
}

void ChatKeyboardButton::Unregister() {
    if (!registered_) return;
    shortcuts_.RemoveListener(this, key_, true);
    registered_ = false;
}

// Picks up a Configure that ran while the component was inactive. Before Configure there is no
// chosen key or action to register.
void ChatKeyboardButton::OnEnabled() {
    if (configured_) Register();
}

void ChatKeyboardButton::OnDisabled() {
    if (DisableListenerOnDisable) Unregister();
}

void ChatKeyboardButton::OnDestroyed() {
    Unregister();
    for (auto& [button, id] : clicks_)
        if (auto* b = button.Get()) b->onClick.Unsubscribe(id);
    clicks_.clear();
}

void ChatUnreadMsgBubble::UpdateUnreadNotificationDot() {
    ++unreadMessages_;
    ShowUnreadNotificationDot();
}

void ChatUnreadMsgBubble::ShowUnreadNotificationDot() {
    if (auto* dot = ChatNotificationDot.Get()) dot->SetActive(unreadMessages_ >= 1);
    // The label is capped but the count is not: 9 shows "9", 10 and above show "9+".
    if (auto* label = ChatNotificationDotNumberText.Get())
        label->SetText(unreadMessages_ > 9 ? "9+" : std::to_string(unreadMessages_));
}

void ChatUnreadMsgBubble::ResetUnreadNotificationDot() {
    unreadMessages_ = 0;
    if (auto* dot = ChatNotificationDot.Get()) dot->SetActive(false);
}

}  // namespace scrivora

#pragma once
// The dialog manager's key events over the client's key listeners (KeyboardShortcuts), in
// place of the application frame's DefaultKeyDistributor: every listener of a key runs
// when the key is pressed, in the order they came. The root hands it to the dialog
// manager as DialogServices::keys; it must outlive the manager.
#include <map>
#include <memory>

#include "app/dialogs/DialogServices.h"
#include "core/KeyboardShortcuts.h"

namespace scrivora {

class KeyboardDialogKeys final : public DialogKeyEvents {
public:
    explicit KeyboardDialogKeys(std::shared_ptr<KeyboardShortcuts> shortcuts) : shortcuts_(std::move(shortcuts)) {}
    ~KeyboardDialogKeys() override;
    KeyboardDialogKeys(const KeyboardDialogKeys&) = delete;
    KeyboardDialogKeys& operator=(const KeyboardDialogKeys&) = delete;

    ListenerId AddListener(platform::KeyCode key, std::function<void()> listener) override;
    void RemoveListener(platform::KeyCode key, ListenerId id) override;
    // How many boxes listen to `key` now (an open box that Escape cancels, say).
    std::size_t ListenerCount(platform::KeyCode key) const;

private:
    // Each listener is known to the registry by the address of its token.
    struct Token {
        platform::KeyCode key;
    };
    std::shared_ptr<KeyboardShortcuts> shortcuts_;
    std::map<ListenerId, std::unique_ptr<Token>> tokens_;
    ListenerId next_ = 1;
};

}  // namespace scrivora

// Gives the dialog manager its key events from the client's key listeners.
#include "menus/keyboard/KeyboardDialogKeys.h"

namespace scrivora {

// The tokens are freed only after this body, so each address is still valid while its listener is
// being removed.
KeyboardDialogKeys::~KeyboardDialogKeys() {
    for (const auto& [id, token] : tokens_) shortcuts_->RemoveListener(token.get(), token->key);
}

DialogKeyEvents::ListenerId KeyboardDialogKeys::AddListener(platform::KeyCode key, std::function<void()> listener) {
    const ListenerId id = next_++;
    // The token lives on the heap, so the address registered below stays the same when ownership
    // moves into the map.
    auto token = std::make_unique<Token>(Token{key});
    shortcuts_->AddListener(token.get(), key, std::move(listener));
    tokens_.emplace(id, std::move(token));
    return id;
}

void KeyboardDialogKeys::RemoveListener(platform::KeyCode key, ListenerId id) {
    const auto found = tokens_.find(id);
    // An unknown id, or one registered for a different key, is ignored, so removing twice does
    // nothing.
    if (found == tokens_.end() || found->second->key != key) return;
    shortcuts_->RemoveListener(found->second.get(), key);
    tokens_.erase(found);
}

std::size_t KeyboardDialogKeys::ListenerCount(platform::KeyCode key) const {
    std::size_t count = 0;
    for (const auto& [id, token] : tokens_)
        if (token->key == key) ++count;
    return count;
}

}  // namespace scrivora

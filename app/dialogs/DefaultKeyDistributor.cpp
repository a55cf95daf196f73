// Polls the keyboard each frame and runs the listeners of pressed keys over a copy, since a
// listener may remove itself or others.
#include "app/dialogs/DefaultKeyDistributor.h"

#include <algorithm>

namespace scrivora {

DialogKeyEvents::ListenerId DefaultKeyDistributor::AddListener(platform::KeyCode key, std::function<void()> listener) {
    const ListenerId id = next_++;
    listeners_[key].push_back({id, std::move(listener)});
    return id;
}

void DefaultKeyDistributor::RemoveListener(platform::KeyCode key, ListenerId id) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return;
    std::erase_if(it->second, [id](const Entry& e) { return e.id == id; });
}

std::size_t DefaultKeyDistributor::ListenerCount(platform::KeyCode key) const {
    auto it = listeners_.find(key);
    return it == listeners_.end() ? 0 : it->second.size();
}

void DefaultKeyDistributor::Dispatch(platform::KeyCode key) {
    auto it = listeners_.find(key);
    if (it == listeners_.end()) return;
    // A listener may close its box and so remove itself (or others): run a copy, and skip
    // the ones removed meanwhile.
    const std::vector<Entry> snapshot = it->second;
    for (const Entry& e : snapshot) {
        auto live = listeners_.find(key);
        if (live == listeners_.end()) return;
        const bool stillThere =
            std::any_of(live->second.begin(), live->second.end(), [&](const Entry& x) { return x.id == e.id; });
        if (stillThere) e.listener();
    }
}

void DefaultKeyDistributor::OnUpdate() {
    const platform::Input& input = input_ ? *input_ : platform::Input::Main();
    std::vector<platform::KeyCode> pressed;
    for (const auto& [key, entries] : listeners_)
        if (!entries.empty() && input.GetKeyDown(key)) pressed.push_back(key);
    for (platform::KeyCode key : pressed) Dispatch(key);
}

}  // namespace scrivora

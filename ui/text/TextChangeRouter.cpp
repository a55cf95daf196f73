// Routes the text engine's one text-changed event to per-label listeners over a snapshot, since
// listeners may change the list.
#include "ui/text/TextChangeRouter.h"

#include <algorithm>

namespace scrivora {

using namespace platform;

TextChangeRouter::TextChangeRouter()
    : subscription_(Label::OnAnyTextChanged(), [this](Label* label) { Dispatch(label); }) {}

TextChangeRouter::Registration TextChangeRouter::Listen(const Label* label, Listener listener) {
    // Ids start at 1, because 0 marks a registration that holds nothing.
    const std::uint64_t id = ++state_->lastId;
    // Shared ownership lets Dispatch's snapshot keep a listener alive while it removes itself.
    state_->byLabel[label].push_back({id, std::make_shared<Listener>(std::move(listener))});
    return Registration(state_, label, id);
}

std::size_t TextChangeRouter::ListenerCount() const {
    std::size_t n = 0;
    for (const auto& [label, entries] : state_->byLabel) n += entries.size();
    return n;
}

void TextChangeRouter::Dispatch(const Label* label) {
    // Holds the state in case a listener destroys the router during the loop.
    auto keepAlive = state_;
    const auto it = keepAlive->byLabel.find(label);
    if (it == keepAlive->byLabel.end()) return;
    // A listener may add or remove listeners: run over a snapshot and skip removed ones.
    const std::vector<Entry> snapshot = it->second;
    for (const auto& entry : snapshot) {
        // Looked up afresh each time, since a listener may have changed the map and made an
        // earlier iterator invalid. Listeners added meanwhile are not in the snapshot and first
        // hear the next change.
        const auto now = keepAlive->byLabel.find(label);
        if (now == keepAlive->byLabel.end()) return;
        const bool live =
            std::any_of(now->second.begin(), now->second.end(), [&entry](const Entry& e) { return e.id == entry.id; });
        if (live) (*entry.listener)();
    }
}

TextChangeRouter::Registration& TextChangeRouter::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far; clearing the source's id below then keeps its destructor
        // from removing the moved one.
        Reset();
        state_ = std::move(other.state_);
        label_ = other.label_;
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void TextChangeRouter::Registration::Reset() {
    if (id_ == 0) return;
    if (auto state = state_.lock()) {
        const auto it = state->byLabel.find(label_);
        if (it != state->byLabel.end()) {
            std::erase_if(it->second, [this](const Entry& e) { return e.id == id_; });
            // Drops the key with its last listener, so no unused label pointers pile up.
            if (it->second.empty()) state->byLabel.erase(it);
        }
    }
    id_ = 0;
    state_.reset();
}

}  // namespace scrivora

/*
 * Keeps the listeners in an immutable list that is replaced as a whole on each change. Subscribing
 * and unsubscribing copy the list, edit the copy and swap it in. Notifying walks the list it
 * loaded, so it needs no lock.
 */
#include "core/PersistentWithNotification.h"

#include <algorithm>

namespace scrivora {

PersistentWithNotification::ListenerId PersistentWithNotification::SubscribeOnValueChanged(Listener listener) {
    const ListenerId id = ++lastId_;
    auto shared = std::make_shared<const Listener>(std::move(listener));
    auto current = listeners_.load();
    while (true) {
        auto next = std::make_shared<List>(*current);
        next->push_back({id, shared});
        // A failed swap loads the newer list into `current`, and the next pass rebuilds from it,
        // so no other thread's change is lost.
        if (listeners_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return id;
    }
}

bool PersistentWithNotification::UnsubscribeOnValueChanged(ListenerId id) {
    auto current = listeners_.load();
    while (true) {
        auto next = std::make_shared<List>(*current);
        const auto removed = std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        if (removed == 0) return false;
        if (listeners_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return true;
    }
}

std::size_t PersistentWithNotification::ListenerCount() const { return listeners_.load()->size(); }

void PersistentWithNotification::NotifyListeners() const {
    const auto snapshot = listeners_.load();
    for (const auto& entry : *snapshot) (*entry.listener)();
}

}  // namespace scrivora

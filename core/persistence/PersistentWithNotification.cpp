// Setting listeners on an immutable snapshot list, so subscribing and notifying are safe from any
// thread.
#include "core/persistence/PersistentWithNotification.h"

#include <algorithm>
#include <utility>

namespace scrivora {

std::shared_ptr<const PersistentWithNotification::List> PersistentWithNotification::Snapshot() const {
    std::lock_guard lock(mutex_);
    return listeners_;
}

PersistentWithNotification::ListenerId PersistentWithNotification::SubscribeOnValueChanged(Listener listener) {
    const ListenerId id = ++lastId_;
    auto shared = std::make_shared<const Listener>(std::move(listener));
    std::shared_ptr<const List> previous;  // released after the lock: it may own listeners
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*listeners_);
    next->push_back({id, std::move(shared)});
    previous = std::exchange(listeners_, std::move(next));
    return id;
}

bool PersistentWithNotification::UnsubscribeOnValueChanged(ListenerId id) {
    std::shared_ptr<const List> previous;  // released after the lock: it may own the listener
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*listeners_);
    if (std::erase_if(*next, [id](const Entry& e) { return e.id == id; }) == 0) return false;
    previous = std::exchange(listeners_, std::move(next));
    return true;
}

std::size_t PersistentWithNotification::ListenerCount() const { return Snapshot()->size(); }

void PersistentWithNotification::NotifyListeners() const {
    const auto snapshot = Snapshot();
    for (const auto& entry : *snapshot) (*entry.listener)();
}

}  // namespace scrivora

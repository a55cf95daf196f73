#pragma once
// Base of the notifying settings: the event OnValueChanged. Subscribing and
// unsubscribing are safe from any thread (the listener list is replaced by
// compare-and-swap); listeners run on the thread that writes the setting.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace scrivora {

class PersistentWithNotification {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    PersistentWithNotification() = default;
    PersistentWithNotification(const PersistentWithNotification&) = delete;
    PersistentWithNotification& operator=(const PersistentWithNotification&) = delete;
    virtual ~PersistentWithNotification() = default;

    ListenerId SubscribeOnValueChanged(Listener listener);
    bool UnsubscribeOnValueChanged(ListenerId id);
    std::size_t ListenerCount() const;

    // Invokes the listeners subscribed at the time of the call.
    void NotifyListeners() const;

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<const Listener> listener;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> listeners_{std::make_shared<const List>()};
    std::atomic<ListenerId> lastId_{0};
};

}  // namespace scrivora

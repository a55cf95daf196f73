#pragma once
// Base of the notifying settings: the event OnValueChanged. Subscribing and
// unsubscribing are safe from any thread: the listener list is an immutable snapshot,
// replaced under a short lock, and a notification runs the snapshot it took outside the
// lock, so a listener may subscribe or unsubscribe. Listeners run on the thread that
// writes the setting. A setting reads and writes the preference store it was made over:
// its client's, handed in by whoever makes it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class PersistentWithNotification {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    explicit PersistentWithNotification(platform::KeyValueStore& store) : store_(store) {}
    PersistentWithNotification(const PersistentWithNotification&) = delete;
    PersistentWithNotification& operator=(const PersistentWithNotification&) = delete;
    virtual ~PersistentWithNotification() = default;

    ListenerId SubscribeOnValueChanged(Listener listener);
    bool UnsubscribeOnValueChanged(ListenerId id);
    std::size_t ListenerCount() const;

    // Invokes the listeners subscribed at the time of the call.
    void NotifyListeners() const;

protected:
    platform::KeyValueStore& PreferenceStore() const { return store_; }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<const Listener> listener;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const;

    // Guards only the pointer: a plain mutex rather than std::atomic<std::shared_ptr>,
    // whose lock-bit implementation in libstdc++ 12 ThreadSanitizer cannot follow.
    mutable std::mutex mutex_;
    std::shared_ptr<const List> listeners_ = std::make_shared<const List>();
    std::atomic<ListenerId> lastId_{0};
    platform::KeyValueStore& store_;
};

}  // namespace scrivora

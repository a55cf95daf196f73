#pragma once
// Multicast callback that any thread may subscribe to, unsubscribe from and raise.
// The handler list is copied on write: raising takes the current list under the lock (one
// shared pointer, no allocation, as every received message raises an event) and calls
// the handlers outside it, so a handler may subscribe, unsubscribe or raise again without
// deadlocking. Handler errors are swallowed: they never reach the transport's threads.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace scrivora {

template <typename... Args>
class ThreadSafeEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Subscribe(Handler handler) {
        // Shared, so copying the list never copies a handler (or the state it captured).
        auto made = std::make_shared<Handler>(std::move(handler));
        std::lock_guard lock(mutex_);
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back({++lastId_, std::move(made)});
        handlers_ = std::move(next);
        return lastId_;
    }

    bool Unsubscribe(Id id) {
        std::lock_guard lock(mutex_);
        if (!handlers_) return false;
        const auto found =
            std::find_if(handlers_->begin(), handlers_->end(), [id](const Entry& entry) { return entry.id == id; });
        if (found == handlers_->end()) return false;
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + (found - handlers_->begin()));
        handlers_ = next->empty() ? nullptr : std::move(next);
        return true;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.reset();
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return !handlers_;
    }

    // The handlers subscribed now (null when there are none). A caller that decides to
    // raise the event and may race with a Clear() on another thread takes them first and
    // raises them with InvokeOn.
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    using List = std::vector<Entry>;
    using Handlers = std::shared_ptr<const List>;
    Handlers Current() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }
    // Returns how many handlers ran.
    int Invoke(Args... args) const { return InvokeOn(Current(), args...); }
    static int InvokeOn(const Handlers& handlers, Args... args) {
        if (!handlers) return 0;
        for (const Entry& entry : *handlers) {
            try {
                (*entry.handler)(args...);
            } catch (...) {
                // A handler's failure is its own; the next handler and the transport go on.
            }
        }
        return static_cast<int>(handlers->size());
    }

private:
    mutable std::mutex mutex_;
    Handlers handlers_;  // never an empty list: null instead
    Id lastId_ = 0;
};

}  // namespace scrivora

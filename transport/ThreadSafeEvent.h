#pragma once
// Multicast callback that any thread may subscribe to, unsubscribe from and raise.
// Raising copies the handler list under the lock and calls the handlers outside it, so a
// handler may subscribe, unsubscribe or raise again without deadlocking. Handler errors
// are swallowed: they never reach the transport's threads.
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
        std::lock_guard lock(mutex_);
        handlers_.push_back({++lastId_, std::make_shared<Handler>(std::move(handler))});
        return lastId_;
    }

    bool Unsubscribe(Id id) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->id == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return handlers_.empty();
    }

    // The handlers subscribed now. A caller that decides to raise the event and may race
    // with a Clear() on another thread takes them first and raises them with InvokeOn.
    using Handlers = std::vector<std::shared_ptr<Handler>>;
    Handlers Current() const {
        std::lock_guard lock(mutex_);
        Handlers handlers;
        for (const auto& entry : handlers_) handlers.push_back(entry.handler);
        return handlers;
    }
    // Returns how many handlers ran.
    int Invoke(Args... args) const { return InvokeOn(Current(), args...); }
    static int InvokeOn(const Handlers& handlers, Args... args) {
        for (const auto& handler : handlers) {
            try {
                (*handler)(args...);
            } catch (...) {
                // A handler's failure is its own; the next handler and the transport go on.
            }
        }
        return static_cast<int>(handlers.size());
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace scrivora

#pragma once
// Multicast callback with subscribe/unsubscribe and a scoped subscription.
// Invocation runs over a snapshot of the handlers, so a handler may subscribe or
// unsubscribe (itself or others) while the event is being raised. Not thread-safe:
// events are raised and subscribed to on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace scrivora::platform {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
    struct State;  // declared before Scoped, which names it

public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++state_->lastId;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    bool Unsubscribe(SubscriptionId id) {
        auto& list = state_->handlers;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == id) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { state_->handlers.clear(); }
    std::size_t Count() const { return state_->handlers.size(); }
    bool Empty() const { return state_->handlers.empty(); }

    // Calls every handler subscribed when the call starts and still subscribed when
    // its turn comes.
    void Invoke(Args... args) const {
        auto keepAlive = state_;
        const auto snapshot = keepAlive->handlers;
        for (const auto& entry : snapshot) {
            if (!IsSubscribed(*keepAlive, entry.id)) continue;
            (*entry.handler)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Unsubscribes when it goes out of scope; safe if the event died first.
    class Scoped {
    public:
        Scoped() = default;
        Scoped(Event& event, Handler handler) : state_(event.state_), id_(event.Subscribe(std::move(handler))) {}
        Scoped(Scoped&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) { other.id_ = 0; }
        Scoped& operator=(Scoped&& other) noexcept {
            if (this != &other) {
                Reset();
                state_ = std::move(other.state_);
                id_ = other.id_;
                other.id_ = 0;
            }
            return *this;
        }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;
        ~Scoped() { Reset(); }

        void Reset() {
            if (auto state = state_.lock(); state && id_ != 0) {
                auto& list = state->handlers;
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if (it->id == id_) {
                        list.erase(it);
                        break;
                    }
                }
            }
            id_ = 0;
            state_.reset();
        }

    private:
        std::weak_ptr<typename Event::State> state_;
        SubscriptionId id_ = 0;
    };

    [[nodiscard]] Scoped SubscribeScoped(Handler handler) { return Scoped(*this, std::move(handler)); }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;
        SubscriptionId lastId = 0;
    };

    static bool IsSubscribed(const State& state, SubscriptionId id) {
        for (const auto& e : state.handlers) {
            if (e.id == id) return true;
        }
        return false;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace scrivora::platform

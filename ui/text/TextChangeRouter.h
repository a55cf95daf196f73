#pragma once
// One client's listeners of the text engine's global text-changed event, keyed by the
// label they follow: the router holds the one subscription and calls only the listeners
// of the label that changed. Hundreds of components each subscribing to the global event
// would make every text change cost a pass over all of them (a language switch over 500
// labels took several frames that way).
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/ui/Label.h"

namespace scrivora {

class TextChangeRouter {
    struct State;

public:
    using Listener = std::function<void()>;

    // Removes its listener when it goes out of scope; safe if the router died first.
    class Registration {
    public:
        Registration() = default;
        Registration(std::weak_ptr<State> state, const platform::Label* label, std::uint64_t id)
            : state_(std::move(state)), label_(label), id_(id) {}
        Registration(Registration&& other) noexcept { *this = std::move(other); }
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Reset(); }
        void Reset();

    private:
        std::weak_ptr<State> state_;
        const platform::Label* label_ = nullptr;
        std::uint64_t id_ = 0;
    };

    TextChangeRouter();

    // Calls `listener` after every text change of `label` while the registration lives.
    [[nodiscard]] Registration Listen(const platform::Label* label, Listener listener);
    std::size_t ListenerCount() const;

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::unordered_map<const platform::Label*, std::vector<Entry>> byLabel;
        std::uint64_t lastId = 0;
    };
    void Dispatch(const platform::Label* label);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    platform::Event<platform::Label*>::Scoped subscription_;
};

}  // namespace scrivora

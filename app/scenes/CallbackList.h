#pragma once
// A list of callbacks without arguments whose current value can be taken as one
// callback, the way a delegate is copied: a snapshot runs the callbacks subscribed when
// it was taken, whatever is added or removed later. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace scrivora {

class CallbackList {
public:
    using Id = std::uint64_t;

    Id Subscribe(std::function<void()> callback) {
        entries_.push_back({++lastId_, std::make_shared<std::function<void()>>(std::move(callback))});
        return lastId_;
    }
    bool Unsubscribe(Id id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    std::size_t Count() const { return entries_.size(); }

    // The callbacks subscribed now, run in order; empty when there are none.
    std::function<void()> Snapshot() const {
        if (entries_.empty()) return {};
        std::vector<std::shared_ptr<std::function<void()>>> callbacks;
        for (const auto& e : entries_) callbacks.push_back(e.callback);
        return [callbacks = std::move(callbacks)] {
            for (const auto& c : callbacks) (*c)();
        };
    }
    void Invoke() const {
        if (auto all = Snapshot()) all();
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<std::function<void()>> callback;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace scrivora

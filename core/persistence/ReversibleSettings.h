#pragma once
// Pending changes of a settings screen: each change registers an apply action (run on
// confirm) and, when it takes effect at once, a cancel action (run on cancel, newest
// first), both under a setting type name. ReversibleSettings<T> passes an argument at
// confirmation time; ReversibleSettings<void> takes argument-less actions.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace scrivora {

template <typename T = void>
class ReversibleSettings {
public:
    using Action = std::function<void(const T&)>;

    // With removePreviousAction, pending apply and cancel actions of the type go first.
    void AddApply(const std::string& type, Action applyAction, bool removePreviousAction = true) {
        if (removePreviousAction) Clean(type);
        applyActions_.emplace_back(type, std::move(applyAction));
    }

    // With keepFirst, a type that already has a cancel action keeps it.
    void AddCancel(const std::string& type, Action cancelAction, bool keepFirst = true) {
        if (keepFirst && std::any_of(cancelActions_.begin(), cancelActions_.end(),
                                     [&](const auto& pair) { return pair.first == type; }))
            return;
        cancelActions_.emplace_back(type, std::move(cancelAction));
    }

    void Add(const std::string& type, Action applyAction, Action cancelAction, bool removePreviousAction = true,
             bool keepFirst = true) {
        AddApply(type, std::move(applyAction), removePreviousAction);
        AddCancel(type, std::move(cancelAction), keepFirst);
    }

    void Clean(const std::string& type) {
        std::erase_if(applyActions_, [&](const auto& pair) { return pair.first == type; });
        std::erase_if(cancelActions_, [&](const auto& pair) { return pair.first == type; });
    }

    // The lists are emptied before the actions run, so an action that throws cannot
    // leave earlier actions pending to run a second time.
    void ApplyOnce(const T& p) {
        auto actions = std::exchange(applyActions_, {});
        cancelActions_.clear();
        for (auto& [type, action] : actions) action(p);
    }

    void Revert(const T& p) {
        auto actions = std::exchange(cancelActions_, {});
        applyActions_.clear();
        for (auto it = actions.rbegin(); it != actions.rend(); ++it) it->second(p);
    }

    void Discard() {
        applyActions_.clear();
        cancelActions_.clear();
    }

    std::size_t PendingApplyCount() const { return applyActions_.size(); }
    std::size_t PendingCancelCount() const { return cancelActions_.size(); }

private:
    std::vector<std::pair<std::string, Action>> applyActions_;
    std::vector<std::pair<std::string, Action>> cancelActions_;
};

template <>
class ReversibleSettings<void> {
public:
    using Action = std::function<void()>;

    void AddApply(const std::string& type, Action applyAction, bool removePreviousAction = true) {
        inner_.AddApply(type, Wrap(std::move(applyAction)), removePreviousAction);
    }
    void Add(const std::string& type, Action applyAction, Action cancelAction, bool removePreviousAction = true) {
        inner_.Add(type, Wrap(std::move(applyAction)), Wrap(std::move(cancelAction)), removePreviousAction, true);
    }
    // removePreviousAction here keeps the first pending cancel of the type.
    void AddCancel(const std::string& type, Action cancelAction, bool removePreviousAction = true) {
        inner_.AddCancel(type, Wrap(std::move(cancelAction)), removePreviousAction);
    }
    void Clean(const std::string& type) { inner_.Clean(type); }
    void ApplyOnce() { inner_.ApplyOnce(Unit{}); }
    void Revert() { inner_.Revert(Unit{}); }
    void Discard() { inner_.Discard(); }
    std::size_t PendingApplyCount() const { return inner_.PendingApplyCount(); }
    std::size_t PendingCancelCount() const { return inner_.PendingCancelCount(); }

private:
    struct Unit {};
    static std::function<void(const Unit&)> Wrap(Action action) {
        return [action = std::move(action)](const Unit&) { action(); };
    }
    ReversibleSettings<Unit> inner_;
};

}  // namespace scrivora

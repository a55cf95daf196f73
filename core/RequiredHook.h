#pragma once
// Upward seams that say whether the game can do without them.
//
// A required hook knows its owner and member name. Called while empty it reports
// "[Wiring] Owner.member is not connected" once per process (WiringLog) and answers a
// default value, so a forgotten connection shows in Player.log and in the root's census
// instead of passing silently. It stands in for a std::function member:
//
//   struct MatchSettingsServices {
//       RequiredHook<bool()> mlCapable{"MatchSettingsServices", "mlCapable"};
//       // Optional: no streaming chat exists on this machine unless one is linked.
//       OptionalHook<bool()> streamingConnected;
//   };
//
// An optional hook is a plain std::function with the one-line reason beside it.
// Aggregate initialisation by position is not supported: assign members by name.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace scrivora {

template <typename Signature>
using OptionalHook = std::function<Signature>;

namespace wiring {
// Logs the first empty call of `owner`.`member` at error level and counts every one.
void ReportNotConnected(const char* owner, const char* member);
}  // namespace wiring

class RequiredHookBase {
public:
    constexpr RequiredHookBase(const char* owner, const char* member) : owner_(owner), member_(member) {}
    const char* Owner() const { return owner_; }
    const char* Member() const { return member_; }
    std::string Name() const { return std::string(owner_) + "." + member_; }

protected:
    const char* owner_;
    const char* member_;
};

template <typename Signature>
class RequiredHook;

template <typename R, typename... Args>
class RequiredHook<R(Args...)> : public RequiredHookBase {
public:
    using Function = std::function<R(Args...)>;

    constexpr RequiredHook(const char* owner, const char* member) : RequiredHookBase(owner, member) {}

    // Only the target is taken over: the owner and name stay this member's.
    RequiredHook(const RequiredHook&) = default;
    RequiredHook& operator=(const RequiredHook& other) {
        function_ = other.function_;
        return *this;
    }
    RequiredHook& operator=(RequiredHook&& other) noexcept {
        function_ = std::move(other.function_);
        return *this;
    }
    template <typename F, typename = std::enable_if_t<std::is_constructible_v<Function, F&&> &&
                                                      !std::is_base_of_v<RequiredHookBase, std::decay_t<F>>>>
    RequiredHook& operator=(F&& f) {
        function_ = Function(std::forward<F>(f));
        return *this;
    }
    RequiredHook& operator=(std::nullptr_t) {
        function_ = nullptr;
        return *this;
    }

    bool Connected() const { return static_cast<bool>(function_); }
    explicit operator bool() const { return Connected(); }
    const Function& Target() const { return function_; }

    R operator()(Args... args) const {
        if (function_) return function_(std::forward<Args>(args)...);
        wiring::ReportNotConnected(owner_, member_);
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    Function function_;
};

// A deliberate "nothing happens" for a required void hook of a headless run or a test,
// with the reason it is right there: `hooks.stopMusic = NullSeam{"headless: no audio"};`
struct NullSeam {
    const char* why;
    template <typename... Args>
    void operator()(Args&&...) const {}
};

// The names of the empty ones among required hooks, for a census.
class WiringGaps {
public:
    template <typename... Hooks>
    void Check(const Hooks&... hooks) {
        (Add(hooks), ...);
    }
    const std::vector<std::string>& Names() const { return names_; }

private:
    void Add(const RequiredHookBase& hook, bool connected) {
        if (!connected) names_.push_back(hook.Name());
    }
    template <typename Signature>
    void Add(const RequiredHook<Signature>& hook) {
        Add(hook, hook.Connected());
    }
    std::vector<std::string> names_;
};

}  // namespace scrivora

#pragma once
// Bounds the password checks (tens of milliseconds of key stretching each) that one client
// address may have running at once, so a login flood from one address takes a core or two
// and not the whole machine; its further attempts wait their turn, and are refused when the
// turn does not come within the wait.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace scrivora {

class PasswordCheckGate {
public:
    PasswordCheckGate(std::size_t perAddress, std::chrono::milliseconds longestWait)
        : perAddress_(perAddress), longestWait_(longestWait) {}

    // Held while one check runs; empty when the address's share stayed taken for the whole wait.
    class Pass {
    public:
        Pass() = default;
        Pass(PasswordCheckGate* gate, std::string address) : gate_(gate), address_(std::move(address)) {}
        Pass(Pass&& other) noexcept : gate_(other.gate_), address_(std::move(other.address_)) { other.gate_ = nullptr; }
        Pass& operator=(Pass&&) = delete;
        ~Pass() {
            if (gate_ != nullptr) gate_->Leave(address_);
        }
        explicit operator bool() const { return gate_ != nullptr; }

    private:
        PasswordCheckGate* gate_ = nullptr;
        std::string address_;
    };

    Pass Enter(const std::string& address) {
        std::unique_lock lock(mutex_);
        if (!freed_.wait_for(lock, longestWait_, [&] { return running_[address] < perAddress_; })) return {};
        ++running_[address];
        return Pass(this, address);
    }

private:
    void Leave(const std::string& address) {
        std::lock_guard lock(mutex_);
        const auto it = running_.find(address);
        if (it != running_.end() && --it->second == 0) running_.erase(it);
        freed_.notify_all();
    }

    const std::size_t perAddress_;
    const std::chrono::milliseconds longestWait_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::map<std::string, std::size_t> running_;
};

}  // namespace scrivora

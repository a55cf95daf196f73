#pragma once
// Lets Close/Cancel promise that no callback of an object runs after it returns: callbacks
// run between Enter and Leave, and Shut waits until none is running, except on the I/O thread
// itself (a callback closing its own socket), where it must not wait.
//
// Every received datagram passes the gate, so it takes no lock: Enter counts itself in
// before it looks at the mark and Shut sets the mark before it looks at the count (both
// sequentially consistent), so either the callback sees the gate shut or Shut sees it
// running and waits for its Leave.
#include <atomic>

namespace scrivora::platform::detail {

class CallbackGate {
public:
    // False when the gate is shut: the callback must not run.
    bool Enter() {
        running_.fetch_add(1);
        if (shut_.load()) {
            Leave();
            return false;
        }
        return true;
    }
    void Leave() {
        if (running_.fetch_sub(1) == 1) running_.notify_all();
    }
    void Shut(bool waitForRunning) {
        shut_.store(true);
        if (!waitForRunning) return;
        for (int seen = running_.load(); seen != 0; seen = running_.load()) running_.wait(seen);
    }
    void Open() { shut_.store(false); }

    // One callback's way through the gate: entered on construction when the gate is open,
    // left on destruction, so a callback that throws still leaves.
    class Pass {
    public:
        explicit Pass(CallbackGate& gate) : gate_(gate), entered_(gate.Enter()) {}
        ~Pass() {
            if (entered_) gate_.Leave();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        explicit operator bool() const { return entered_; }

    private:
        CallbackGate& gate_;
        bool entered_;
    };

private:
    std::atomic<int> running_{0};
    std::atomic<bool> shut_{false};
};

}  // namespace scrivora::platform::detail

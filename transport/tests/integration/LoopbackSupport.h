/*
 * Links transport callbacks, which may run on other threads, to a test thread waiting for a
 * condition. A callback of Inbox or PeriodicStepper first changes state and then calls
 * Events::Notify, which makes WaitUntil evaluate the test's predicate again. Both keep a reference
 * to the Events object, so it must be declared before them and outlive them.
 */
#pragma once
// Helpers for the loopback tests: a bounded wait that wakes on every transport event, an
// inbox of delivered payloads, and a periodic step for polled clients on the I/O thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/netio/IoService.h"
#include "transport/MessageReader.h"
#include "transport/PolledUdpClientConnection.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora::testing {

using Bytes = std::vector<std::uint8_t>;

class Events {
public:
    void Notify() {
        { std::lock_guard lock(mutex_); ++count_; }
        cv_.notify_all();
    }
    // Returns as soon as done() holds (re-checked on every event), false after timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock lock(mutex_);
        // done() runs with mutex_ held, so it must not call Notify() on the same object, which
        // would lock the mutex twice.
        while (!done()) {
            // Sleeps at most 5 ms at a time, so a condition that changes without a Notify() is
            // still noticed soon.
            if (cv_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5))) ==
                    std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= deadline)
                return done();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    long count_ = 0;
};

struct Inbox {
    explicit Inbox(Events& events) : events(events) {}
    Events& events;
    std::mutex mutex;
    std::vector<Bytes> payloads;
    std::vector<SendOption> options;
    std::string disconnectReason;
    Bytes disconnectBytes;
    bool disconnected = false;

    // The handlers capture this, so the Inbox must outlive the events of the connection it is
    // attached to.
    void Attach(Connection& connection) {
        connection.DataReceived.Subscribe([this](const DataReceivedEventArgs& args) {
            const auto content = args.Message->Content();
            {
                std::lock_guard lock(mutex);
                payloads.emplace_back(content.begin(), content.end());
                options.push_back(args.SendOption);
            }
            // The payload is copied above, before the reader is given back. Notify() comes after
            // the inbox mutex is released: WaitUntil holds the Events mutex while a predicate such
            // as Count() takes the inbox mutex, and the opposite order here could deadlock.
            args.Message->Recycle();
            events.Notify();
        });
        connection.Disconnected.Subscribe([this](Connection*, const DisconnectedEventArgs& args) {
            {
                std::lock_guard lock(mutex);
                disconnected = true;
                disconnectReason = args.Reason;
                if (args.Message) {
                    const auto content = args.Message->Content();
                    disconnectBytes.assign(content.begin(), content.end());
                }
            }
            events.Notify();
        });
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return payloads.size();
    }
    bool Disconnected() {
        std::lock_guard lock(mutex);
        return disconnected;
    }
};

// Runs RunPeriodicStep of a polled client every intervalMs on the I/O thread.
class PeriodicStepper {
public:
    PeriodicStepper(TransportRuntime& runtime, std::weak_ptr<PolledUdpClientConnection> connection, Events& events,
                    int intervalMs = 10)
        : timer_(runtime.CreateTimer(intervalMs, intervalMs, [connection, &events] {
              // The weak pointer means the stepper does not keep the client alive. Once the client
              // is gone, the timer only wakes waiters.
              if (auto c = connection.lock()) c->RunPeriodicStep();
              events.Notify();
          })) {}
    ~PeriodicStepper() { timer_->Cancel(); }

private:
    std::unique_ptr<TransportTimer> timer_;
};

}  // namespace scrivora::testing

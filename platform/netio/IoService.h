#pragma once
// The one I/O thread of the network layer. UDP receives, timers and pings complete on it;
// their callbacks only produce data and hand it to the main thread (MainThreadQueue).
// Stopping joins the thread; callbacks still queued are dropped.
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/OptionalHook.h"

namespace scrivora::platform {

struct IoServiceConfig {
    // Where failures inside I/O-thread callbacks are reported (a callback that threw).
    // Runs on the I/O thread. Optional: empty reports to the platform's RuntimeLog,
    // which reaches the game's log.
    OptionalHook<void(const std::string&)> reportError;
};

class IoService {
public:
    explicit IoService(IoServiceConfig config = {});
    ~IoService();
    IoService(const IoService&) = delete;
    IoService& operator=(const IoService&) = delete;

    // Runs the action on the I/O thread; after Stop it is dropped.
    void Post(std::function<void()> action);
    bool IsIoThread() const;
    bool IsRunning() const;
    // Stops the thread and joins it (a no-op on the I/O thread itself, where it only asks).
    void Stop();

    struct Impl;
    Impl& GetImpl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace scrivora::platform

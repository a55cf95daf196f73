#pragma once
// The product's TransportRuntime: the steady clock and timers on the network I/O thread.
// Timer ticks run on the I/O thread, like socket receives.
#include <memory>

#include "transport/TransportRuntime.h"

namespace scrivora::platform {
class IoService;
}

namespace scrivora {

class SystemTransportRuntime final : public TransportRuntime {
public:
    explicit SystemTransportRuntime(platform::IoService& io) : io_(io) {}

    std::int64_t NowMs() const override;
    std::unique_ptr<TransportTimer> CreateTimer(std::int64_t dueMs, std::int64_t periodMs,
                                                std::function<void()> tick) override;
    platform::IoService& Io() const { return io_; }

private:
    platform::IoService& io_;
};

}  // namespace scrivora

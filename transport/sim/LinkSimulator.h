#pragma once
// One direction of a simulated network link: datagrams sent into it are lost, duplicated,
// delayed and reordered as its conditions say, and reach the destination through the
// simulated runtime's clock. Deterministic for a given seed.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/runtime/Callback.h"
#include "transport/sim/SimulatedRuntime.h"

namespace scrivora::sim {

struct LinkConditions {
    double lossRate = 0.0;       // share of datagrams dropped, 0 to 1
    double duplicateRate = 0.0;  // share of datagrams delivered twice
    int delayMs = 0;             // base one-way delay
    int jitterMs = 0;            // extra random delay 0..jitterMs; reorders datagrams
    bool cut = false;            // drop everything
};

class LinkSimulator {
public:
    using Destination = Callback<void(std::vector<std::uint8_t> datagram)>;
    // Sees every datagram offered to the link, before loss, with the clock time.
    using Tap = Callback<void(std::int64_t nowMs, const std::vector<std::uint8_t>& datagram)>;

    LinkSimulator(std::shared_ptr<SimulatedRuntime> runtime, LinkConditions conditions, std::uint32_t seed);

    void SetDestination(Destination destination) { destination_ = std::move(destination); }
    void SetConditions(LinkConditions conditions) { conditions_ = conditions; }
    void SetTap(Tap tap) { tap_ = std::move(tap); }
    const LinkConditions& Conditions() const { return conditions_; }

    void Send(std::vector<std::uint8_t> datagram);

    int Offered() const { return offered_; }
    int Dropped() const { return dropped_; }
    int Duplicated() const { return duplicated_; }

private:
    void DeliverLater(std::vector<std::uint8_t> datagram);

    std::shared_ptr<SimulatedRuntime> runtime_;
    LinkConditions conditions_;
    std::mt19937 random_;
    Destination destination_;
    Tap tap_;
    int offered_ = 0;
    int dropped_ = 0;
    int duplicated_ = 0;
};

}  // namespace scrivora::sim

// Loses, duplicates, delays and reorders datagrams as its conditions say, always delivering through
// the clock.
#include "transport/sim/LinkSimulator.h"

namespace scrivora::sim {

LinkSimulator::LinkSimulator(std::shared_ptr<SimulatedRuntime> runtime, LinkConditions conditions, std::uint32_t seed)
    : runtime_(std::move(runtime)), conditions_(conditions), random_(seed) {}

void LinkSimulator::Send(std::vector<std::uint8_t> datagram) {
    ++offered_;
    if (tap_) tap_(runtime_->NowMs(), datagram);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (conditions_.cut || chance(random_) < conditions_.lossRate) {
        ++dropped_;
        return;
    }
    if (chance(random_) < conditions_.duplicateRate) {
        ++duplicated_;
        DeliverLater(datagram);
    }
    DeliverLater(std::move(datagram));
}

void LinkSimulator::DeliverLater(std::vector<std::uint8_t> datagram) {
    int delay = conditions_.delayMs;
    if (conditions_.jitterMs > 0) delay += std::uniform_int_distribution<int>(0, conditions_.jitterMs)(random_);
    // Always through the clock, never straight into the peer: a send never re-enters the
    // receiving connection on the sender's stack.
    runtime_->Schedule(delay, [destination = destination_, datagram = std::move(datagram)]() mutable {
        if (destination) destination(std::move(datagram));
    });
}

}  // namespace scrivora::sim

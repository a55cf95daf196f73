// The relay choice's pings over the ping service: one round for the set, measured times
// as they are, failed pings as not measured.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "lobby/PingHelperRelayPings.h"

namespace scrivora {
namespace {

// Answers pings from a table without a network. An address missing from it gets 0, which counts as
// a failed ping.
class ScriptedPingService final : public PingService {
public:
    std::map<std::string, int> times;  // below 1: no reply
    int started = 0;
    std::shared_ptr<PendingPing> Start(const std::string& address) override {
        ++started;
        return std::make_shared<Done>(times.count(address) ? times.at(address) : 0);
    }

private:
    struct Done final : PendingPing {
        explicit Done(int ms) : ms(ms) {}
        // Done from the start, yet the result is only picked up when the helper is updated.
        bool IsDone() const override { return true; }
        int TimeMs() const override { return ms; }
        int ms;
    };
};

TEST(PingHelperRelayPings, OneRoundForTheSetAndFailuresCountAsNotMeasured) {
    ScriptedPingService service;
    service.times = {{"198.51.100.1", 80}};
    PingHelper helper(service);
    // Each object refers to the one declared before it, so this order also keeps them alive long
    // enough.
    PingHelperRelayPings pings(helper);
    int done = 0;
    pings.PingAll({"198.51.100.1", "198.51.100.2"}, true, 5.0, 60.0, [&] { ++done; });
    // Time moves on 0.1 s a frame and the loop stops once the callback has run; three frames are
    // the limit.
    for (int frame = 1; frame <= 3 && done == 0; ++frame) helper.Update(frame * 0.1);
    EXPECT_EQ(done, 1);
    // One start per address: the failed ping is not repeated.
    EXPECT_EQ(service.started, 2);
    EXPECT_EQ(pings.LatestPingMs("198.51.100.1"), 80);
    EXPECT_EQ(pings.LatestPingMs("198.51.100.2"), std::nullopt) << "a failed ping";
    EXPECT_EQ(pings.LatestPingMs("198.51.100.3"), std::nullopt) << "never pinged";

    pings.PingAll({}, false, 5.0, 60.0, [&] { ++done; });
    helper.Update(0.5);
    EXPECT_EQ(done, 2) << "an empty set ends at once";
}

}  // namespace
}  // namespace scrivora

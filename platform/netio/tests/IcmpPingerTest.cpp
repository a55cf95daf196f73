// Checks that a loopback ping succeeds or fails cleanly within its time-out, and that a stopped
// service fails at once.
#include "platform/netio/IcmpPinger.h"

#include <gtest/gtest.h>

#include <future>

namespace scrivora::platform {
namespace {

using namespace std::chrono_literals;

// Whether this machine lets us open ICMP datagram sockets decides which path we can see;
// both must finish within the time-out and say what happened.
TEST(IcmpPingerTest, LoopbackPingSucceedsOrFailsCleanly) {
    IoService io;
    IcmpPinger pinger(io);
    std::promise<PingResult> promise;
    auto operation =
        pinger.Ping(IpAddress::Loopback(AddressFamily::V4), 2000ms, [&](const PingResult& r) { promise.set_value(r); });
    auto future = promise.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    const PingResult result = future.get();
    EXPECT_TRUE(operation->IsDone());
    if (IcmpPinger::IsPermitted(AddressFamily::V4)) {
        EXPECT_TRUE(result.success) << result.error;
        EXPECT_GE(result.roundTripMs, 0);
    } else {
        EXPECT_FALSE(result.success);
        EXPECT_NE(result.error.find("not permitted"), std::string::npos) << result.error;
    }
}

TEST(IcmpPingerTest, StoppedServiceFailsAtOnce) {
    IoService io;
    io.Stop();
    IcmpPinger pinger(io);
    auto operation = pinger.Ping(IpAddress::Loopback(AddressFamily::V4), 100ms);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Result().success);
}

}  // namespace
}  // namespace scrivora::platform

// Tests the I/O timers with short real delays and bounded waits: re-arming, periodic ticks and
// cancelling.
#include "platform/netio/IoTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace scrivora::platform {
namespace {

using namespace std::chrono_literals;

// Timers run on the system clock; these tests use delays of a few milliseconds and wait on
// the callbacks with a bounded wait.

TEST(IoTimerTest, OneShotFiresOnceOnTheIoThread) {
    IoService io;
    IoTimer timer(io);
    std::promise<bool> fired;
    timer.StartOnce(1ms, [&] { fired.set_value(io.IsIoThread()); });
    auto future = fired.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(future.get());
    EXPECT_FALSE(timer.IsArmed());
}

TEST(IoTimerTest, RearmingReplacesTheEarlierSchedule) {
    IoService io;
    IoTimer timer(io);
    std::atomic<int> first{0};
    std::promise<void> second;
    timer.StartOnce(1h, [&] { ++first; });
    timer.StartOnce(1ms, [&] { second.set_value(); });
    ASSERT_EQ(second.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_EQ(first.load(), 0);
}

TEST(IoTimerTest, PeriodicKeepsFiringUntilCancelledFromItsCallback) {
    IoService io;
    IoTimer timer(io);
    std::atomic<int> ticks{0};
    std::promise<void> done;
    timer.StartPeriodic(1ms, [&] {
        if (++ticks == 5) {
            timer.Cancel();
            done.set_value();
        }
    });
    ASSERT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(timer.IsArmed());
    // A tick already queued must not run after the cancel: stop the service and look.
    io.Stop();
    EXPECT_EQ(ticks.load(), 5);
}

TEST(IoTimerTest, CancelFromAnotherThreadWaitsForARunningCallback) {
    IoService io;
    IoTimer timer(io);
    std::promise<void> entered;
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    timer.StartOnce(0ms, [&] {
        entered.set_value();
        while (!release) std::this_thread::yield();
        finished = true;
    });
    ASSERT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);
    std::thread releaser([&] { release = true; });
    timer.Cancel();
    EXPECT_TRUE(finished);  // Cancel returned only after the callback ended
    releaser.join();
}

}  // namespace
}  // namespace scrivora::platform

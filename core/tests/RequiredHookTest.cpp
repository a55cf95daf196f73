// Tests that an unconnected required hook logs once, counts calls and shows up as a gap.
#include "core/RequiredHook.h"

#include <gtest/gtest.h>

#include "core/WiringLog.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Follows a hook through its three states: empty, connected and deliberately silenced with
// NullSeam. Calls on an empty required hook land in counters shared by the whole process, so tests
// that read them call ResetForTests first.
struct Bag {
    RequiredHook<int(int)> twice{"Bag", "twice"};
    RequiredHook<void()> ping{"Bag", "ping"};
    OptionalHook<void()> changed;  // Optional: a notification nobody may listen to.
};

TEST(RequiredHookTest, EmptyCallLogsOnceCountsEveryCallAndAnswersDefault) {
    testsupport::ScopedLogCapture capture;
    wiring::ResetForTests();
    Bag bag;
    EXPECT_FALSE(bag.twice);
    // An empty hook with a result answers with a default value, 0 for int, and the caller carries
    // on.
    EXPECT_EQ(bag.twice(4), 0);
    EXPECT_EQ(bag.twice(5), 0);
    bag.ping();
    ASSERT_EQ(capture.recorder->lines.size(), 2u);
    EXPECT_NE(capture.recorder->lines[0].find("[Error] [Wiring] Bag.twice is not connected"), std::string::npos);
    EXPECT_NE(capture.recorder->lines[1].find("[Wiring] Bag.ping is not connected"), std::string::npos);
    EXPECT_EQ(capture.recorder->levels[0], LogLevel::Error);
    // Two calls of twice and one of ping count as three, while each name is logged and listed
    // once, in order of first use.
    EXPECT_EQ(wiring::NotConnectedCalls(), 3u);
    EXPECT_EQ(wiring::NotConnectedSeen(), (std::vector<std::string>{"Bag.twice", "Bag.ping"}));
    wiring::ResetForTests();
}

TEST(RequiredHookTest, ConnectedCallsThroughAndCopiesKeepTheirNames) {
    wiring::ResetForTests();
    Bag bag;
    bag.twice = [](int v) { return 2 * v; };
    Bag copy = bag;
    EXPECT_EQ(copy.twice(21), 42);
    EXPECT_EQ(copy.twice.Name(), "Bag.twice");
    RequiredHook<int(int)> other{"Other", "twice"};
    other = bag.twice;  // the target moves over, the name stays
    EXPECT_EQ(other.Name(), "Other.twice");
    EXPECT_EQ(other(1), 2);
    other = nullptr;
    EXPECT_FALSE(other);
    // NullSeam counts as a connection: the call does nothing and adds nothing to the counter.
    bag.ping = NullSeam{"test: nothing to ping"};
    bag.ping();
    EXPECT_EQ(wiring::NotConnectedCalls(), 0u);
}

TEST(RequiredHookTest, GapsNameOnlyTheEmptyOnes) {
    Bag bag;
    bag.ping = NullSeam{"test"};
    WiringGaps gaps;
    gaps.Check(bag.twice, bag.ping);
    EXPECT_EQ(gaps.Names(), (std::vector<std::string>{"Bag.twice"}));
}

}  // namespace
}  // namespace scrivora

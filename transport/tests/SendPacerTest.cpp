// Reliable-send pacing on simulated time: one id per interval on average, the caller never
// waits, fragments take one turn per id, the order holds, a flush and a stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "transport/SendPacer.h"
#include "transport/sim/SimulatedRuntime.h"

namespace scrivora {
namespace {

using sim::SimulatedRuntime;

struct Sent {
    std::uint8_t tag;
    std::int64_t atMs;
};

class SendPacerTest : public ::testing::Test {
protected:
    std::shared_ptr<SimulatedRuntime> runtime = SimulatedRuntime::Create(1000);
    std::vector<Sent> sent;
    std::vector<SendErrors> failures;
    SendErrors sinkResult = SendErrors::None;

    std::unique_ptr<SendPacer> MakePacer(int minIdIntervalMs) {
        return std::make_unique<SendPacer>(
            runtime, minIdIntervalMs,
            [this](SendPacer::Message& message) {
                sent.push_back({message.bytes.at(0), runtime->NowMs() - 1000});
                return sinkResult;
            },
            [this](SendErrors error) { failures.push_back(error); });
    }
    static SendPacer::Message Message(std::uint8_t tag, int ids = 1) {
        return {{tag, 0, 0}, 3, SendOption::Reliable, ids};
    }
    std::vector<std::int64_t> Times() const {
        std::vector<std::int64_t> times;
        for (const Sent& s : sent) times.push_back(s.atMs);
        return times;
    }
};

TEST_F(SendPacerTest, ABurstLeavesOneIdPerIntervalWithoutMakingTheCallerWait) {
    struct Case {
        int intervalMs;
        std::vector<std::int64_t> expectedMs;
    };
    for (const Case& c : {Case{1, {0, 1, 2, 3, 4}}, Case{5, {0, 5, 10, 15, 20}}}) {
        sent.clear();
        auto pacer = MakePacer(c.intervalMs);
        const std::int64_t start = runtime->NowMs();
        for (std::uint8_t tag = 0; tag < 5; ++tag) EXPECT_EQ(pacer->Submit(Message(tag)), SendErrors::None);
        // All five submits returned at the same simulated instant: only the first has left.
        EXPECT_EQ(runtime->NowMs(), start);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(pacer->Queued(), 4);
        runtime->AdvanceBy(c.intervalMs - 1);
        EXPECT_EQ(sent.size(), 1u) << "nothing leaves before its turn";
        runtime->AdvanceBy(100);
        std::vector<std::int64_t> expected;
        for (std::int64_t t : c.expectedMs) expected.push_back(t + start - 1000);
        EXPECT_EQ(Times(), expected) << "interval " << c.intervalMs;
        for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].tag, i);
        EXPECT_EQ(pacer->Queued(), 0);
    }
}

TEST_F(SendPacerTest, AFragmentedMessageTakesOneTurnPerId) {
    auto pacer = MakePacer(1);
    pacer->Submit(Message(1, 3));  // three fragment ids
    pacer->Submit(Message(2));
    pacer->Submit(Message(3, 2));
    pacer->Submit(Message(4));
    runtime->AdvanceBy(50);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{0, 3, 4, 6}));
}

TEST_F(SendPacerTest, AnIdleConnectionSendsAtOnceAndBuildsNoCredit) {
    auto pacer = MakePacer(1);
    pacer->Submit(Message(1));
    runtime->AdvanceBy(100);
    // A long pause earns no burst: after one direct send the next waits its millisecond.
    pacer->Submit(Message(2));
    pacer->Submit(Message(3));
    EXPECT_EQ(sent.size(), 2u);
    runtime->AdvanceBy(1);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{0, 100, 101}));
}

TEST_F(SendPacerTest, ASubmitBehindTheQueueWaitsItsTurnEvenWhenTheTimeHasCome) {
    auto pacer = MakePacer(10);
    pacer->Submit(Message(1));
    pacer->Submit(Message(2));  // queued for 10 ms
    runtime->AdvanceBy(10);
    EXPECT_EQ(sent.size(), 2u);
    pacer->Submit(Message(3));  // too soon again: queued for 20 ms
    runtime->AdvanceBy(5);
    pacer->Submit(Message(4));
    runtime->AdvanceBy(100);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{0, 10, 20, 30}));
}

// A caller may take a free turn and send itself: it counts like a direct send, and is
// refused while anything waits, before the turn comes, and after a stop.
TEST_F(SendPacerTest, ATakenTurnCountsAsASendAndIsRefusedBehindTheQueue) {
    auto pacer = MakePacer(2);
    EXPECT_TRUE(pacer->TakeTurn(1));
    EXPECT_FALSE(pacer->TakeTurn(1)) << "the next id waits its interval";
    pacer->Submit(Message(1));  // queued behind the taken turn
    runtime->AdvanceBy(1);
    EXPECT_TRUE(sent.empty());
    runtime->AdvanceBy(1);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{2}));
    runtime->AdvanceBy(10);
    EXPECT_TRUE(pacer->TakeTurn(3));  // three fragment ids: the next turn is 6 ms away
    runtime->AdvanceBy(5);
    EXPECT_FALSE(pacer->TakeTurn(1));
    pacer->Submit(Message(2));
    runtime->AdvanceBy(1);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{2, 18}));
    pacer->Submit(Message(3));  // queued for 2 ms
    EXPECT_FALSE(pacer->TakeTurn(1));
    runtime->AdvanceBy(2);
    EXPECT_EQ(Times(), (std::vector<std::int64_t>{2, 18, 20}));
    EXPECT_FALSE(pacer->TakeTurn(1));
    runtime->AdvanceBy(2);
    EXPECT_TRUE(pacer->TakeTurn(1));
    pacer->Stop();
    runtime->AdvanceBy(100);
    EXPECT_FALSE(pacer->TakeTurn(1));
}

TEST_F(SendPacerTest, FlushSendsTheQueueAtOnceInOrder) {
    auto pacer = MakePacer(1000);
    for (std::uint8_t tag = 0; tag < 4; ++tag) pacer->Submit(Message(tag));
    pacer->Flush();
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].tag, i);
        EXPECT_EQ(sent[i].atMs, 0);
    }
    runtime->AdvanceBy(5000);
    EXPECT_EQ(sent.size(), 4u) << "the cancelled turn sends nothing twice";
}

TEST_F(SendPacerTest, StopDropsTheQueueAndRefusesLaterSends) {
    auto pacer = MakePacer(1);
    for (std::uint8_t tag = 0; tag < 4; ++tag) pacer->Submit(Message(tag));
    pacer->Stop();
    EXPECT_EQ(pacer->Queued(), 0);
    EXPECT_EQ(pacer->Submit(Message(9)), SendErrors::Disconnected);
    runtime->AdvanceBy(100);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SendPacerTest, ADirectFailureIsReturnedAndAQueuedOneIsReported) {
    auto pacer = MakePacer(1);
    sinkResult = SendErrors::Disconnected;
    EXPECT_EQ(pacer->Submit(Message(1)), SendErrors::Disconnected);
    EXPECT_EQ(pacer->Submit(Message(2)), SendErrors::None);  // queued: nobody waits for it
    EXPECT_TRUE(failures.empty());
    runtime->AdvanceBy(1);
    EXPECT_EQ(failures, (std::vector<SendErrors>{SendErrors::Disconnected}));
}

TEST_F(SendPacerTest, ATickAfterThePacerIsGoneDoesNothing) {
    auto pacer = MakePacer(1);
    pacer->Submit(Message(1));
    pacer->Submit(Message(2));
    pacer.reset();
    runtime->AdvanceBy(10);
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
}  // namespace scrivora

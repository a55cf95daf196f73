// The reliability protocol end to end on the simulated wire: loss, duplication,
// reordering, fragments, resend timing, keep-alive and the id wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "transport/MessageWriter.h"
#include "transport/ReceiveWindow.h"
#include "transport/tests/TransportTestSupport.h"

namespace scrivora {
namespace {

using sim::InMemoryPair;
using sim::LinkConditions;
using sim::SimulatedRuntime;
using testing::Bytes;
using testing::Delivered;
using testing::Recorder;

// Runs a client and a server over a simulated link, or one connection against a recorder, and
// checks what arrives, when packets are resent and when a connection gives up. Time passes only
// when a test advances the runtime, so results can be exact to the millisecond and a wait is a
// condition with a time limit. Messages carry a number that is read back from the payload to
// detect loss or repetition. The last tests drive the receive window directly, since it decides
// which ids are new, late or duplicate.
constexpr LinkConditions kLossy{0.20, 0.05, 20, 40, false};
constexpr LinkConditions kClean{};

// Starts the handshake and advances simulated time until the client is connected, returning false
// if maxMs pass first. The hello uses up the client's first reliable id, so the first message
// after it has the next one.
bool Connect(InMemoryPair& pair, std::int64_t maxMs = 10000) {
    pair.Client->ConnectAsync(Bytes{1, 2, 3});
    return pair.Runtime->AdvanceUntil([&] { return pair.Client->State() == ConnectionState::Connected; }, maxMs);
}

// Builds a message of 10 + extraBytes bytes: three of packet header, three of message header, four
// for the number and the filler. The filler depends on the number, so bytes from another message
// would be noticed.
PooledWriter Numbered(std::uint32_t number, int extraBytes = 0) {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    writer->StartMessage(1);
    writer->Write(number);
    for (int i = 0; i < extraBytes; ++i) writer->Write(static_cast<std::uint8_t>((number + i) * 31));
    writer->EndMessage();
    return writer;
}

std::uint32_t NumberOf(const Bytes& payload) {
    // A delivered payload has lost its packet header, so the number follows the three message
    // header bytes. The top byte is widened to unsigned first, because shifting it as an int could
    // reach the sign bit.
    return payload[3] | (payload[4] << 8) | (payload[5] << 16) | (static_cast<std::uint32_t>(payload[6]) << 24);
}

TEST(ReliabilityTest, TenThousandMessagesExactlyOnceAcrossTheIdWrap) {
    auto runtime = SimulatedRuntime::Create();
    InMemoryPair pair = InMemoryPair::Create(runtime, kLossy, kLossy, 17);
    // Start close to the wrap so that the run crosses 65535 -> 0.
    pair.Client->SetNextReliableIdForTesting(62000);
    // The hello takes id 62000, so both ends must be set before Connect. A window still at 65535
    // would see 62000 as 62001 ahead, more than 32768, and treat it as old.
    pair.Server->SetReceiveWindowLastForTesting(61999);
    ASSERT_TRUE(Connect(pair));

    Delivered delivered;
    delivered.Attach(*pair.Server);
    constexpr std::uint32_t kCount = 10000;
    std::uint32_t next = 0;
    while (next < kCount) {
        // Twenty messages every 10 ms, so sending takes about five simulated seconds and the ids
        // wrap after some 3500 messages.
        for (int burst = 0; burst < 20 && next < kCount; ++burst, ++next) {
            ASSERT_EQ(pair.Client->Send(*Numbered(next)), SendErrors::None);
        }
        runtime->AdvanceBy(10);
    }
    // Waits for at least the full count; the exact count is checked after the link has settled, so
    // that an extra delivery can still show up.
    ASSERT_TRUE(runtime->AdvanceUntil([&] { return delivered.payloads.size() >= kCount; }, 20000, 10));
    // Until every acknowledgement got through; late duplicates must not surface meanwhile.
    EXPECT_TRUE(runtime->AdvanceUntil([&] { return pair.Client->PendingReliableCount() == 0; }, 9000, 10));

    std::vector<int> seen(kCount, 0);
    // The checked access throws if a damaged payload yields a number outside the range.
    for (const Bytes& payload : delivered.payloads) ++seen.at(NumberOf(payload));
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    EXPECT_EQ(delivered.payloads.size(), kCount);
    EXPECT_EQ(pair.Client->State(), ConnectionState::Connected);
    // These counters prove that the link really lost and repeated packets. Without them the test
    // could pass on a link that did neither.
    EXPECT_GT(pair.Client->Statistics.MessagesResent(), 1000);
    EXPECT_GT(pair.Server->Statistics.DuplicatesReceived(), 0);
    EXPECT_GT(pair.ClientToServer->Duplicated(), 0);
}

TEST(ReliabilityTest, LargeMessagesReassembleOnALossyLink) {
    auto runtime = SimulatedRuntime::Create();
    InMemoryPair pair = InMemoryPair::Create(runtime, kLossy, kLossy, 5);
    ASSERT_TRUE(Connect(pair));
    Delivered delivered;
    delivered.Attach(*pair.Server);

    std::vector<Bytes> sent;
    for (std::uint32_t n = 0; n < 4; ++n) {
        // Ten bytes are headers and the number, so the writer ends at 60000 and is cut into 51
        // pieces.
        PooledWriter writer = Numbered(n, 60000 - 10);
        ASSERT_EQ(writer->Position, 60000);
        // Kept without the packet header, to match what is delivered.
        sent.emplace_back(writer->Buffer.begin() + 3, writer->Buffer.begin() + writer->Position);
        ASSERT_EQ(pair.Client->Send(*writer), SendErrors::None);
    }
    ASSERT_TRUE(runtime->AdvanceUntil([&] { return delivered.payloads.size() == 4; }, 20000, 10));
    // Each message is finished by whichever of its pieces arrives last, so the four can complete
    // in any order.
    std::sort(delivered.payloads.begin(), delivered.payloads.end(),
              [](const Bytes& a, const Bytes& b) { return NumberOf(a) < NumberOf(b); });
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(delivered.payloads[i], sent[i]) << i;
        EXPECT_EQ(delivered.options[i], SendOption::Reliable);
    }
    // A late duplicate piece must not open a new partial message after its message was delivered.
    EXPECT_EQ(pair.Server->FragmentReceiver.InProgressCount(), 0);
}

TEST(ReliabilityTest, KeepAliveDisconnectsASilentPeerAfterTenAndAHalfSeconds) {
    auto runtime = SimulatedRuntime::Create();
    InMemoryPair pair = InMemoryPair::Create(runtime, kClean, kClean, 1);
    const std::int64_t helloAt = runtime->NowMs();  // the hello is the last reliable send
    ASSERT_TRUE(Connect(pair));
    LinkConditions cut;
    cut.cut = true;
    // Both directions are cut once the connection is up, so pings get no answer and nothing
    // arrives from the server.
    pair.ClientToServer->SetConditions(cut);
    pair.ServerToClient->SetConditions(cut);

    std::int64_t endedAt = -1;
    std::string reason;
    pair.Client->Disconnected.Subscribe([&](Connection*, const DisconnectedEventArgs& args) {
        endedAt = runtime->NowMs();
        reason = args.Reason;
    });
    // Stops one millisecond short of the limit, counted from the hello and not from the moment of
    // connecting.
    runtime->AdvanceBy(helloAt + 10499 - runtime->NowMs());
    EXPECT_EQ(pair.Client->State(), ConnectionState::Connected);
    // Pings go out every 1500 ms, and the sixth at 9000. The connection ends when the next would
    // be due, 7 * 1500 = 10500.
    EXPECT_EQ(pair.Client->PingsSinceAck(), 6);
    runtime->AdvanceBy(1);
    EXPECT_EQ(endedAt - helloAt, 10500);
    EXPECT_EQ(reason, "Sent 6 pings that remote has not responded to.");
    EXPECT_TRUE(pair.Client->IsDisposed());
}

TEST(ReliabilityTest, AnsweredPingsKeepAnIdleConnectionOpen) {
    auto runtime = SimulatedRuntime::Create();
    InMemoryPair pair = InMemoryPair::Create(runtime, kClean, {0, 0, 30, 0, false}, 1);
    ASSERT_TRUE(Connect(pair));
    // Several times longer than a silent peer is allowed, so the connection survives only because
    // its pings are answered.
    runtime->AdvanceBy(60000);
    EXPECT_EQ(pair.Client->State(), ConnectionState::Connected);
    // A minute has room for 40 intervals of 1500 ms; 30 leaves some slack.
    EXPECT_GE(pair.Server->Statistics.PingMessagesReceived(), 30);
    // The estimate follows the measured round trip (30 ms one way back).
    EXPECT_NEAR(pair.Client->AveragePingMs(), 30.0f, 2.0f);
}

// One setting with the send times it must lead to. A timeout of 0 lets the connection compute it.
struct ResendCase {
    int resendTimeoutMs;
    std::vector<std::int64_t> expectedSendTimes;  // first ones, relative to the first send
};

TEST(ReliabilityTest, ResendsFollowTheGrowingScheduleAndGiveUpAtNineSeconds) {
    // With 100 ms the gaps are 100, 200 and 600, then stay at 1000. The send at 8900 is the last,
    // since the packet is given up at 9000.
    const ResendCase cases[] = {
        {100, {0, 100, 300, 900, 1900, 2900, 3900, 4900, 5900, 6900, 7900, 8900}},
        // Computed from the estimate and the size; 901 falls between two 10 ms passes.
        {0, {0, 300, 910, 1910, 2910}},
    };
    for (const ResendCase& c : cases) {
        auto runtime = SimulatedRuntime::Create();
        InMemoryPair pair = InMemoryPair::Create(runtime, kClean, kClean, 1);
        ASSERT_TRUE(Connect(pair));
        // At 1234 this advances 6 ms to 1240; when already aligned it moves a full 10. Without it
        // the expected times would be off by the remainder.
        runtime->AdvanceBy(10 - runtime->NowMs() % 10);  // align with the 10 ms resend pass
        pair.Client->ResendTimeoutMs = c.resendTimeoutMs;
        LinkConditions cut;
        cut.cut = true;
        pair.ClientToServer->SetConditions(cut);
        std::vector<std::int64_t> sendTimes;
        // The tap also sees datagrams that the cut link then drops, so every attempt is recorded.
        pair.ClientToServer->SetTap([&](std::int64_t now, const Bytes& datagram) {
            // Byte 8 is the option behind the prefix. Taking just reliable data keeps pings out of
            // the list.
            if (datagram.size() > 8 && datagram[8] == 1) sendTimes.push_back(now);
        });
        std::string reason;
        std::int64_t endedAt = -1;
        pair.Client->Disconnected.Subscribe([&](Connection*, const DisconnectedEventArgs& args) {
            reason = args.Reason;
            endedAt = runtime->NowMs();
        });
        const std::int64_t start = runtime->NowMs();
        ASSERT_EQ(pair.Client->Send(*Numbered(1)), SendErrors::None);
        runtime->AdvanceBy(9500);
        // The list may hold only the first sends, so more than that is allowed.
        ASSERT_GE(sendTimes.size(), c.expectedSendTimes.size());
        for (std::size_t i = 0; i < c.expectedSendTimes.size(); ++i)
            EXPECT_EQ(sendTimes[i] - start, c.expectedSendTimes[i]) << "send " << i << " timeout " << c.resendTimeoutMs;
        EXPECT_EQ(endedAt - start, 9000);
        // Searching from position 0 alone makes this a test of the beginning; the rest of the text
        // is left open. The id is 1 because the hello had 0, and the size is 3 + 3 + 4.
        EXPECT_EQ(reason.rfind("Reliable packet 1 (size=10) was not ack'd after 9000ms (", 0), 0u) << reason;
    }
}

TEST(ReliabilityTest, ResendLimitEndsTheConnectionEarly) {
    auto runtime = SimulatedRuntime::Create();
    InMemoryPair pair = InMemoryPair::Create(runtime, kClean, kClean, 1);
    ASSERT_TRUE(Connect(pair));
    pair.Client->ResendTimeoutMs = 100;
    // Two resends are allowed. They fall at 100 and 300 ms, and the third, due at 900, ends the
    // connection instead of waiting for the nine seconds.
    pair.Client->ResendLimit = 2;
    LinkConditions cut;
    cut.cut = true;
    pair.ClientToServer->SetConditions(cut);
    std::string reason;
    pair.Client->Disconnected.Subscribe([&](Connection*, const DisconnectedEventArgs& args) { reason = args.Reason; });
    ASSERT_EQ(pair.Client->Send(*Numbered(1)), SendErrors::None);
    runtime->AdvanceBy(1000);
    EXPECT_NE(reason.find("was not ack'd after 3 resends"), std::string::npos) << reason;
}

TEST(ReliabilityTest, HelloIsAcknowledgedTenTimesEachCopy) {
    Recorder wire;
    wire.connection->StartAsServer();
    wire.Feed({8, 0, 0, 0, 0x42});
    // One hello is answered with ten identical acknowledgements, so a single one getting through
    // is enough.
    EXPECT_EQ(wire.Packets().size(), 10u);
    for (const Bytes& packet : wire.Packets()) EXPECT_EQ(packet, (Bytes{10, 0, 0, 0xFF}));
    wire.Feed({8, 0, 0, 0, 0x42});  // a duplicate for the window, acknowledged again
    EXPECT_EQ(wire.Packets().size(), 20u);
    // The counter includes the duplicate, although the window has seen its id before.
    EXPECT_EQ(wire.connection->Statistics.HelloMessagesReceived(), 2);
}

TEST(ReliabilityTest, AcknowledgementsOfThreeBytesAndUnknownIds) {
    Recorder wire;
    wire.connection->StartAsServer();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(wire.connection->Send(*Numbered(i)), SendErrors::None);
    // Without a mask byte nothing may be concluded about ids 1 and 0, so they stay pending.
    wire.Feed({10, 0, 2});  // three bytes: id 2 only
    EXPECT_EQ(wire.connection->PendingReliableCount(), 2);
    wire.Feed({10, 0x70, 0x00, 0xFF});  // ids never sent: nothing happens
    EXPECT_EQ(wire.connection->PendingReliableCount(), 2);
    wire.Feed({10, 0, 2, 0x03});  // mask bits 0 and 1: ids 1 and 0
    EXPECT_EQ(wire.connection->PendingReliableCount(), 0);
    // Id 2 was acknowledged twice but is counted once.
    EXPECT_EQ(wire.connection->Statistics.ReliablePacketsAcknowledged(), 3);
}

// ---- receive window ------------------------------------------------------------------

TEST(ReceiveWindowTest, EdgeCasesOfNewAndOld) {
    struct Case {
        std::uint16_t last;
        std::uint16_t id;
        bool accepted;
    };
    // The distance is the 16-bit difference id - last: 1 to 32768 is new, 0 or more is old. From
    // 65534 to 1 it is 3; from 100 to 99 it is 65535.
    const Case cases[] = {
        {65535, 0, true},      // the first id of a connection
        {65534, 1, true},      // across the wrap
        {65535, 32767, true},  // 32768 ahead
        {0, 32768, true},      // exactly 32768 ahead is new
        {0, 32769, false},     // one more is behind and not missing
        {100, 100, false},     // the newest itself
        {100, 99, false},
    };
    for (const Case& c : cases) {
        ReceiveWindow window;
        // Resetting leaves no missing ids, so an id from behind cannot be accepted as late.
        window.ResetTo(c.last);
        EXPECT_EQ(window.Accept(c.id), c.accepted) << c.last << " -> " << c.id;
    }
    ReceiveWindow window;
    window.ResetTo(65534);
    // Moving from 65534 to 1 skips 65535 and 0, and both must be recorded across the wrap.
    ASSERT_TRUE(window.Accept(1));
    EXPECT_TRUE(window.IsMissing(65535));
    EXPECT_TRUE(window.IsMissing(0));
    EXPECT_EQ(window.MissingCount(), 2);
}

TEST(ReceiveWindowTest, NoDoubleDeliveryAfterTheIdsWrap) {
    // Id 1 is lost for good (a ping is never resent). Long after, the counter comes round
    // to 1 again; that packet is new, and a resent copy of it must be a duplicate.
    ReceiveWindow window;
    ASSERT_TRUE(window.Accept(0));
    ASSERT_TRUE(window.Accept(2));
    ASSERT_TRUE(window.IsMissing(1));
    // Runs to 65536, which the cast turns into id 0, so that 1 is next again. The lost id 1 must
    // have been pruned on the way, when the newest id reached 32769.
    for (int id = 3; id <= 65535 + 1; ++id) ASSERT_TRUE(window.Accept(static_cast<std::uint16_t>(id))) << id;
    EXPECT_FALSE(window.IsMissing(1));
    EXPECT_TRUE(window.Accept(1));   // the new packet with id 1
    EXPECT_FALSE(window.Accept(1));  // its resent copy
    EXPECT_EQ(window.MissingCount(), 0);
}

TEST(ReceiveWindowTest, MissingSetStaysBoundedUnderJumps) {
    ReceiveWindow window;
    // After the first step each jump is 32768 ahead, the furthest that counts as new, and skips
    // 32767 ids. The older missing ones fall out of range at the same time, so the set does not
    // add up over the rounds.
    for (int round = 0; round < 8; ++round) window.Accept(static_cast<std::uint16_t>(round * 32768 + 1));
    EXPECT_LE(window.MissingCount(), 32767);
    // A missing id stays acceptable until it falls 32768 behind.
    ReceiveWindow fresh;
    fresh.Accept(10);
    EXPECT_TRUE(fresh.IsMissing(5));
    // Puts id 5 exactly 32767 behind, the last distance at which it is kept.
    fresh.Accept(5 + 32767);
    EXPECT_TRUE(fresh.IsMissing(5));
    EXPECT_TRUE(fresh.Accept(5 + 32768));  // 5 is now 32768 behind: pruned
    EXPECT_FALSE(fresh.IsMissing(5));
}

TEST(ReceiveWindowTest, AgreesWithASimpleModelOnRandomIds) {
    // The model: a plain set, pruned one id at a time.
    std::set<std::uint16_t> missing;
    std::uint16_t last = 65535;
    auto modelAccept = [&](std::uint16_t id) {
        // The cast wraps the difference, so the model needs no special case for ids that pass
        // 65535.
        const int ahead = static_cast<std::uint16_t>(id - last);
        if (ahead >= 1 && ahead <= 32768) {
            for (int step = 1; step < ahead; ++step) missing.insert(static_cast<std::uint16_t>(last + step));
            last = id;
            missing.erase(id);
            for (auto it = missing.begin(); it != missing.end();) {
                // Erasing returns the following element, which keeps the loop valid while the set
                // shrinks.
                it = static_cast<std::uint16_t>(last - *it) >= 32768 ? missing.erase(it) : std::next(it);
            }
            return true;
        }
        // An id from behind is accepted if it was missing, and erasing it makes a second copy
        // fail.
        return missing.erase(id) == 1;
    };
    ReceiveWindow window;
    // A fixed seed lets a failing step be repeated.
    std::mt19937 random(3);
    std::uint16_t base = 0;
    for (int i = 0; i < 1000; ++i) {
        // Mostly near the newest id, sometimes far ahead or behind.
        const int spread = (i % 25 == 0) ? 40000 : 200;
        base = static_cast<std::uint16_t>(base + std::uniform_int_distribution<int>(0, 60)(random));
        // A negative sum wraps to a high id. A spread of 40000 exceeds 32768, so some ids that lie
        // ahead are far enough to count as old.
        const auto id = static_cast<std::uint16_t>(base + std::uniform_int_distribution<int>(-spread, spread)(random));
        ASSERT_EQ(window.Accept(id), modelAccept(id)) << "step " << i << " id " << id;
        // Comparing the sizes as well finds a set that has drifted apart before it leads to a
        // different answer.
        ASSERT_EQ(window.MissingCount(), static_cast<int>(missing.size())) << "step " << i;
    }
}

}  // namespace
}  // namespace scrivora

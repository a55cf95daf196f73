// The network access checker's state machine with a scripted ping, on a manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "net/client/NetworkAccessChecker.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Fake of the platform's ICMP ping (no ICMP here): each ping's outcome comes from a script
// by its number: a reply time in ms (done at once), or nullopt for a ping that never ends.
class ScriptedPings final : public PingService {
public:
    using Script = std::function<std::optional<int>(int pingIndex)>;
    explicit ScriptedPings(Script script) : script_(std::move(script)) {}
    // The address is recorded before the script is asked, so the index is the new size minus one:
    // the first ping gets 0, the second 1. The list thus doubles as the count of pings started.
    std::shared_ptr<PendingPing> Start(const std::string& address) override {
        addresses.push_back(address);
        return std::make_shared<Pending>(script_(static_cast<int>(addresses.size()) - 1));
    }
    std::vector<std::string> addresses;

private:
    // The outcome is fixed at creation and does not change later. With nullopt, IsDone() stays
    // false however often it is polled, so it is up to the checker to give up on the ping.
    struct Pending final : PendingPing {
        explicit Pending(std::optional<int> reply) : reply_(reply) {}
        bool IsDone() const override { return reply_.has_value(); }
        int TimeMs() const override { return reply_.value_or(0); }
        std::optional<int> reply_;
    };
    Script script_;
};

class NetworkAccessCheckerTest : public ::testing::Test {
protected:
    // Builds the checker last, once the script and the preferred relay are in place. An empty
    // relayIp skips the relay choice, which leaves the handler without an address to ping.
    void Start(ScriptedPings::Script script, const std::string& relayIp = "10.1.1.1") {
        pings = std::make_shared<ScriptedPings>(std::move(script));
        if (!relayIp.empty()) relays.SetPreferredRelayForNewGame(LobbyRelayServer{"eu", relayIp, 27100, 27200});
        checker = platform::SceneObject::Create(runtime, "checker")->AddComponent<NetworkAccessChecker>(pings, relays);
    }
    void Run(double seconds) {
        // Adding 0.1 repeatedly drifts: ten additions give slightly less than 1.0, so a plain t <
        // 1.0 would run an eleventh frame. The small slack keeps Run(1) at ten frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            clock->Advance(0.1);
            runtime.RunFrame();
        }
    }
    // Runs until the condition holds; false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            // The condition is tested before a frame is run, so one that already holds costs no
            // clock time. The test after the loop covers the last frame.
            if (done()) return true;
            Run(0.1);
        }
        return done();
    }

    // The declaration order matters: runtime is built from clock and relays from store, so both
    // sources must come first. Destruction runs the other way round.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(0.0);
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::MemoryKeyValueStore store;
    SkiffRelayServerHandler relays{store};
    std::shared_ptr<ScriptedPings> pings;
    NetworkAccessChecker* checker = nullptr;
};

TEST_F(NetworkAccessCheckerTest, NoRelayKnownMeansNoPingAndNotConnected) {
    // The script would answer any ping, so the missing relay address is what keeps the list empty.
    Start([](int) { return 20; }, "");
    Run(10);
    EXPECT_TRUE(pings->addresses.empty());
    EXPECT_FALSE(checker->IsConnected());
}

TEST_F(NetworkAccessCheckerTest, TwoSuccessesInARowConnectAndSixTimeoutsDisconnect) {
    // The script captures this variable by reference, so changing it later changes the answers to
    // pings not yet started. With 2, pings 0 and 1 are answered; with 0, no further one is.
    int answerUntil = 2;  // pings from this index on never answer
    Start([&](int index) { return index < answerUntil ? std::optional<int>(20) : std::nullopt; });
    ASSERT_TRUE(RunUntil([&] { return pings->addresses.size() == 1; }, 2));
    EXPECT_EQ(pings->addresses[0], "10.1.1.1");
    // Leaves a few frames for ping 0 to be judged, but is short enough that a second success has
    // not come in yet.
    Run(0.3);
    EXPECT_TRUE(checker->LastPingWasSuccessful());
    EXPECT_FALSE(checker->IsConnected());  // one success is not enough
    ASSERT_TRUE(RunUntil([&] { return checker->IsConnected(); }, 2));
    // Exactly two pings were started, so the second reply made the connection and not a later one.
    EXPECT_EQ(pings->addresses.size(), 2u);

    // Five failures (3 s each, plus the gap) keep the state; the sixth turns it.
    answerUntil = 0;
    ASSERT_TRUE(RunUntil([&] { return checker->FailedPingCount() == 5; }, 30));
    EXPECT_TRUE(checker->IsConnected());
    ASSERT_TRUE(RunUntil([&] { return checker->FailedPingCount() == 6; }, 10));
    EXPECT_FALSE(checker->IsConnected());
}

TEST_F(NetworkAccessCheckerTest, JudgingOfOnePing) {
    struct Case {
        const char* name;
        std::string relayIp;
        std::optional<int> reply;
        bool success;
    };
    // The second and third rows share the 0 ms reply and differ in the address alone, which shows
    // that the address decides how a finished ping is judged.
    const Case cases[] = {
        {"a reply counts", "10.1.1.1", 20, true},
        {"a reply time of 0 ms is no reply", "10.1.1.1", 0, false},
        {"loopback counts as soon as done", "127.0.0.1", 0, true},
        {"no answer fails after its lifetime", "10.1.1.1", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh store, relay handler, pings and checker for every row, so the counts start from
        // zero; the runtime and its clock are shared.
        platform::MemoryKeyValueStore caseStore;
        SkiffRelayServerHandler caseRelays(caseStore);
        caseRelays.SetPreferredRelayForNewGame(LobbyRelayServer{"eu", c.relayIp, 27100, 27200});
        auto casePings = std::make_shared<ScriptedPings>([&](int) { return c.reply; });
        auto* caseChecker =
            platform::SceneObject::Create(runtime, "case")->AddComponent<NetworkAccessChecker>(casePings, caseRelays);
        ASSERT_TRUE(RunUntil([&] { return casePings->addresses.size() == 1; }, 2));
        // Waits for a verdict of either kind. The 4 s limit has to stay above the 3 s after which
        // an unanswered ping is given up, or the last row would run out of time.
        ASSERT_TRUE(
            RunUntil([&] { return caseChecker->LastPingWasSuccessful() || caseChecker->FailedPingCount() > 0; }, 4));
        EXPECT_EQ(caseChecker->LastPingWasSuccessful(), c.success);
        EXPECT_EQ(caseChecker->FailedPingCount(), c.success ? 0 : 1);
        // The checker lives in the runtime that the next row steps as well, while caseRelays and
        // caseStore end with this iteration. It therefore has to go first.
        platform::SceneObject::DestroyImmediate(&caseChecker->Object());
    }
}

TEST_F(NetworkAccessCheckerTest, AlternatingSuccessAndFailureNeverResetsTheFailureCount) {
    // Even pings succeed and odd ones time out, so there are never two successes in a row. The
    // sixth failure is ping 11, after the successes of pings 0, 2, 4, 6, 8 and 10, none of which
    // sets the count back.
    Start([](int index) { return index % 2 == 0 ? std::optional<int>(20) : std::nullopt; });
    ASSERT_TRUE(RunUntil([&] { return checker->FailedPingCount() == 6; }, 60));
    EXPECT_FALSE(checker->IsConnected());
}

TEST_F(NetworkAccessCheckerTest, DebugSwitchStopsPingsAndIsExtendedWithoutAnEvent) {
    Start([](int) { return 20; });
    ASSERT_TRUE(RunUntil([&] { return checker->IsConnected(); }, 5));
    std::vector<bool> events;
    checker->DebugOnPingDisabledChanged.Subscribe([&](bool disabled) { events.push_back(disabled); });

    checker->DEBUG_DisableRCPingsForSec(5);
    EXPECT_TRUE(checker->PingsDisabledTemporarily());
    EXPECT_FALSE(checker->IsConnected());
    // Taken while pings are off, as the baseline for both checks below: no new ping during the
    // pause, and a single one until the connection is back.
    const int started = checker->PingsStarted();
    Run(3);
    checker->DEBUG_DisableRCPingsForSec(4);  // restarts the wait: 4 s from now
    // This ends 6.5 s after the first call: past its 5 s, but before the 7 s that the second call
    // set (3 + 4). Pings still being off shows that the wait was replaced.
    Run(3.5);
    EXPECT_TRUE(checker->PingsDisabledTemporarily());
    EXPECT_EQ(checker->PingsStarted(), started);
    EXPECT_EQ(events, std::vector<bool>{true});
    // Now 7.5 s after the first call, so the extended wait has run out and the event reports false
    // once.
    Run(1);
    EXPECT_FALSE(checker->PingsDisabledTemporarily());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    // Back to connected only through the ping loop: the success before the switch still
    // counts as the first of two in a row.
    ASSERT_TRUE(RunUntil([&] { return checker->IsConnected(); }, 3));
    EXPECT_EQ(checker->PingsStarted(), started + 1);
}

}  // namespace
}  // namespace scrivora

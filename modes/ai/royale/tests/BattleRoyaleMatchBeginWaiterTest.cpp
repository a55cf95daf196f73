// The begin waiter against a scripted service on 127.0.0.1 (a fake at the edge: its ping
// answer counts down to a start the test sets) on a stepped game clock: the connected
// count against the minimum, the countdown's colour and beeps, the confirming ping, a
// start the service moved, and the "mm:ss" form.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "core/log/LogRedaction.h"
#include "core/text/StringExtensions.h"
#include "modes/ai/royale/match/BattleRoyaleMatchBeginWaiter.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/SceneObject.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

class BattleRoyalMatchBeginWaiterTest : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::FakeHttpServer server;
    platform::HttpClient http{rt.runtime.Queue()};
    BattleRoyalConnector br{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0001"); }, {})};
    BattleRoyalMatchStatics statics;
    BattleRoyalMatchBeginWaiter* waiter = nullptr;
    std::atomic<double> now{0};          // the stepped clock, for the server's thread
    std::atomic<double> startAt{12.05};  // the service's start time on that clock
    std::atomic<int> joined{8};
    std::atomic<bool> moveOnce{false};  // the service moves a reached start 20 s later, once
    int begun = 0, errors = 0, beeps = 0;

    ~BattleRoyalMatchBeginWaiterTest() override { LogRedaction::ForgetAll(); }

    void SetUp() override {
        server.OnRequest("GET", "/ping/*", [this](const platform::RecordedHttpRequest&) {
            BRLobbyInfo info;
            info.RemainingSec = static_cast<std::int16_t>(std::ceil(startAt.load() - now.load() - 1e-9));
            if (info.RemainingSec < 1 && moveOnce.exchange(false)) {
                startAt = now + 20;
                info.RemainingSec = 20;
            }
            for (int i = 0; i < joined; ++i) info.JoinedPlayers.push_back({"p" + std::to_string(i), "P", "", 1});
            info.PlayerShipNum = 3;
            const platform::Bytes bytes = platform::proto::Encode(info);
            return FakeHttpReply::Bytes(std::string(bytes.begin(), bytes.end()));
        });
        auto* object = platform::SceneObject::Create("waiter");
        waiter = object->AddComponent<BattleRoyalMatchBeginWaiter>();
        waiter->Connector = &br;
        waiter->Statics = &statics;
        waiter->MinPlayerCount = 8;
        waiter->playBeep = [this](float volume, float pitch) {
            EXPECT_FLOAT_EQ(volume, 0.4f);
            EXPECT_FLOAT_EQ(pitch, 1.0f);
            ++beeps;
        };
    }
    void Begin() {
        waiter->WaitAndPing(
            "m1", "me", [this] { ++begun; }, [this] { ++errors; });
    }
    // Waits without time passing until every ping sent has been answered.
    void Settle() {
        ASSERT_TRUE(testsupport::PumpUntil([&] { return waiter->PingAnswers() == waiter->PingsSent(); },
                                           [&] {
                                               rt.Frame(0);
                                               std::this_thread::yield();
                                           }));
    }
    // One second of game time in frames of 0.25 s (a frame's game time is capped).
    void Second() {
        for (int i = 0; i < 4; ++i) {
            now = rt.clock->NowSeconds() + 0.25;
            rt.Frame(0.25);
            Settle();
        }
    }
};

TEST_F(BattleRoyalMatchBeginWaiterTest, TooFewPlayersHideTheCountdownAndSayHowManyAreMissing) {
    joined = 5;
    Begin();
    Settle();
    const std::string five = StringExtensions::Colored("5", waiter->PlayerCountTooFew);
    EXPECT_EQ(waiter->View.PlayerText, "PlayerConnected{num=" + five + ",total=63}");
    EXPECT_EQ(waiter->View.PlayerTextShort, "PlayerNum{num=" + five + ",total=63}");
    EXPECT_FALSE(waiter->View.CountDownShown);
    EXPECT_TRUE(waiter->View.WaitForPlayersShown);
    EXPECT_EQ(waiter->View.WaitForPlayersTextLong, "BRWaitingForXPlayers{number=3}");
    EXPECT_EQ(waiter->View.WaitForPlayersText, "BRWaitingForXPlayers{number=3}");
    EXPECT_TRUE(statics.LastShipNumber.isAvailable);
    EXPECT_EQ(statics.LastShipNumber.value, 3);

    // The countdown runs behind the hidden texts: it still beeps and confirms at 0.
    for (int i = 0; i < 14 && begun == 0; ++i) Second();
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(begun, 1);

    joined = 8;
    waiter->MinPlayerCount = 8;
    startAt = now + 30;
    Begin();
    Settle();
    EXPECT_EQ(waiter->View.PlayerText,
              "PlayerConnected{num=" + StringExtensions::Colored("8", waiter->PlayerCountEnough) + ",total=63}");
    EXPECT_TRUE(waiter->View.CountDownShown);
    EXPECT_FALSE(waiter->View.WaitForPlayersShown);
}

TEST_F(BattleRoyalMatchBeginWaiterTest, CountingDownTurnsUrgentAtNineBeepsAtThreeTwoOneAndConfirmsAtZero) {
    Begin();
    Settle();
    struct Shown {
        std::string text;
        bool urgent;
        int beeps;
    };
    std::vector<Shown> seen;
    for (int i = 0; i < 14 && begun == 0; ++i) {
        Second();
        if (!waiter->View.CountDown.empty())
            seen.push_back({waiter->View.CountDown, waiter->View.CountDownColor == waiter->UrgentColor, beeps});
    }
    ASSERT_EQ(begun, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(waiter->View.CountDown.empty());  // emptied by the confirming ping
    ASSERT_GE(seen.size(), 11u);
    for (const Shown& s : seen) {
        const int value = std::stoi(s.text.substr(3));
        EXPECT_EQ(s.urgent, value < 10) << s.text;
        EXPECT_EQ(s.beeps, value <= 3 ? 4 - value : 0) << s.text;
    }
    EXPECT_EQ(seen.back().text, "00:01");
    EXPECT_EQ(beeps, 3);
    // The ping loop ran every 4 s and stopped with the confirming ping.
    const std::size_t pings = server.RequestCount();
    rt.Frames(40, 0.25);
    EXPECT_EQ(server.RequestCount(), pings);
}

TEST_F(BattleRoyalMatchBeginWaiterTest, AStartAtOnceOrMovedByTheService) {
    startAt = 0;  // the first answer already says 0: straight to the confirming ping
    Begin();
    Settle();
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(beeps, 0);

    // A confirming answer that still reports 20 s restarts both loops.
    begun = 0;
    startAt = now + 1.5;
    moveOnce = true;
    Begin();
    Settle();
    for (int i = 0; i < 4; ++i) Second();
    EXPECT_EQ(begun, 0);
    EXPECT_NE(log.recorder->Text().find("Received latest data from server: 8 players / 20 sec remaining"),
              std::string::npos);
    EXPECT_FALSE(moveOnce);
    for (int i = 0; i < 24 && begun == 0; ++i) Second();
    EXPECT_EQ(begun, 1);
}

TEST(BattleRoyalMatchBeginWaiterFormat, MinutesAndSecondsDropWholeHours) {
    EXPECT_EQ(BattleRoyalMatchBeginWaiter::MinutesSeconds(125), "02:05");
    EXPECT_EQ(BattleRoyalMatchBeginWaiter::MinutesSeconds(3725), "02:05");
    EXPECT_EQ(BattleRoyalMatchBeginWaiter::MinutesSeconds(9), "00:09");
}

}  // namespace
}  // namespace scrivora

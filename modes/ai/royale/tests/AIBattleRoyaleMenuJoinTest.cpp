// The join cards against a scripted service on 127.0.0.1 (standing for the battle-royale
// service), on a stepped clock: the 10 s cut-off of the lobby card, its ready-button block
// below 15 s in the battle-royale mode, "full" in the chat on every poll, Unavailable
// stopping every step, a single join; the legacy card's waiting text, "mm:ss" countdown
// and "5/63" count line.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

class JoinCardTest : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::FakeHttpServer server;
    platform::HttpClient http{rt.runtime.Queue()};
    BattleRoyalConnector connector{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0001"); }, {})};
    BattleRoyalJoinState state;
    GameMode mode = GameMode::AIBattleRoyal;
    std::vector<std::pair<ReadyButtonStakeHolder, bool>> blocks;
    std::vector<bool> informed;
    std::vector<std::string> chat;
    int scenesLoaded = 0;
    std::mutex mutex;
    std::string seconds = "30";

    void SetUp() override {
        server.OnRequest("GET", "/stats/seconds", [this](const platform::RecordedHttpRequest&) {
            std::lock_guard lock(mutex);
            return FakeHttpReply::Text(seconds);
        });
        server.On("GET", "/stats/required", FakeHttpReply::Text("8"));
        server.On("GET", "/pf/ids/*", FakeHttpReply::Text("ok"));
    }
    void Answer(const std::string& text) {
        std::lock_guard lock(mutex);
        seconds = text;
    }
    BattleRoyalJoinHooks Hooks() {
        BattleRoyalJoinHooks h;
        h.connector = &connector;
        h.state = &state;
        h.playerIds = [] { return std::optional<BattleRoyalPlayerIds>({"T1", "M1", "Ann"}); };
        h.lastUsedCharacterId = [] { return std::string("robo"); };
        h.localNowTicks = [] { return std::int64_t{1'000'000}; };
        h.selectedMode = [this] { return mode; };
        h.informBRMLAvailable = [this](bool a) { informed.push_back(a); };
        h.setReadyButtonBlock = [this](ReadyButtonStakeHolder s, bool add) { blocks.emplace_back(s, add); };
        h.systemChat = [this](const std::string& line) { chat.push_back(line); };
        h.loadBattleRoyaleScene = [this] { ++scenesLoaded; };
        return h;
    }
    AIBattleRoyalMenuJoin* Card() {
        auto* card = rt.object->AddComponent<AIBattleRoyalMenuJoin>();
        card->Configure(Hooks());
        return card;
    }
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            rt.Frame(0);
            std::this_thread::yield();
        });
    }
    // Frames without time passing for a short while of real time, for "nothing changes".
    void Settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
            rt.Frame(0);
            std::this_thread::yield();
        }
    }
    // Time in frames of 1/8 s: a frame's game time is capped, and eighths add up exactly.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8 + 0.5); ++i) rt.Frame(0.125);
    }
    std::pair<ReadyButtonStakeHolder, bool> LastBlock() const {
        return blocks.empty() ? std::pair{ReadyButtonStakeHolder::Manager, false} : blocks.back();
    }
};

TEST_F(JoinCardTest, CutoffAndReadyButtonBlockInTheBattleRoyalMode) {
    Answer("16");
    AIBattleRoyalMenuJoin* card = Card();
    ASSERT_TRUE(Pump([&] { return card->remainingSeconds == 16; }));
    EXPECT_TRUE(AIBattleRoyalMenuJoin::ServerAvailable(state));
    EXPECT_EQ(informed, std::vector<bool>{true});
    Step(1.0);
    EXPECT_EQ(card->remainingSeconds, 15);
    EXPECT_EQ(LastBlock(), std::pair(ReadyButtonStakeHolder::BattleRoyal, false));
    Step(1.0);
    EXPECT_EQ(LastBlock(), std::pair(ReadyButtonStakeHolder::BattleRoyal, true));
    // An answer below 10 s is ignored; the local countdown goes on.
    Answer("9");
    Step(1.0);
    Step(1.0);  // 4 s: the next poll
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/stats/seconds") == 2; }));
    Settle();
    EXPECT_EQ(card->remainingSeconds, 12);
    // A new, larger time lifts the block at the next step.
    Answer("30");
    Step(4.0);
    ASSERT_TRUE(Pump([&] { return card->remainingSeconds == 30; }));
    Step(1.0);
    EXPECT_EQ(LastBlock(), std::pair(ReadyButtonStakeHolder::BattleRoyal, false));
    // In another mode the block is lifted on each step, however near the start.
    mode = GameMode::Chain;
    card->remainingSeconds = 3;
    Step(1.0);
    EXPECT_EQ(LastBlock(), std::pair(ReadyButtonStakeHolder::BattleRoyal, false));
}

TEST_F(JoinCardTest, FullKeepsTheModeAndTellsTheChatOnEveryPoll) {
    Answer("full");
    AIBattleRoyalMenuJoin* card = Card();
    ASSERT_TRUE(Pump([&] { return chat.size() == 1; }));
    EXPECT_EQ(chat[0], "BRFull");
    Step(4.0);
    ASSERT_TRUE(Pump([&] { return chat.size() == 2; }));
    EXPECT_TRUE(AIBattleRoyalMenuJoin::ServerAvailable(state));
    EXPECT_FALSE(card->Stopped());
    EXPECT_EQ(LastBlock(), std::pair(ReadyButtonStakeHolder::GameStart, false));  // every error lifts it
}

TEST_F(JoinCardTest, UnavailableStopsEveryStep) {
    Answer("soon");
    AIBattleRoyalMenuJoin* card = Card();
    ASSERT_TRUE(Pump([&] { return card->Stopped(); }));
    EXPECT_EQ(chat, std::vector<std::string>{"FailJoinBRML"});
    EXPECT_FALSE(AIBattleRoyalMenuJoin::ServerAvailable(state));
    EXPECT_EQ(informed.back(), false);
    EXPECT_NE(log.recorder->Text().find("Disabling BRML join: Server is not available!"), std::string::npos);
    // (The id report may have left before the stop; only the polls count here.)
    const std::size_t sent = server.RequestCount("/stats/seconds");
    Answer("60");
    Step(12.0);
    Settle();
    EXPECT_EQ(server.RequestCount("/stats/seconds"), sent);
    EXPECT_EQ(card->remainingSeconds, -1);
    card->JoinMatch([] { FAIL(); });  // unavailable: ignored
    Settle();
    EXPECT_EQ(server.RequestCount("/join/T1/Ann/robo"), 0u);
    // The flag reads false once the card is gone, whatever it held.
    platform::Component::DestroyImmediate(card);
    EXPECT_FALSE(AIBattleRoyalMenuJoin::ServerAvailable(state));
}

TEST_F(JoinCardTest, OneJoinAtATimeAndTheJoinedMatch) {
    const platform::Bytes answer = platform::proto::Encode(MatchJoinResponse{"key-000001", "match-7", 1'000'500, 8});
    server.On("GET", "/join/*", FakeHttpReply::Bytes(std::string(answer.begin(), answer.end())));
    AIBattleRoyalMenuJoin* card = Card();
    ASSERT_TRUE(Pump([&] { return AIBattleRoyalMenuJoin::ServerAvailable(state); }));
    int succeeded = 0;
    card->JoinMatch([&] { ++succeeded; });
    card->JoinMatch([&] { ++succeeded; });  // under way: ignored
    ASSERT_TRUE(Pump([&] { return scenesLoaded == 1; }));
    Settle();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(server.RequestCount("/join/T1/Ann/robo"), 1u);
    ASSERT_TRUE(state.JoinedMatch);
    EXPECT_EQ(state.JoinedMatch->MatchID, "match-7");
    EXPECT_EQ(state.JoinedMatch->OwnId, "T1");
    EXPECT_EQ(state.JoinedMatch->ServerOffsetTicks, 500);
    EXPECT_EQ(state.JoinedMatch->SecondsLeft(1'000'500 - 15'000'000, 60, 1'000'000), 58);  // 1.5 s passed: 2
    // The ids went out once, as soon as they were known.
    EXPECT_EQ(server.RequestCount("/pf/ids/T1/M1"), 1u);
}

class LegacyCardTest : public JoinCardTest {
protected:
    std::string joined = "3";
    int resets = 0;
    AIBattleRoyalMenuJoin_Legacy* Legacy() {
        server.OnRequest("GET", "/stats/joined", [this](const platform::RecordedHttpRequest&) {
            std::lock_guard lock(mutex);
            return FakeHttpReply::Text(joined);
        });
        auto* card = rt.object->AddComponent<AIBattleRoyalMenuJoin_Legacy>();
        card->Configure(
            Hooks(), [](const std::string& id) { return id == "robo"; }, [this] { ++resets; });
        return card;
    }
};

TEST_F(LegacyCardTest, WaitsForPlayersThenCountsDownInMinutesAndSeconds) {
    Answer("125");
    AIBattleRoyalMenuJoin_Legacy* card = Legacy();
    ASSERT_TRUE(Pump([&] { return card->remainingSeconds == 125 && card->CurrentJoinedPlayerCount == 3; }));
    EXPECT_TRUE(card->View().openButtonInteractable);
    EXPECT_EQ(card->View().shownCharacterId, "robo");
    Step(1.0);
    EXPECT_EQ(card->View().stateText, "BRWaitingForXPlayers{number=5}");
    EXPECT_EQ(card->remainingSeconds, 125);  // no countdown while players are missing
    EXPECT_EQ(card->View().playerCountText.value_or(""), "3/63");
    {
        std::lock_guard lock(mutex);
        joined = "8";
    }
    card->UpdateJoinedPlayerCount();
    ASSERT_TRUE(Pump([&] { return card->CurrentJoinedPlayerCount == 8; }));
    Step(1.0);
    EXPECT_EQ(card->View().stateText, "BRStartsIn{time=02:05}");
    EXPECT_EQ(card->remainingSeconds, 124);
    EXPECT_EQ(card->View().playerCountText.value_or(""), "8/63");
    // The legacy card takes every answer, also one below 10 s.
    Answer("9");
    Step(3.0);
    // The answer may land inside the stepped seconds, which count on from it.
    ASSERT_TRUE(Pump([&] { return card->remainingSeconds <= 9 && card->remainingSeconds >= 6; }));
    // A full match shows its dialogue and keeps the card available.
    Answer("full");
    Step(4.0);
    ASSERT_TRUE(Pump([&] { return card->View().serverFullDialogueShown; }));
    EXPECT_EQ(card->View().serverFullText, "BRFull");
    EXPECT_FALSE(card->View().joinButtonInteractable);
    EXPECT_FALSE(card->View().stateShown);
    EXPECT_TRUE(card->Available());
    // Unavailable greys the card out; the poll goes on and the next good answer restores it.
    Answer("soon");
    Step(4.0);
    ASSERT_TRUE(Pump([&] { return !card->Available(); }));
    EXPECT_FALSE(card->View().openButtonInteractable);
    Answer("40");
    Step(4.0);
    ASSERT_TRUE(
        Pump([&] { return card->Available() && card->remainingSeconds <= 40 && card->remainingSeconds >= 36; }));
    EXPECT_FALSE(card->View().serverFullDialogueShown);
}

TEST_F(LegacyCardTest, MinutesSecondsAndUnknownCharacters) {
    EXPECT_EQ(AIBattleRoyalMenuJoin_Legacy::MinutesSeconds(125), "02:05");
    EXPECT_EQ(AIBattleRoyalMenuJoin_Legacy::MinutesSeconds(3725), "02:05");  // whole hours dropped
    EXPECT_EQ(AIBattleRoyalMenuJoin_Legacy::MinutesSeconds(0), "00:00");
    EXPECT_EQ(AIBattleRoyalMenuJoin_Legacy::MinutesSeconds(3599), "59:59");
    AIBattleRoyalMenuJoin_Legacy* card = Legacy();
    card->OnEquipChange("nobody-knows");
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(card->View().shownCharacterId.empty());  // the start's check runs on the first frame
}

}  // namespace
}  // namespace scrivora

// The local service's match run, advanced by hand: who is out after a normal round (the
// lowest and everyone who sent nothing), each asker's own entry in the round end, the
// submission rules, a start without enough entrants, and the epic rounds to two wins.
#include <gtest/gtest.h>

#include "platform/codec/ProtoCodec.h"
#include "tools/services/BattleRoyaleMatchRunner.h"

namespace scrivora {
namespace {

constexpr std::int64_t kStart = 1'000'000;

std::vector<LineInformation> Strokes(int count) {
    return std::vector<LineInformation>(static_cast<std::size_t>(count));
}

std::unique_ptr<BRMatchEvent> Decode(const std::optional<std::string>& body) {
    std::unique_ptr<BRMatchEvent> event;
    if (!body) return event;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body->data());
    EXPECT_TRUE(platform::proto::DecodeNew(std::span(bytes, body->size()), event));
    return event;
}

struct Rig {
    BattleRoyaleRunSettings settings;
    std::unique_ptr<BattleRoyaleMatchRunner> run;

    explicit Rig(int humans, int bots = 0, int minPlayers = 2) {
        settings.roundSeconds = 10;
        settings.epicSeconds = 5;
        settings.minPlayers = minPlayers;
        std::vector<BattleRoyaleEntrant> entrants;
        for (int i = 0; i < humans; ++i)
            entrants.push_back({{"p" + std::to_string(i), "P" + std::to_string(i), "", 0}, "k" + std::to_string(i)});
        for (int i = 0; i < bots; ++i) entrants.push_back({{"bot-" + std::to_string(i), "Bot", "", 0}, "", true});
        run = std::make_unique<BattleRoyaleMatchRunner>(
            settings, std::move(entrants), std::vector<std::string>{"circle"},
            [](const std::vector<LineInformation>& lines, std::int32_t) { return lines.size() / 100.0f; },
            [](std::uint32_t) { return 0U; }, kStart);
    }
    std::unique_ptr<BRMatchEvent> Event(const std::string& asker, std::int32_t num) {
        return Decode(run->EventAfter(asker, num - 1));
    }
};

TEST(BattleRoyaleMatchRunnerTest, ARoundOutsTheLowestAndTheMissing) {
    struct Case {
        int players;
        std::vector<int> strokes;  // -1: sends nothing
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {3, {5, 1, 9}, {"p1"}},                    // 3 -> 2
        {5, {5, 1, 9, 4, 7}, {"p3", "p1"}},        // 5 -> 3
        {4, {5, -1, -1, -1}, {"p1", "p2", "p3"}},  // the missing are out beyond the count
    };
    for (const Case& c : cases) {
        Rig rig(c.players);
        rig.run->Advance(kStart);
        auto start = rig.Event("p0", 0);
        ASSERT_NE(dynamic_cast<RoundInfo*>(start.get()), nullptr);
        for (int i = 0; i < c.players; ++i) {
            if (c.strokes[i] < 0) continue;
            EXPECT_EQ(
                rig.run->Submit("p" + std::to_string(i), "k" + std::to_string(i), Strokes(c.strokes[i]), kStart + 1000),
                BattleRoyaleMatchRunner::SubmitResult::Accepted);
        }
        rig.run->Advance(kStart + 15'000);  // drawing time and upload grace over
        auto end = rig.Event("p0", 1);
        auto* info = dynamic_cast<RoundEndInfo*>(end.get());
        ASSERT_NE(info, nullptr);
        std::vector<std::string> out;
        for (const auto& p : info->BootedPlayers) out.push_back(p.PlayerID);
        EXPECT_EQ(out, c.out);
        ASSERT_TRUE(info->RequestingPlayer);
        EXPECT_EQ(info->RequestingPlayer->PlayerID, "p0");  // the asker's own entry
        if (c.out.size() + 1 == static_cast<std::size_t>(c.players)) {
            // One player left: the match ends for lack of players.
            EXPECT_EQ(rig.Event("p0", 2)->EventType, MatchEventType::MatchEndNotEnoughPlayers);
        }
    }
}

TEST(BattleRoyaleMatchRunnerTest, SubmissionsCountOncePerRoundWithTheRightKeyAndInTime) {
    using R = BattleRoyaleMatchRunner::SubmitResult;
    Rig rig(3);
    EXPECT_EQ(rig.run->Submit("p0", "k0", Strokes(1), kStart - 1), R::NotDrawing);  // before the start
    rig.run->Advance(kStart);
    EXPECT_EQ(rig.run->Submit("p0", "k1", Strokes(1), kStart), R::WrongKey);
    EXPECT_EQ(rig.run->Submit("zz", "k0", Strokes(1), kStart), R::NotInMatch);
    EXPECT_EQ(rig.run->Submit("p0", "k0", Strokes(1), kStart), R::Accepted);
    EXPECT_EQ(rig.run->Submit("p0", "k0", Strokes(9), kStart), R::AlreadySubmitted);
    EXPECT_EQ(rig.run->Submit("p1", "k1", Strokes(1), kStart + 15'000), R::NotDrawing);  // after the grace
    EXPECT_FALSE(rig.run->EventAfter("zz", -1));                                         // not an entrant: nothing
    EXPECT_FALSE(rig.run->EventAfter("p0", 0));                                          // no second event yet
}

TEST(BattleRoyaleMatchRunnerTest, TooFewEntrantsEndTheMatchAtItsStart) {
    Rig rig(2, 0, 3);
    rig.run->Advance(kStart - 1);
    EXPECT_EQ(rig.run->EventCount(), 0u);
    rig.run->Advance(kStart);
    EXPECT_EQ(rig.Event("p1", 0)->EventType, MatchEventType::MatchEndNotEnoughPlayers);
    EXPECT_TRUE(rig.run->Ended());
    EXPECT_EQ(rig.run->TakeResults().size(), 2u);
}

TEST(BattleRoyaleMatchRunnerTest, TwoFinalistsPlayEpicRoundsUntilTwoWins) {
    Rig rig(2, 1);  // the bot sketches the label at the round's start
    rig.run->Advance(kStart);
    std::int64_t t = kStart;
    // Round 1: the bot's sketch against 50 and 60 strokes: the bot is out.
    rig.run->Submit("p0", "k0", Strokes(50), t);
    rig.run->Submit("p1", "k1", Strokes(60), t);
    rig.run->Advance(t);
    ASSERT_EQ(rig.run->Alive(), (std::vector<std::string>{"p0", "p1"}));
    // Epic rounds: p0 wins the first, p1 the next two.
    const int p0[] = {70, 10, 10}, p1[] = {60, 20, 20};
    std::int32_t num = 2;
    for (int round = 0; round < 3; ++round) {
        t += round == 0 ? 14'000 : 3'000;  // the intermission, then the epic pause
        rig.run->Advance(t);
        auto epic = rig.Event("p0", num++);
        auto* info = dynamic_cast<EpicRoundInfo*>(epic.get());
        ASSERT_NE(info, nullptr) << round;
        EXPECT_EQ(info->Modifier, round == 0 ? GameSpecialMode::Normal
                                             : (round == 1 ? GameSpecialMode::Invisible : GameSpecialMode::Weight));
        EXPECT_EQ(info->Time, round == 0 ? 5 + 13 : 5);
        rig.run->Submit("p0", "k0", Strokes(p0[round]), t);
        rig.run->Submit("p1", "k1", Strokes(p1[round]), t);
        rig.run->Advance(t);
    }
    auto end = rig.Event("p1", num);
    auto* victory = dynamic_cast<MatchVictoryInfo*>(end.get());
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->PlayerAWinner, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(victory->PlayerA.front().PlayerID, "p0");
    EXPECT_EQ(victory->PlayerB.size(), 3u);
    EXPECT_EQ(victory->WinnerScore, 60 + 60 + 20 + 20);
    EXPECT_EQ(victory->LoserScore, 50 + 70 + 10 + 10);
    EXPECT_TRUE(rig.run->Ended());
    const auto results = rig.run->TakeResults();
    ASSERT_EQ(results.size(), 2u);  // the bot has no result
    EXPECT_TRUE(results[0].won);
    EXPECT_EQ(results[0].playerId, "p1");
}

}  // namespace
}  // namespace scrivora

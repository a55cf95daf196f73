// The streaming host's audience: the players' time cut when the last player guesses, the
// audience loop ending the audience's guessing, and the audience entries of the standings.
// The streaming subsystem's adapter does not exist yet: ScriptedAudience stands in for it.
#include <gtest/gtest.h>

#include <memory>

#include "modes/sync/tests/SyncMatchRig.h"

namespace scrivora::sync_test {
namespace {

using Phase = SyncModeRoundPhase;

// A fake of the streaming subsystem's audience adapter: scripted figures and winners, and a
// record of what the host posted to the chats.
struct ScriptedAudience final : ISyncStreamingAdapter {
    // Shared between the test and the adapter: the host owns the adapter, so the test reads what
    // happened through this record instead.
    struct Record {
        int polls = 0;
        bool polling = false;
        std::vector<std::string> posted;
    };
    // The figures are fixed for the adapter's life; a test picks them to put the audience below or
    // at its limit from the first poll.
    explicit ScriptedAudience(std::shared_ptr<Record> record, std::int32_t correct, int winners)
        : record_(std::move(record)), correct_(correct), winners_(winners) {}

    void StartPoll() override {
        record_->polling = true;
        ++record_->polls;
    }
    bool StopPoll() override {
        // Returns whether a poll was really open, so a second stop in a row gives false.
        const bool was = record_->polling;
        record_->polling = false;
        return was;
    }
    void MsgGuessNow() override { record_->posted.push_back("guess now"); }
    // An empty solution leaves just "over:", which lets a test tell an ending without the word
    // from one that names it.
    void MsgNoLongerGuess(const std::string& solution) override { record_->posted.push_back("over:" + solution); }
    void MsgTimeLeft(std::int32_t seconds) override { record_->posted.push_back(std::to_string(seconds)); }
    std::int32_t CorrectGuesses() const override { return correct_; }
    // Twice the correct ones, so the total is never below them: 20 correct gives 40.
    std::int32_t TotalGuesses() const override { return correct_ * 2; }
    std::vector<EndingPlayerInfo> GetWinners(int count) const override {
        std::vector<EndingPlayerInfo> winners;
        for (int i = 0; i < winners_; ++i) {  // ignores count, so the host's cap shows
            EndingPlayerInfo viewer;
            viewer.PlayerId = "viewer" + std::to_string(i);
            // Scores fall from 100 by one each, so viewer0 is the best and the order is
            // unambiguous.
            viewer.Score = 100 - i;
            winners.push_back(viewer);
        }
        (void)count;
        return winners;
    }

    std::shared_ptr<Record> record_;
    std::int32_t correct_;
    int winners_;
};

// Makes the function that hands each peer its hooks. The lambda copies the shared pointer and the
// figures, so it may be called after this function has returned.
std::function<SyncModeHooks(const std::string&)> StreamingHost(const std::shared_ptr<ScriptedAudience::Record>& record,
                                                               std::int32_t correct, int winners,
                                                               bool withAdapter = true) {
    return [=](const std::string& id) {
        SyncModeHooks hooks;
        // Only p0 streams; the other peers get default hooks.
        if (id != "p0") return hooks;
        hooks.anyStreamingConnected = [] { return true; };
        hooks.streamingSettings = [] {
            SyncStreamingSettings settings;
            settings.StageViewersCanGuess = true;
            return settings;
        };
        // Without an adapter the streaming settings still hold, so the host treats the match as
        // streamed but has no audience to poll.
        if (withAdapter)
            hooks.makeStreamingAdapter = [=](SyncRoundManager&) -> std::unique_ptr<ISyncStreamingAdapter> {
                return std::make_unique<ScriptedAudience>(record, correct, winners);
            };
        return hooks;
    };
}

std::vector<std::string> Ids(int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) ids.push_back("p" + std::to_string(i));
    return ids;
}

TEST(SyncAudience, LastPlayerGuessingWithFortySecondsLeftCutsTheTimeToTen) {
    auto record = std::make_shared<ScriptedAudience::Record>();
    // Two players mean one drawer and one guesser, so a single right guess is already the last
    // one.
    SyncRig rig(Ids(2));
    ASSERT_TRUE(rig.StartAndReachChoosing({}, StreamingHost(record, 0, 0, false)));
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    // Twenty seconds of drawing pass first, which leaves the forty of the test's name, well above
    // the ten it is cut to.
    rig.RunFor(20.0);
    const std::string guesser = rig.Others()[0];
    rig.Guess(guesser, rig.HostState().DrawingState->ChosenWord);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().Timer->RuntimeInSeconds == 10; }, 2.0));
    // Every player has guessed, yet the turn goes on: viewers may guess, so the timer is shortened
    // instead of the phase ending.
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::Drawing) << "the audience may still guess";
    EXPECT_EQ(rig.HostState().StreamerAudienceGuessData->TimerHighlightOverride, 10);
    // The cut timer runs out and the turn ends as usual.
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 17.0));
}

TEST(SyncAudience, AnAudienceAtItsLimitEndsItsGuessingAndCutsThePlayersTime) {
    auto record = std::make_shared<ScriptedAudience::Record>();
    SyncRig rig(Ids(3));
    // The adapter reports 20 correct guesses from the start, so the limit is met at once, with no
    // player having guessed.
    ASSERT_TRUE(rig.StartAndReachChoosing({}, StreamingHost(record, 20, 0)));
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().Timer->RuntimeInSeconds == 10; }, 2.0));
    EXPECT_NE(std::find(record->posted.begin(), record->posted.end(), "guess now"), record->posted.end());
    // Matches the bare prefix only; had the word been passed, the entry would be longer and not be
    // found.
    EXPECT_NE(std::find(record->posted.begin(), record->posted.end(), "over:"), record->posted.end())
        << "guessing ended without naming the word";
    EXPECT_EQ(rig.HostState().StreamerAudienceGuessData->CorrectGuesses, 20);
    // Turns false only through StopPoll, so the host did close its poll.
    EXPECT_FALSE(record->polling);
}

TEST(SyncAudience, TheStandingsTakeAudienceMembersUpToSixteenEntries) {
    auto record = std::make_shared<ScriptedAudience::Record>();
    SyncRig rig(Ids(14));
    // Ten viewers are on offer, and the fake returns all of them whatever count is asked for.
    ASSERT_TRUE(rig.StartAndReachChoosing({}, StreamingHost(record, 0, 10)));
    rig.As("p0", [&] { rig.HostRm().EndGame(); });
    const auto& infos = rig.HostState().MatchEndState->Infos;
    // Must stop the test on failure, because front() below needs a filled list.
    ASSERT_EQ(infos.size(), 16u);
    int viewers = 0;
    // With position 0, rfind tests the start of the id only, so this counts the ids that begin
    // with "viewer".
    for (const auto& info : infos) viewers += info.PlayerId.rfind("viewer", 0) == 0 ? 1 : 0;
    // 14 players leave 16 - 14 = 2 places for the audience.
    EXPECT_EQ(viewers, 2);
    // No word has been drawn yet, so viewer0's 100 leads: viewers are ranked together with the
    // players, not added after them.
    EXPECT_EQ(infos.front().PlayerId, "viewer0") << "highest score first";
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::MatchEnding);
}

}  // namespace
}  // namespace scrivora::sync_test

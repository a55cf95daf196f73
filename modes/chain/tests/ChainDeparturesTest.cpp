// Players who leave for good while guessing, drawing, accepting and voting, too few
// players, and the host's loss in the round end and the audience polls: the new host
// continues from its last accepted state.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/TalvenStringExt.h"
#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;

class ChainDepartures : public ::testing::Test {
protected:
    void SetUp() override { DeclareOnce(); }
    testsupport::ScopedLogCapture log;
};

bool Is(const ChainModeState& s, Phase phase) { return s.RoundPhase == phase; }
bool InSub(const ChainModeState& s, RoundEndSubPhase sub) {
    return Is(s, Phase::RoundEnding) && s.RoundEndState && s.RoundEndState->RoundEndPhase == sub;
}

// The host drops `id` for good (what the drop-out handling calls once it gives up).
void Leave(ChainRig& rig, const std::string& id) {
    rig.peers.Peer(id).UnloadMatchScene();
    rig.peers.relay.Leave(id, DCReason::UserCancelled);
    rig.As(rig.peers.relay.hostId, [&] { rig.HostRm().HandlePlayerGoneForGoodOnHost(id, true); });
}

const std::vector<std::string> kFive{"ann", "bob", "cat", "dan", "eve"};

TEST_F(ChainDepartures, LeaverWhileGuessingRestartsTheTurnAroundTheGap) {
    ChainRig rig(kFive);
    bool left = false;
    rig.script.silentNow = [&](const std::string&, const ChainModeState& s) { return Is(s, Phase::Guessing) && !left; };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Guessing, 30));
    rig.RunFor(5.0);
    const std::uint8_t eve = rig.IndexOf("eve");
    Leave(rig, "eve");
    left = true;
    const auto& state = rig.HostState();
    EXPECT_TRUE(state.BootedPlayerIds.contains("eve"));
    EXPECT_EQ(std::count(state.PlayerOrder->begin(), state.PlayerOrder->end(), eve), 0);
    EXPECT_LT(state.Timer->ElapsedGametimeInMs, 200) << "the guess timer starts again";
    EXPECT_FALSE(state.GuessState->PlayerToDrawings.contains(eve));
    EXPECT_EQ(state.GuessState->PlayerToDrawings.size(), 4u);
    // eve's own chain lost its guesser: a random guess in her name.
    GameChainLookup::Segment last;
    std::int32_t position = 0;
    ASSERT_TRUE(rig.HostRm().Match().Chains().TryGetLastChainElementByPlayerIdx(eve, 1, last, position));
    const auto* word = dynamic_cast<const GameWord*>(last.get());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->WordAuthorIdx, eve);
    EXPECT_TRUE(word->AuthorSubmittedEmpty);
    EXPECT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 300));
}

TEST_F(ChainDepartures, LeaverWhileDrawingWhenTheOthersAreDoneAdvances) {
    ChainRig rig(kFive);
    rig.script.silent = {"eve"};
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 30));
    const std::uint8_t eve = rig.IndexOf("eve");
    ASSERT_TRUE(rig.RunUntil([&] {
        const auto& s = rig.HostState();
        return std::count_if(s.PlayerSubmittedByIdx.begin(), s.PlayerSubmittedByIdx.end(),
                             [](const auto& e) { return e.second; }) == 4;
    }));
    Leave(rig, "eve");
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Guessing, 1.2));
    // The leaver keeps his drawing segment.
    GameChainLookup::Segment drawing;
    ASSERT_TRUE(rig.HostRm().Match().Chains().TryGetChainElementByPlayerIdx(eve, 1, 1, drawing));
    ASSERT_NE(dynamic_cast<const GameDrawing*>(drawing.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const GameDrawing*>(drawing.get())->DrawerIdx, eve);
}

TEST_F(ChainDepartures, LeaverWhileAcceptingWhenTheOthersAnsweredStartsTheDrawing) {
    ChainRig rig(kFive);
    rig.script.silentNow = [](const std::string& id, const ChainModeState& s) {
        return id == "eve" && Is(s, Phase::DecidingAcceptWord);
    };
    rig.Start([](GameSpec& spec) { spec.ProvideOwnWords = true; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::DecidingAcceptWord, 30));
    rig.RunFor(1.0);
    ASSERT_TRUE(Is(rig.HostState(), Phase::DecidingAcceptWord));
    Leave(rig, "eve");
    EXPECT_TRUE(Is(rig.HostState(), Phase::Drawing));
    EXPECT_FALSE(rig.HostState().DrawState->PlayerWords.contains(rig.IndexOf("eve")));
}

TEST_F(ChainDepartures, LeaverWhileVotingWhenTheOthersVotedDecides) {
    ChainRig rig(kFive);
    rig.script.silentNow = [](const std::string& id, const ChainModeState& s) {
        return id == "eve" && Is(s, Phase::RoundEnding);
    };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntil([&] { return InSub(rig.HostState(), RoundEndSubPhase::PresentAndVote); }, 300));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().RoundEndState->VotesByIdx.size() == 4; }));
    const std::uint8_t starter = rig.HostState().RoundEndState->CurrentChainStarterIdx;
    EXPECT_EQ(rig.HostState().ScoreFromIndex(starter), 0);
    Leave(rig, "eve");
    EXPECT_EQ(rig.HostState().ScoreFromIndex(starter), 2) << "decided at once";
}

TEST_F(ChainDepartures, TooFewPlayersSendEverybodyBack) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.Start();
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 30));
    Leave(rig, "dan");
    rig.RunFor(0.5);
    for (const char* id : {"ann", "bob", "cat"}) {
        const auto& boxes = rig.peers.Peer(id).infoBoxes;
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), "NotEnoughPlayers"), boxes.end()) << id;
    }
}

// A drop-out in the round end whose give-up leaves too few players: the pause is lifted,
// the awaited vote no longer holds the round end, and the match reaches its end.
TEST_F(ChainDepartures, GiveUpInTheRoundEndWithTooFewPlayersReachesTheMatchEnd) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    rig.script.silentNow = [](const std::string& id, const ChainModeState& s) {
        return id == "dan" && Is(s, Phase::RoundEnding);
    };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 2; });
    ASSERT_TRUE(rig.RunUntil([&] { return InSub(rig.HostState(), RoundEndSubPhase::PresentAndVote); }, 300));
    rig.peers.relay.SetMissing("dan", true);
    rig.Frame();
    rig.peers.relay.GoneForAWhile("dan");
    rig.RunFor(0.3);
    ASSERT_TRUE(rig.HostState().ReconnectingIDs.contains("dan"));
    const std::string host = rig.peers.relay.hostId;
    rig.As(host, [&] { rig.HostRm().Reconnects().CancelWaitingForReconnectsOnHost(); });
    rig.RunFor(0.3);
    EXPECT_TRUE(rig.HostState().BootedPlayerIds.contains("dan"));
    EXPECT_TRUE(rig.HostState().ReconnectingIDs.empty());
    EXPECT_FALSE(rig.peers.Peer(host).match.Pause().Paused()) << "the reconnect pause is lifted";
    EXPECT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 300));
    EXPECT_EQ(rig.HostState().CurrentGameRound, 1u) << "too few players: no second round";
}

TEST_F(ChainDepartures, HostLostWhileVotingTakesTheVotesHeardLocally) {
    ChainRig rig(kFive);
    rig.script.silentNow = [&](const std::string& id, const ChainModeState&) {
        return id == "bob" && rig.peers.relay.hostId == "ann";
    };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntil([&] { return InSub(rig.HostState(), RoundEndSubPhase::PresentAndVote); }, 300));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().RoundEndState->VotesByIdx.size() == 4; }));
    const std::uint8_t starter = rig.HostState().RoundEndState->CurrentChainStarterIdx;
    rig.LoseHost("bob");
    // bob rebuilt the votes from what he heard (without ann's, who left) and adds his own.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().ScoreFromIndex(starter) == 2; }, 5));
    EXPECT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 300));
    EXPECT_EQ(rig.presented.size(), 5u);
}

TEST_F(ChainDepartures, HostLostWhilePickingTakesTheStartersLaterChoice) {
    ChainRig rig({"ann", "bob", "cat", "dan", "eve", "fay"});
    // A drawing of ann, who leaves, would cancel the curation: pick another one.
    rig.script.curate = [&](const std::string&, const ChainSummary& chain) -> std::int32_t {
        for (std::size_t i = 0; i < chain.ChainSegments->size(); ++i) {
            const std::uint8_t drawer = (*chain.ChainSegments)[i].DrawerIdx;
            if (drawer != chain.ChainStarterIdx && rig.IdOf(drawer) != "ann") return static_cast<std::int32_t>(i);
        }
        return -1;
    };
    rig.script.silentNow = [&](const std::string& id, const ChainModeState& s) {
        return InSub(s, RoundEndSubPhase::Picking) && rig.IndexOf(id) == 1 && rig.peers.relay.hostId == "ann";
    };
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            const auto& s = rig.HostState();
            return InSub(s, RoundEndSubPhase::Picking) && s.RoundEndState->CurrentChainStarterIdx == 1;
        },
        400));
    rig.RunFor(2.0);
    rig.LoseHost("cat");
    ASSERT_TRUE(rig.RunUntil([&] { return InSub(rig.HostState(), RoundEndSubPhase::Curated); }, 3));
    EXPECT_EQ(rig.HostState().RoundEndState->CurrentChainStarterIdx, 1);
    EXPECT_NE(rig.HostState().RoundEndState->CuratedRewardedPlayerId, rig.IdOf(1));
    EXPECT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 300));
}

TEST_F(ChainDepartures, HostLostAfterCurationMovesOnTwoSecondsLater) {
    ChainRig rig({"ann", "bob", "cat", "dan", "eve", "fay"});
    rig.Start([](GameSpec& spec) { spec.RoundCount = 1; });
    ASSERT_TRUE(rig.RunUntil([&] { return InSub(rig.HostState(), RoundEndSubPhase::Curated); }, 400));
    // bob takes over from the last state he accepted: the Curated one.
    ASSERT_TRUE(rig.RunUntil([&] { return InSub(*rig.Rm("bob").SyncedState, RoundEndSubPhase::Curated); }, 1));
    rig.LoseHost("bob");
    double waited = 0;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            waited += 0.1;
            return InSub(rig.HostState(), RoundEndSubPhase::PresentAndVote);
        },
        5));
    EXPECT_NEAR(waited, 2.2, 0.25);
    EXPECT_EQ(rig.HostState().RoundEndState->CurrentChainStarterIdx, 1);
}

// An audience adapter that counts what it is asked and answers fixed polls.
struct FakeAudience {
    WireOrderedMap<GameSpecialMode, std::int32_t> modeVotes;
    std::vector<StreamerChatMessage> suggestions;
    std::int32_t yes = 0, no = 0;
    int polls = 0;
};

class FakeAdapter final : public IChainStreamingAdapter {
public:
    explicit FakeAdapter(std::shared_ptr<FakeAudience> audience) : a_(std::move(audience)) {}
    void StartPoll() override { ++a_->polls; }
    WireOrderedMap<GameSpecialMode, std::int32_t> ModeVoteCount() const override { return a_->modeVotes; }
    bool TryGetModifierWithMostVotes(GameSpecialMode& winner) const override {
        std::int32_t most = 0;
        for (const auto& [mode, count] : a_->modeVotes)
            if (count > most) {
                most = count;
                winner = mode;
            }
        return most > 0;
    }
    std::int32_t WordSuggestCount() const override { return static_cast<std::int32_t>(a_->suggestions.size()); }
    std::vector<StreamerChatMessage> GetWordSuggestions(int count) override {
        auto list = a_->suggestions;
        if (static_cast<int>(list.size()) > count) list.resize(static_cast<std::size_t>(count));
        return list;
    }
    std::int32_t VotesYes() const override { return a_->yes; }
    std::int32_t VotesNo() const override { return a_->no; }

private:
    std::shared_ptr<FakeAudience> a_;
};

// ann streams with the given settings; the others stream nothing.
std::function<ChainModeHooks(const std::string&)> AnnStreams(std::shared_ptr<FakeAudience> audience,
                                                             ChainStreamingSettings settings) {
    return [audience, settings](const std::string& id) {
        ChainModeHooks hooks;
        if (id != "ann") return hooks;
        hooks.anyStreamingConnected = [] { return true; };
        hooks.streamingSettings = [settings] { return settings; };
        hooks.makeStreamingAdapter = [audience](ChainRoundManager&) { return std::make_unique<FakeAdapter>(audience); };
        return hooks;
    };
}

TEST_F(ChainDepartures, AudienceSuggestionsAreCleanedAndFilledUp) {
    ChainRig rig({"ann", "bob", "cat", "dan"});
    auto audience = std::make_shared<FakeAudience>();
    const std::string rawNick = "<color=red>Viewer</color>\n";
    audience->suggestions = {{"!Apple  ", rawNick, Platform::Twitch}, {"!   ", "blank", Platform::YouTube}};
    ChainStreamingSettings settings;
    settings.WhisperViewerSuggestWords = true;
    settings.WhisperInteractionTime = 5;
    rig.StartWith({}, AnnStreams(audience, settings));
    ASSERT_TRUE(rig.RunUntilPhase(Phase::StreamSuggestWords, 20));
    EXPECT_EQ(rig.HostState().TotalTurnsPerRound, 2u);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::DecidingAcceptWord, 7));
    const auto& words = *rig.HostState().DistributeWordsState->AudienceWords;
    const std::uint8_t first = rig.HostRm().RegisteredAndNotBootedPlayersTyped().front()->PlayerIndex;
    EXPECT_EQ(*words.PlayerIdxToWord.find_value(first), "Apple");
    EXPECT_EQ(*words.PlayerIdxToWordAuthor.find_value(first), TalvenStringExt::SanitizeNick(rawNick));
    EXPECT_EQ(*words.PlayerIdxToAuthorPlatform.find_value(first), Platform::Twitch);
    int random = 0;
    for (const auto& [idx, wasRandom] : words.PlayerIdxToWasRandom) random += wasRandom ? 1 : 0;
    EXPECT_EQ(random, 3) << "a blank suggestion counts as none";
    EXPECT_TRUE(rig.RunUntilPhase(Phase::Drawing, 5));
}

TEST_F(ChainDepartures, HostLostInTheModifierVoteEndsItFromTheSyncedCounts) {
    ChainRig rig(kFive);
    auto audience = std::make_shared<FakeAudience>();
    audience->modeVotes.insert_or_assign(GameSpecialMode::Normal, 1);
    audience->modeVotes.insert_or_assign(GameSpecialMode::PixelArt, 3);
    ChainStreamingSettings settings;
    settings.WhisperVoteGameModifiers = true;
    rig.StartWith({}, AnnStreams(audience, settings));
    ASSERT_TRUE(rig.RunUntilPhase(Phase::StreamVoteModifiers, 20));
    rig.RunFor(2.5);
    rig.LoseHost("bob");
    EXPECT_EQ(rig.HostState().StreamerModifierVoteState->State, PollState::Finished);
    EXPECT_EQ(rig.Rm("bob").Spec().BrushOptions.StrokeMode, GameSpecialMode::PixelArt);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 3.5));
    EXPECT_EQ(rig.Rm("cat").Spec().BrushOptions.StrokeMode, GameSpecialMode::PixelArt);
}

TEST_F(ChainDepartures, HostLostInTheWordSuggestionsGivesRandomStarts) {
    ChainRig rig(kFive);
    auto audience = std::make_shared<FakeAudience>();
    audience->suggestions = {{"Apple", "viewer", Platform::Twitch}};
    ChainStreamingSettings settings;
    settings.WhisperViewerSuggestWords = true;
    rig.StartWith({}, AnnStreams(audience, settings));
    ASSERT_TRUE(rig.RunUntilPhase(Phase::StreamSuggestWords, 20));
    rig.RunFor(1.5);
    rig.LoseHost("bob");
    ASSERT_TRUE(Is(rig.HostState(), Phase::DecidingAcceptWord));
    for (const auto& [idx, wasRandom] : rig.HostState().DistributeWordsState->AudienceWords->PlayerIdxToWasRandom)
        EXPECT_TRUE(wasRandom) << int(idx);
    EXPECT_TRUE(rig.RunUntilPhase(Phase::Drawing, 5));
}

TEST_F(ChainDepartures, HostLostInTheAudienceMatchPollDecidesFromTheSyncedCounts) {
    ChainRig rig(kFive);
    auto audience = std::make_shared<FakeAudience>();
    audience->yes = 2;
    audience->no = 5;
    ChainStreamingSettings settings;
    settings.WhisperViewerVoteIfMatch = true;
    settings.WhisperInteractionTime = 20;
    rig.StartWith([](GameSpec& spec) { spec.RoundCount = 1; }, AnnStreams(audience, settings));
    ASSERT_TRUE(rig.RunUntil([&] { return InSub(rig.HostState(), RoundEndSubPhase::PresentAndVote); }, 300));
    ASSERT_TRUE(rig.HostState().RoundEndState->IsAudienceVote);
    // The host's vote box starts the poll once the presentation has played.
    rig.As("ann", [&] { rig.HostRm().StartStreamerWordMatchPoll(); });
    rig.RunFor(2.5);
    EXPECT_TRUE(rig.Rm("bob").SyncedState->RoundEndState->IsAudienceVoteOngoing);
    EXPECT_EQ(rig.Rm("bob").SyncedState->RoundEndState->AudienceVotesNo, 5);
    const std::uint8_t starter = rig.HostState().RoundEndState->CurrentChainStarterIdx;
    rig.LoseHost("bob");
    EXPECT_FALSE(rig.HostState().RoundEndState->IsAudienceVoteOngoing);
    ASSERT_TRUE(rig.Rm("bob").CurrentChainSummary()->DidTrophyBadge) << "decided by the new host";
    EXPECT_EQ(rig.HostState().ScoreFromIndex(starter), 0) << "2 yes against 5 no rejects";
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            return rig.HostState().RoundEndState->CurrentChainStarterIdx != starter ||
                   Is(rig.HostState(), Phase::MatchEnding);
        },
        5));
}

}  // namespace
}  // namespace scrivora::chain_test

// The ML host's rounds on a host and headless clients in one process: word choice,
// drawing notices (also forged ones), departures, the evaluation with its 3 s wait, the
// points, a host without classifier and the match end. Classifiers are constant-output
// stand-ins (MLMatchRig.h).
#include <gtest/gtest.h>

#include <stdexcept>

#include "modes/ai/ml/MLPresentationTime.h"
#include "modes/ai/ml/tests/MLMatchRig.h"

namespace scrivora::ml_test {
namespace {

using Phase = MLModeRoundPhase;

// Only the host classifies; the others hold the same stand-in to take over as host.
std::function<MLModeHooks(const std::string&)> WithClassifier(std::function<MLVerdict(const MLDrawingInput&)> c) {
    // The factory ignores the peer id and copies the classifier into each peer's hooks, so a peer
    // that becomes host later judges exactly like the first one.
    return [c](const std::string&) {
        MLModeHooks hooks;
        hooks.classify = c;
        return hooks;
    };
}

// Everybody picks slot 0 and the round reaches Drawing.
bool ReachDrawing(MLRig& rig, const std::vector<std::string>& ids) {
    // The ids must cover all players still in the match: the phase ends early only when nobody's
    // choice is missing, and one second is far too short for the choosing timer to help out.
    for (const auto& id : ids) rig.Choose(id, 0);
    return rig.RunUntilPhase(Phase::Drawing, 1.0);
}

TEST(MLWordChoice, SlotsAndRepeatsAndNoticesOutOfPhase) {
    MLRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    const auto& s = rig.HostState();
    ASSERT_EQ(s.WordChoices, (std::vector<std::int16_t>{0, 1, 2})) << "the stand-in picks of a host without labels";
    // -1 marks a player who has not chosen yet; 0 could not, since it is a valid label here.
    EXPECT_EQ(s.ChosenWordOf(rig.IndexOf("bob")), -1);

    // Valid slots are 0 to 2. Slot 3 is the first one past the end and 255 the largest value the
    // type holds; both still count as a choice and fall back to slot 0, with its easy difficulty.
    rig.Choose("ann", 3);
    rig.Choose("bob", 255);
    EXPECT_EQ(s.ChosenWordOf(rig.IndexOf("ann")), s.WordChoices[0]);
    EXPECT_EQ(s.ChosenWordOf(rig.IndexOf("bob")), s.WordChoices[0]);
    EXPECT_FALSE(*s.DifficultiesByIdx.find_value(rig.IndexOf("bob")));
    // The first choice stands: bob keeps label 0 although slot 2 would give label 2.
    rig.Choose("bob", 2);  // a second choice in the same phase
    EXPECT_EQ(s.ChosenWordOf(rig.IndexOf("bob")), s.WordChoices[0]);

    // A drawing notice while choosing is logged and changes nothing.
    rig.Draw("cat");
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
    // The submitted flag is shared by the phases and means "has chosen" here. If a drawing notice
    // set it, the round could go on without a word for cat.
    EXPECT_FALSE(rig.HostState().HasSubmitted(rig.IndexOf("cat")));

    // The last outstanding choice ends the phase at once, without waiting for the timer. Slot 2 is
    // the difficult word, so cat's difficulty flag becomes true.
    rig.Choose("cat", 2);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 0.5));
    const auto& d = rig.HostState();
    EXPECT_EQ(d.ChosenWordOf(rig.IndexOf("cat")), d.WordChoices[2]);
    EXPECT_TRUE(*d.DifficultiesByIdx.find_value(rig.IndexOf("cat")));
    // Entering the drawing phase assigns each player the drawing id derived from player index and
    // round; later notices are checked against it.
    EXPECT_EQ(*d.CurrentDrawingsByIdx.find_value(rig.IndexOf("cat")),
              MLModeMessages::MLDrawingId(rig.IndexOf("cat"), 1));
    EXPECT_EQ(d.Timer->RuntimeInSeconds, 30);

    // A stray word choice while drawing does not restart the drawing round.
    rig.Draw("ann");
    // The qualified call runs the RoundManager version itself, past any override in the ML
    // manager. A restarted drawing round would clear ann's submission, and an accepted choice
    // would move bob from slot 0 to slot 1.
    rig.As("ann", [&] { rig.HostRm().RoundManager::ReceiveWordChoice(std::string("bob"), std::uint8_t{1}); });
    EXPECT_TRUE(rig.HostState().HasSubmitted(rig.IndexOf("ann")));
    EXPECT_EQ(rig.HostState().ChosenWordOf(rig.IndexOf("bob")), rig.HostState().WordChoices[0]);
}

TEST(MLDrawings, AForgedNoticeIsIgnoredEverywhere) {
    MLRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    ASSERT_TRUE(ReachDrawing(rig, {"ann", "bob", "cat"}));
    // The id depends on the author's index and the round, so a notice can be matched to its sender
    // and to the current round.
    const std::int32_t catsId = MLModeMessages::MLDrawingId(rig.IndexOf("cat"), 1);
    // cat streams its strokes without announcing them final.
    rig.As("cat", [&] {
        for (const auto& line : TwoStrokes()) rig.Rm("cat").SyncController->SendSingleLine(line, catsId, 1, true);
    });
    rig.Frame();
    // bob claims cat's drawing final (with its true hash), and its own of another round.
    rig.Finalize("bob", catsId, VectorDrawingContainer::Hash(TwoStrokes(), catsId));
    // The author is right but the round is not: round 1 is running and the id belongs to round 2.
    rig.Finalize("bob", MLModeMessages::MLDrawingId(rig.IndexOf("bob"), 2));
    // Gives both notices time to reach all three peers before their stores are compared.
    rig.RunFor(0.3);
    EXPECT_FALSE(rig.HostState().HasSubmitted(rig.IndexOf("cat")));
    EXPECT_FALSE(rig.HostState().HasSubmitted(rig.IndexOf("bob")));
    for (const char* id : {"ann", "bob", "cat"}) {
        const auto held = rig.Rm(id).SyncController->Drawings().GetDrawing(catsId);
        ASSERT_NE(held, nullptr) << id;
        // The clients have to reject the notice as well as the host: each peer keeps its own copy,
        // and one wrongly marked final would be taken as complete while strokes are missing.
        EXPECT_FALSE(held->IsFinal()) << id << " finalised a drawing on a forged notice";
    }
    // The host's notices pass every router (it re-sends drawings to rejoining players),
    // but one for cat's drawing does not count as the host's own.
    const std::int32_t annsId = MLModeMessages::MLDrawingId(rig.IndexOf("ann"), 1);
    rig.Finalize("ann", catsId, 5);
    EXPECT_FALSE(rig.HostState().HasSubmitted(rig.IndexOf("ann")));
    // The entry must keep ann's own id; with cat's id in it, ann would be tied to somebody else's
    // drawing.
    EXPECT_EQ(*rig.HostState().CurrentDrawingsByIdx.find_value(rig.IndexOf("ann")), annsId);
    // cat's own notice counts.
    rig.Finalize("cat", catsId, VectorDrawingContainer::Hash(TwoStrokes(), catsId));
    EXPECT_TRUE(rig.HostState().HasSubmitted(rig.IndexOf("cat")));
    // The strokes have arrived and the hash matches them, so the copy on another client becomes
    // final too.
    EXPECT_TRUE(rig.Rm("bob").SyncController->Drawings().GetDrawing(catsId)->IsFinal());
}

TEST(MLEvaluation, ScoresByTheVerdictAndListsEveryDrawing) {
    MLRig rig({"ann", "bob", "cat"});
    // The classifier answers with the word each player chose, at 0.95. A right answer at that
    // confidence earns 3 points, and the difficult word adds one, which gives 3, 3 and 4.
    ASSERT_TRUE(rig.StartAndReachChoosing({}, WithClassifier(EchoChosenLabel(0.95f))));
    rig.Choose("ann", 0);
    rig.Choose("bob", 1);
    rig.Choose("cat", 2);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 1.0));
    for (const char* id : {"ann", "bob", "cat"}) rig.Draw(id);
    // The limit of 0.5 s is well below the 3 s wait, so this passes only if the host skips the
    // wait once all drawings are final.
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 0.5)) << "final drawings are judged at once";
    const auto& s = rig.HostState();
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("ann")), 3);
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("bob")), 3);
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("cat")), 4) << "the difficult word";
    ASSERT_NE(s.RoundEndState, nullptr);
    const auto& players = s.RoundEndState->Players;
    ASSERT_EQ(players.size(), 3u);
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i].PlayerId, (std::vector<std::string>{"ann", "bob", "cat"})[i]) << "by player index";
        EXPECT_EQ(players[i].Prediction, players[i].Word);
        EXPECT_FLOAT_EQ(players[i].Confidence, 0.95f);
        EXPECT_EQ(players[i].DrawingId, MLModeMessages::MLDrawingId(static_cast<std::uint8_t>(i), 1));
    }
    EXPECT_TRUE(players[2].Difficult);
    // The list holds the stroke count of each judged drawing; all three players drew two strokes.
    EXPECT_EQ(s.Timer->RuntimeInSeconds, MLPresentationTime::CalculatePresentationTime({2, 2, 2}, false));
    // Three notices came in, but only the one that completed the set may start an evaluation.
    EXPECT_EQ(rig.HostRm().EvaluationsStarted(), 1);
    // Every client holds the verdicts.
    rig.RunFor(0.3);
    for (const char* id : {"bob", "cat"}) {
        ASSERT_NE(rig.Rm(id).SyncedState->RoundEndState, nullptr) << id;
        EXPECT_EQ(rig.Rm(id).SyncedState->RoundEndState->Players, players) << id;
    }
    // Submissions start over with the new phase, where they mean "has watched". Flags left over
    // from drawing would end the presentation immediately.
    EXPECT_FALSE(s.AllSubmitted()) << "nobody has watched the presentation yet";
}

TEST(MLEvaluation, ADepartureWhileDrawingStartsTheEvaluationOnce) {
    MLRig rig({"ann", "bob", "cat"});
    // At 0.7 a right answer earns 2 points, against 3 at 0.95.
    ASSERT_TRUE(rig.StartAndReachChoosing({}, WithClassifier(EchoChosenLabel(0.7f))));
    ASSERT_TRUE(ReachDrawing(rig, {"ann", "bob", "cat"}));
    rig.Draw("ann");
    rig.Draw("bob");
    ASSERT_EQ(rig.HostState().RoundPhase, Phase::Drawing);
    // cat was the only one missing, so removing it completes the set. No further notice would
    // arrive to start the evaluation, hence the departure itself has to.
    rig.As("ann", [&] { rig.HostRm().HandlePlayerGoneForGoodOnHost("cat", true); });
    EXPECT_EQ(rig.HostRm().EvaluationsStarted(), 1) << "the evaluation starts at once";
    // A repeated notice and a second departure report in the same round start nothing.
    rig.Draw("bob");
    rig.As("ann", [&] { rig.HostRm().HandlePlayerGoneForGoodOnHost("cat", true); });
    // Even a direct call is held back by the once-per-round guard, not just the paths through
    // notices and departures.
    rig.As("ann", [&] { rig.HostRm().EvaluateDrawingsOnHost(); });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 1.0));
    EXPECT_EQ(rig.HostRm().EvaluationsStarted(), 1);
    const auto& s = rig.HostState();
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("ann")), 2);
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("bob")), 2);
    EXPECT_EQ(s.RoundEndState->Players.size(), 2u);
    // A leftover entry would keep the host waiting for cat in later phases; the id stays known
    // among the booted players instead.
    EXPECT_FALSE(s.PlayerSubmittedByIdx.contains(rig.IndexOf("cat")));
    EXPECT_TRUE(s.BootedPlayerIds.contains("cat"));
}

TEST(MLEvaluation, ADrawingMissingAfterThreeSecondsScoresNothing) {
    MLRig rig({"ann", "bob", "cat"});
    // Peers that show nothing: a local player would store an empty placeholder of every
    // drawing of the round, so every player would have a stored drawing.
    ASSERT_TRUE(rig.StartAndReachChoosing({}, [](const std::string&) {
        MLModeHooks hooks;
        hooks.classify = EchoChosenLabel(0.95f);
        hooks.applyStateToLocalPlayer = [](const std::shared_ptr<MLModeState>&) {};
        return hooks;
    }));
    ASSERT_TRUE(ReachDrawing(rig, {"ann", "bob", "cat"}));
    rig.Draw("ann");
    // bob's strokes are still on their way: stored, not final. cat's never came.
    const std::int32_t bobsId = MLModeMessages::MLDrawingId(rig.IndexOf("bob"), 1);
    rig.As("bob", [&] {
        // One of two strokes is sent, while the hash below covers both. The mismatch keeps bob's
        // drawing from becoming final.
        rig.Rm("bob").SyncController->SendSingleLine(TwoStrokes()[0], bobsId, 1, true);
        rig.Rm("bob").SyncController->FinalizeDrawing(bobsId, VectorDrawingContainer::Hash(TwoStrokes(), bobsId));
    });
    rig.Frame();
    // A notice without strokes still counts as a submission. It is the third one, so the
    // evaluation starts and begins its wait.
    rig.Finalize("cat", MLModeMessages::MLDrawingId(rig.IndexOf("cat"), 1));
    EXPECT_EQ(rig.HostRm().EvaluationsStarted(), 1);
    // Together with the next limit this brackets the wait: still drawing after about 2.8 s,
    // finished by about 3.3 s.
    rig.RunFor(2.8);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::Drawing) << "the host waits for final drawings";
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 0.5));
    const auto& s = rig.HostState();
    // cat has no stored drawing, so it gets no entry at all rather than an empty one, and its
    // score stays 0.
    ASSERT_EQ(s.RoundEndState->Players.size(), 2u);
    EXPECT_EQ(s.RoundEndState->Players[0].PlayerId, "ann");
    EXPECT_EQ(s.RoundEndState->Players[1].PlayerId, "bob") << "judged as far as it arrived";
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("cat")), 0);
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("bob")), 3);
    // ann's two strokes and the single one of bob's that arrived; cat adds nothing to the
    // presentation time.
    EXPECT_EQ(s.Timer->RuntimeInSeconds, MLPresentationTime::CalculatePresentationTime({2, 1}, false));
}

TEST(MLEvaluation, WithoutAClassifierOrOnAnErrorNobodyScoresButTheRoundEnds) {
    for (const bool throwing : {false, true}) {
        SCOPED_TRACE(throwing ? "the classifier throws for bob" : "no classifier");
        MLRig rig({"ann", "bob"});
        const auto hooksOf = [&](const std::string&) {
            MLModeHooks hooks;
            if (throwing) {
                // Stand-in classifier: fails on player 1's drawing, recognises the others.
                hooks.classify = [](const MLDrawingInput& input) -> MLVerdict {
                    // Player indices follow the order of the names, so index 1 is bob.
                    if (input.AuthorIdx == 1) throw std::runtime_error("tensor of the wrong shape");
                    return EchoChosenLabel(0.95f)(input);
                };
            }
            return hooks;
        };
        ASSERT_TRUE(rig.StartAndReachChoosing({}, hooksOf));
        ASSERT_TRUE(ReachDrawing(rig, {"ann", "bob"}));
        rig.Draw("ann");
        rig.Draw("bob");
        ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 0.5));
        const auto& players = rig.HostState().RoundEndState->Players;
        ASSERT_EQ(players.size(), 2u);
        // A drawing without a verdict is still listed, with label -1 at confidence 1.0. As -1
        // matches no word, it scores nothing.
        EXPECT_EQ(players[1].Prediction, -1);
        EXPECT_FLOAT_EQ(players[1].Confidence, 1.0f);
        EXPECT_EQ(rig.HostState().ScoreFromIndex(1), 0);
        // An error is confined to its own drawing: ann's verdict survives bob's failure and earns
        // 3 points. Without a classifier she gets -1 and 0 points like bob.
        EXPECT_EQ(players[0].Prediction, throwing ? players[0].Word : -1);
        EXPECT_EQ(rig.HostState().ScoreFromIndex(0), throwing ? 3 : 0);
    }
}

TEST(MLEvaluation, ANewHostInheritingAFinishedDrawingRoundEvaluatesItOnce) {
    MLRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing({}, WithClassifier(EchoChosenLabel(0.95f))));
    ASSERT_TRUE(ReachDrawing(rig, {"ann", "bob", "cat"}));
    rig.Draw("bob");
    rig.Draw("cat");
    // ann's strokes do not all arrive: its evaluation waits for them.
    const std::int32_t annsId = MLModeMessages::MLDrawingId(rig.IndexOf("ann"), 1);
    rig.As("ann", [&] {
        // Again one stroke of two under a hash of both, which leaves ann's drawing unfinished and
        // holds the evaluation in its wait.
        rig.Rm("ann").SyncController->SendSingleLine(TwoStrokes()[0], annsId, 1, true);
        rig.Rm("ann").SyncController->FinalizeDrawing(annsId, VectorDrawingContainer::Hash(TwoStrokes(), annsId));
    });
    rig.RunFor(0.5);
    // Only 0.5 s of the 3 s wait have passed, so the host can still leave before any verdict
    // exists.
    ASSERT_EQ(rig.HostRm().EvaluationsStarted(), 1);
    // bob's copy already shows everybody as submitted. After the takeover no new notice is due, so
    // the new host must start the evaluation from the state it inherits.
    ASSERT_TRUE(rig.Rm("bob").SyncedState->AllSubmitted());

    // The host leaves during the wait; bob takes over.
    rig.peers.Peer("ann").UnloadMatchScene();
    rig.peers.relay.Leave("ann", DCReason::UserCancelled);
    rig.peers.relay.SetHost("bob");
    rig.Frame();
    auto& host = rig.Rm("bob");
    // The count belongs to bob's own manager, so 1 is his first evaluation and not the one ann had
    // started.
    EXPECT_EQ(host.EvaluationsStarted(), 1) << "the inherited round is evaluated";
    rig.As("bob", [&] { host.HandlePlayerGoneForGoodOnHost("ann", false); });
    // The limit of 4 s leaves room for a complete 3 s wait on the new host.
    ASSERT_TRUE(rig.RunUntil([&] { return host.SyncedState->RoundPhase == Phase::RoundEnding; }, 4.0));
    EXPECT_EQ(host.EvaluationsStarted(), 1) << "the departure finds it started";
    const auto& s = *host.SyncedState;
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("bob")), 3);
    EXPECT_EQ(s.ScoreFromIndex(rig.IndexOf("cat")), 3);
    rig.RunFor(0.3);
    // cat follows the new host: the verdicts and points reach it from bob.
    EXPECT_EQ(rig.Rm("cat").SyncedState->RoundPhase, Phase::RoundEnding);
    EXPECT_EQ(rig.Rm("cat").SyncedState->ScoreFromIndex(rig.IndexOf("cat")), 3);
}

TEST(MLMatch, ThreeRoundsToTheMatchEndOnAHostWithLabels) {
    MLRig rig({"ann", "bob", "cat"});
    rig.autoPlay = true;
    // Records the exclusion set of each label request in call order. A round makes three requests,
    // two easy and then one difficult, so index 3 is the first request of round 2.
    std::vector<std::set<std::int16_t>> excluded;
    rig.Start([](GameSpec& spec) { spec.RoundCount = 3; },
              [&](const std::string&) {
                  // The factory is called on the spot to get hooks with a classifier, to which the
                  // two label functions are then added.
                  MLModeHooks hooks = WithClassifier(ConstantLabel(10, 0.95f))("");
                  // Stand-in label dictionary: easy labels 10, 11, 12, ..., difficult 20, 21.
                  hooks.easyLabel = [&excluded](const std::set<std::int16_t>& exclude) {
                      excluded.push_back(exclude);
                      // Returns the lowest label from 10 upwards that is not excluded: 10 for an
                      // empty set, then 11 once 10 is taken.
                      std::int16_t idx = 10;
                      while (exclude.contains(idx)) ++idx;
                      return idx;
                  };
                  hooks.difficultLabel = [&excluded](const std::set<std::int16_t>& exclude) {
                      excluded.push_back(exclude);
                      return static_cast<std::int16_t>(20);
                  };
                  return hooks;
              });
    std::vector<std::uint32_t> roundsSeen;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            const auto& s = rig.HostState();
            // The condition is evaluated again and again while the phase lasts; comparing with the
            // last entry records each round once.
            if (s.RoundPhase == Phase::RoundEnding && (roundsSeen.empty() || roundsSeen.back() != s.CurrentGameRound))
                roundsSeen.push_back(s.CurrentGameRound);
            return s.RoundPhase == Phase::MatchEnding;
        },
        300.0));
    EXPECT_EQ(roundsSeen, (std::vector<std::uint32_t>{1, 2, 3}));
    ASSERT_GE(excluded.size(), 3u);
    EXPECT_EQ(excluded[0], std::set<std::int16_t>{});
    EXPECT_EQ(excluded[1], std::set<std::int16_t>{10});
    // The two easy picks, 10 and 11, are excluded when the difficult word is drawn. The next round
    // starts again from an empty set, so slot 0 is label 10 every time.
    EXPECT_EQ(excluded[2], (std::set<std::int16_t>{10, 11})) << "only this round's words are excluded";
    EXPECT_EQ(excluded[3], std::set<std::int16_t>{}) << "a label may come back in a later round";
    const auto& s = rig.HostState();
    ASSERT_NE(s.MatchEndState, nullptr);
    // Each of the three rounds brings 3 points for a right answer at 0.95 on an easy word, so
    // every player ends at 9.
    ASSERT_EQ(s.MatchEndState->Infos.size(), 3u);
    // Everybody picks slot 0 (label 10), and the stand-in always says 10 at 0.95.
    for (const auto& info : s.MatchEndState->Infos) EXPECT_EQ(info.Score, 9) << info.PlayerId;
    // The clients learn of the match end from the host's broadcast, which needs a moment to
    // arrive.
    rig.RunFor(0.3);
    for (const char* id : {"bob", "cat"}) {
        EXPECT_EQ(rig.Rm(id).SyncedState->RoundPhase, Phase::MatchEnding) << id;
        EXPECT_TRUE(rig.Rm(id).GameIsEnding) << id;
    }
}

}  // namespace
}  // namespace scrivora::ml_test

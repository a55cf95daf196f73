// A whole ML match of three headless clients through the local relay on 127.0.0.1: each
// client runs the real round manager over its relay match; every player picks slot 0,
// draws its label as the label sketcher draws it, streams the strokes, announces the drawing
// final and confirms the presentation, through three rounds to the match end. In the second
// round the host leaves while everybody draws and a client takes over. The host judges with
// the shipped on-device classifier (the build's assets/ml models). Frames are stepped by hand
// with each client bound; every wait is bounded in real time too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "app/text/StringTableDatabase.h"
#include "match/MatchContext.h"
#include "modes/ai/classifier/LabelDictionary.h"
#include "modes/ai/classifier/LabelSketcher.h"
#include "modes/ai/classifier/MLCapabilityCheck.h"
#include "modes/ai/classifier/MLProcessor.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "net/sync/SkiffMatchLink.h"
#include "tests/e2e/MatchPeersTest.h"

namespace scrivora {
namespace {

using Phase = MLModeRoundPhase;
using Peer = e2e::MatchPeer<MLRoundManager>;

platform::Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The shipped label list and classifier, loaded once for the test process.
struct ShippedJudge {
    StringTableDatabase texts{{"en"}};
    LabelDictionary labels{texts};
    MLProcessor processor;

    ShippedJudge() {
        std::ifstream list(SCRIVORA_SOURCE_DIR "/assets/ml/labels.txt");
        labels.Load(std::string(std::istreambuf_iterator<char>(list), {}));
        MLCapabilityCheck::IS_CAPABLE_OF_ONNX = true;
        processor.ClassificationModel = ReadFile(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / "classifier.onnx");
        processor.StartProcessor();
    }
    ~ShippedJudge() {
        processor.StopProcessor();
        MLCapabilityCheck::IS_CAPABLE_OF_ONNX = false;
    }

    MLVerdict Classify(const MLDrawingInput& input) {
        const SinglePrediction p = processor.Predict(input.Lines, PredictionMode::OnlyClassification);
        return {p.LabelIdx, p.Confidence};
    }
};

// The chosen label drawn by the sketcher, seeded per author and round so runs repeat.
std::vector<LineInformation> Strokes(const LabelDictionary& labels, std::int16_t label, std::uint8_t author,
                                     std::uint32_t round) {
    SketchRandom random(1000U * round + author);
    std::vector<LineInformation> lines = LabelSketcher::Sketch(labels.GetLabelByIndex(label), random);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].Ident = static_cast<std::int32_t>(i + 1);
    return lines;
}

// The peer's part in its own state, once per phase and round; quiet: no drawing.
void Play(Peer& peer, const LabelDictionary& labels, bool quiet, std::set<std::string>& done) {
    MLRoundManager& rm = *peer.rm;
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return;
    const MLModeState& s = *rm.SyncedState;
    MLZoPlayer* self = rm.PlayerIdToPlayer(peer.client->Id());
    if (self == nullptr) return;
    if (s.RoundPhase != Phase::ChoosingWord && s.RoundPhase != Phase::Drawing && s.RoundPhase != Phase::RoundEnding)
        return;
    if (s.RoundPhase == Phase::Drawing && quiet) return;
    const std::string key = s.PhaseName() + "/" + std::to_string(s.CurrentGameRound);
    if (done.contains(key)) return;
    done.insert(key);
    auto& sync = *rm.SyncController;
    if (s.RoundPhase == Phase::ChoosingWord) {
        sync.SendWordChoice(static_cast<std::uint8_t>(0));
    } else if (s.RoundPhase == Phase::Drawing) {
        const std::int32_t id = self->GenDrawingId(s.CurrentGameRound);
        const auto lines = Strokes(labels, s.ChosenWordOf(self->PlayerIndex), self->PlayerIndex, s.CurrentGameRound);
        for (const auto& line : lines) sync.SendSingleLine(line, id, 1, true);
        sync.FinalizeDrawing(id, VectorDrawingContainer::Hash(lines, id));
    } else {
        sync.SendMLPresentationDone();
    }
}

class MLMatchLoopbackTest : public e2e::MatchPeersTest<MLRoundManager> {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        DeclareMessagesOnce<DeclareMLModePartyMessages>();
        if (!std::filesystem::exists(std::filesystem::path(SCRIVORA_ML_MODELS_DIR) / "classifier.onnx"))
            GTEST_FAIL() << "the shipped classifier is missing from " << SCRIVORA_ML_MODELS_DIR;
        judge = std::make_unique<ShippedJudge>();
        ASSERT_TRUE(judge->processor.Session() && judge->processor.Session()->Classification);
        AddMatchPeers();
    }
    virtual void AddMatchPeers() { AddPeers(true, {"ann", "bob", "cat"}); }

    void TearDown() override {
        e2e::MatchPeersTest<MLRoundManager>::TearDown();
        judge.reset();
    }

    bool RunMatchUntil(const std::function<bool()>& done, double maxGameSeconds) {
        return RunBoundUntil(done, maxGameSeconds, 0.05, std::chrono::seconds(60), [this](Peer& peer) {
            if (peer.rm == nullptr || peer.scene == nullptr) return;
            const std::string id = peer.client->Id();
            const bool quiet = id == quietDrawer && peer.rm->SyncedState->CurrentGameRound == quietRound;
            if (hold && hold(peer)) return;
            Play(peer, judge->labels, quiet, played[id]);
        });
    }

    void StartMatch() {
        ASSERT_TRUE(MeetInOneMatch());
        auto spec = std::make_shared<GameSpec>();
        spec->InMatch = true;
        spec->Mode = GameMode::ML;
        spec->RoundCount = 3;
        spec->BrushOptions.STime = 40;
        LoadMatchScenes(
            spec, "MLRoundManager",
            [this](platform::SceneObject& scene, MatchContext& match, std::shared_ptr<SkiffMatchLink> link) {
                MLModeHooks hooks;
                hooks.classify = [judge = judge.get()](const MLDrawingInput& input) { return judge->Classify(input); };
                return scene.AddComponent<MLRoundManager>(match, std::move(link), hooks);
            });
    }

    std::unique_ptr<ShippedJudge> judge;
    std::string quietDrawer;
    std::uint32_t quietRound = 0;
    std::map<std::string, std::set<std::string>> played;
    // A peer that holds plays nothing in this frame.
    std::function<bool(Peer&)> hold;
};

TEST_F(MLMatchLoopbackTest, ThreeRoundsWithTheHostLeavingWhileDrawing) {
    quietDrawer = "ann";
    quietRound = 2;
    StartMatch();
    if (HasFatalFailure()) return;
    const auto drawingRound2 = [&](Peer& p) {
        const auto& s = *p.rm->SyncedState;
        return s.RoundPhase == Phase::Drawing && s.CurrentGameRound == 2;
    };
    ASSERT_TRUE(RunMatchUntil(
        [&] { return drawingRound2(peers[0]) && drawingRound2(peers[1]) && drawingRound2(peers[2]); }, 200.0));
    // Round 1 was scored by ann: 3 points each for an easy label recognised at 0.95.
    for (Peer& p : peers)
        for (std::uint8_t idx = 0; idx < 3; ++idx)
            EXPECT_EQ(p.rm->SyncedState->ScoreFromIndex(idx), 3) << p.client->Id() << " idx " << int(idx);
    // bob and cat finish their drawings; ann's never comes.
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            const auto& s = *peers[1].rm->SyncedState;
            return s.HasSubmitted(1) && s.HasSubmitted(2);
        },
        10.0));
    EXPECT_EQ(peers[1].rm->SyncedState->RoundPhase, Phase::Drawing);

    // The host announces its leave, then its scene goes and it leaves the relay match.
    Peer* newHost = nullptr;
    ASSERT_TRUE(HostLeaves([this](const auto& done, double seconds) { return RunMatchUntil(done, seconds); }, newHost));
    Peer& host = *newHost;
    ASSERT_TRUE(RunMatchUntil([&] { return host.rm->SyncedState->RoundPhase == Phase::RoundEnding; }, 20.0));
    const auto& ending = *host.rm->SyncedState;
    EXPECT_TRUE(ending.BootedPlayerIds.contains("ann"));
    ASSERT_NE(ending.RoundEndState, nullptr);
    ASSERT_EQ(ending.RoundEndState->Players.size(), 2u) << "ann's drawing is gone with ann";
    EXPECT_EQ(host.rm->EvaluationsStarted(), 1);

    // The two who stay play the last round to the match end.
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            return peers[1].rm->SyncedState->RoundPhase == Phase::MatchEnding &&
                   peers[2].rm->SyncedState->RoundPhase == Phase::MatchEnding;
        },
        200.0));
    const auto& infos = host.rm->SyncedState->MatchEndState->Infos;
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].Score, 9);
    EXPECT_EQ(infos[1].Score, 9);
    EXPECT_EQ(infos[2].PlayerId, "ann");
    EXPECT_EQ(infos[2].Score, 3);
    for (std::size_t i = 1; i < peers.size(); ++i) {
        const auto& seen = peers[i].rm->SyncedState->MatchEndState;
        ASSERT_NE(seen, nullptr) << peers[i].client->Id();
        ASSERT_EQ(seen->Infos.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(seen->Infos[k].PlayerId, infos[k].PlayerId);
    }
}

// Cat sits behind a link the test can cut; every side notices a silence in about half a second.
class MLMatchReconnectLoopbackTest : public MLMatchLoopbackTest {
protected:
    void AddMatchPeers() override {
        AddPeers(true, {"ann", "bob"});
        links.push_back(std::make_unique<testsupport::CuttableLink>(io, relayPort));
        RelayConnectionConfig quickToNotice;
        quickToNotice.KeepAliveIntervalMs = 100;
        quickToNotice.MissingPingsUntilDisconnect = 3;
        quickToNotice.DisconnectTimeoutMs = 500;
        AddPeer("cat", true, links.back()->Port(), quickToNotice);
    }
    // Runs with the peers' contexts bound, in short frames while a wait is on real time.
    bool RunShortFramesUntil(const std::function<bool()>& done) {
        return RunBoundUntil(done, 30.0, 0.005, std::chrono::seconds(30));
    }
};

TEST_F(MLMatchReconnectLoopbackTest, AClientCutWhileDrawingRejoinsAndItsDrawingIsJudged) {
    // Everybody holds in the first round's drawing until cat is back.
    bool released = false;
    hold = [&](Peer& p) {
        const auto& s = *p.rm->SyncedState;
        return !released && s.RoundPhase == Phase::Drawing && s.CurrentGameRound == 1;
    };
    StartMatch();
    if (HasFatalFailure()) return;
    Peer& ann = peers[0];
    Peer& cat = peers[2];
    const auto drawing1 = [&](Peer& p) {
        const auto& s = *p.rm->SyncedState;
        return s.RoundPhase == Phase::Drawing && s.CurrentGameRound == 1;
    };
    ASSERT_TRUE(RunMatchUntil([&] { return drawing1(peers[0]) && drawing1(peers[1]) && drawing1(peers[2]); }, 60.0));

    // Cat draws the first half of its label (a single stroke is split in two); the host
    // holds those strokes. Cat's drawing is the test's from here on.
    const MLModeState& catState = *cat.rm->SyncedState;
    MLZoPlayer* catPlayer = cat.rm->PlayerIdToPlayer("cat");
    ASSERT_NE(catPlayer, nullptr);
    played["cat"].insert("Drawing/1");
    const std::int32_t catDrawing = catPlayer->GenDrawingId(1);
    auto lines = Strokes(judge->labels, catState.ChosenWordOf(catPlayer->PlayerIndex), catPlayer->PlayerIndex, 1);
    ASSERT_FALSE(lines.empty());
    if (lines.size() == 1 && lines[0].Points.size() >= 4) {
        LineInformation second = lines[0];
        const auto mid = static_cast<std::ptrdiff_t>(lines[0].Points.size() / 2);
        lines[0].Points.erase(lines[0].Points.begin() + mid, lines[0].Points.end());
        second.Points.erase(second.Points.begin(), second.Points.begin() + mid - 1);
        second.Ident = lines[0].Ident + 1;
        lines.push_back(second);
    }
    ASSERT_GE(lines.size(), 2u);
    const std::size_t half = lines.size() / 2;
    const auto send = [&](std::size_t from, std::size_t to) {
        Bound(cat, [&] {
            for (std::size_t i = from; i < to; ++i)
                cat.rm->SyncController->SendSingleLine(lines[i], catDrawing, 1, true);
        });
    };
    send(0, half);
    const auto hostLines = [&] {
        auto drawing = ann.rm->SyncController->Drawings().GetDrawing(catDrawing);
        return drawing ? drawing->NumLines() : 0u;
    };
    ASSERT_TRUE(RunShortFramesUntil([&] { return hostLines() == half; }));

    // The link goes silent: the host waits for cat with the match paused, cat's side sees
    // its connection lost.
    links.back()->Cut();
    ASSERT_TRUE(RunShortFramesUntil([&] { return ann.rm->SyncedState->ReconnectingIDs.contains("cat"); }));
    ASSERT_TRUE(RunShortFramesUntil([&] { return !cat.client->networkLeft.empty(); }));
    EXPECT_EQ(cat.client->networkLeft[0].second, DCReason::NoConnection);
    const float timeLeft = ann.rm->SyncedState->Timer->DistanceToExpiry();
    RunMatchUntil([] { return false; }, 5.0);
    EXPECT_GE(ann.rm->SyncedState->Timer->DistanceToExpiry(), timeLeft - 1.0f) << "the drawing time stands still";
    EXPECT_EQ(ann.rm->SyncedState->RoundPhase, Phase::Drawing);

    // Back on the network, cat joins the same relay match again and asks to be reintegrated.
    links.back()->Restore();
    const std::int32_t matchId = *ann.client->createdOrJoined;
    cat.client->createdOrJoined.reset();
    cat.client->failure.reset();
    Bound(cat, [&] { cat.client->StartJoin(matchId); });
    ASSERT_TRUE(RunShortFramesUntil([&] { return cat.client->Settled(); }));
    ASSERT_EQ(cat.client->createdOrJoined, std::optional<std::int32_t>(matchId));
    Bound(cat, [&] { cat.rm->SyncController->AskForReintegration(); });
    ASSERT_TRUE(RunShortFramesUntil([&] { return ann.rm->SyncedState->ReconnectingIDs.empty(); }));
    EXPECT_EQ(ann.rm->SyncedState->RoundPhase, Phase::Drawing) << "the drawing goes on";
    EXPECT_EQ(hostLines(), half) << "the strokes from before the cut stay";

    // Cat finishes its drawing, the others draw theirs, and the host judges all three.
    send(half, lines.size());
    Bound(cat, [&] {
        cat.rm->SyncController->FinalizeDrawing(catDrawing, VectorDrawingContainer::Hash(lines, catDrawing));
    });
    released = true;
    ASSERT_TRUE(RunMatchUntil([&] { return ann.rm->SyncedState->RoundPhase == Phase::RoundEnding; }, 60.0));
    auto catStored = ann.rm->SyncController->Drawings().GetDrawing(catDrawing);
    ASSERT_NE(catStored, nullptr);
    EXPECT_EQ(catStored->NumLines(), lines.size());
    EXPECT_TRUE(catStored->IsFinal());
    const auto& ending = *ann.rm->SyncedState;
    ASSERT_NE(ending.RoundEndState, nullptr);
    ASSERT_EQ(ending.RoundEndState->Players.size(), 3u);
    bool judgedCat = false;
    for (const auto& verdict : ending.RoundEndState->Players)
        if (verdict.PlayerId == "cat") {
            judgedCat = true;
            EXPECT_EQ(verdict.DrawingId, catDrawing);
            EXPECT_EQ(verdict.Prediction, verdict.Word) << "the whole label was judged";
        }
    EXPECT_TRUE(judgedCat);
    EXPECT_EQ(ending.ScoreFromIndex(catPlayer->PlayerIndex), 3);

    // All three play on to the match end.
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            for (Peer& p : peers)
                if (p.rm->SyncedState->RoundPhase != Phase::MatchEnding) return false;
            return true;
        },
        200.0));
    const auto& infos = ann.rm->SyncedState->MatchEndState->Infos;
    ASSERT_EQ(infos.size(), 3u);
    for (const auto& info : infos) EXPECT_EQ(info.Score, 9) << info.PlayerId;
    EXPECT_EQ(cat.rm->SyncedState->MatchEndState->Infos.size(), 3u);
}

}  // namespace
}  // namespace scrivora

// The local Chain player's sends on a real four-peer match: final drawings (empty, too
// large for one record, with a stroke simplified to fit its message), the lightning key,
// and a whole match played through every peer's own player object.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/DrawingContainerLookup.h"
#include "modes/chain/player/ChainStrokeFit.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "modes/chain/tests/ChainPlayerFakes.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::chain_test {
namespace {

using Phase = ChainModeRoundPhase;


// A wavy stroke of n points with distinct coordinates (no two encode alike).
LineInformation Wave(std::int32_t ident, int n) {
    LineInformation line;
    line.Ident = ident;
    line.Owner = "bob";
    line.IsNormalized = true;
    for (int i = 0; i < n; ++i) {
        // Runs from 0 up to but not including 1, so x grows with every point: for n = 10 it goes
        // 0, 0.1 and on to 0.9.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The height stays within about 0.3 to 0.7, inside the normalised range. The small shift
        // by ident keeps strokes of equal length from being identical.
        line.Points.emplace_back(t, 0.5f + 0.2f * std::sin(t * 40.0f) + 0.0001f * static_cast<float>(ident));
    }
    return line;
}

// Fixture for what bob's player sends and what the other peers then hold. Tests call his player
// directly inside rig.As, let the rig run so the relay delivers, and compare the drawing stores of
// the peers.
class ChainPlayerSubmissions : public testsupport::LocalPlayerFakesTest<ChainRig, FakeScreens> {
protected:
    ChainPlayerSubmissions() : LocalPlayerFakesTest({"ann", "bob", "cat", "dan"}) {}
    void SetUp() override { DeclareOnce(); }

    // Bob answers nothing by himself; the match runs until his client is drawing.
    void StartDrawing() {
        // Has to be set before the match starts, or the script could submit for bob ahead of the
        // test.
        rig.script.silent = {"bob"};
        rig.Start();
        bob = rig.Rm("bob").PlayerIdToPlayer("bob");
        ASSERT_NE(bob, nullptr);
        ASSERT_TRUE(rig.RunUntil([&] {
            const auto& s = rig.Rm("bob").SyncedState;
            return s && s->RoundPhase == Phase::Drawing;
        }));
        // The id is derived from the turn and round in the state, so it is taken only once the
        // drawing turn is reached.
        ownId = bob->GenDrawingId(*rig.Rm("bob").SyncedState);
    }
    // Reads the peer's own store; the result is null when that peer holds no drawing of this id.
    std::shared_ptr<VectorDrawingContainer> StoredAt(const std::string& peer, std::int32_t id) {
        return rig.peers.Peer(peer).client.Drawings().GetDrawing(id);
    }

    ChainZoPlayer* bob = nullptr;
    std::int32_t ownId = 0;
};

TEST_F(ChainPlayerSubmissions, AnEmptyFinalDrawingIsLazyAndStillFinalised) {
    StartDrawing();
    const std::int32_t id = ownId;
    // Cat holds a one-line drawing under bob's id before he submits, while dan is given none, so
    // one send covers both ways of receiving it.
    rig.As("cat", [&] {
        auto held = std::make_shared<VectorDrawingContainer>(std::vector<LineInformation>{Wave(1, 3)});
        held->DrawingId = id;
        rig.peers.Peer("cat").client.Drawings().Upsert(held);
    });
    const auto version = DrawingContainer::LastVersion;
    rig.As("bob", [&] { bob->SubmitFinalDrawing(id, {}, false); });
    // A first submission takes exactly one new version, even with no strokes.
    EXPECT_EQ(DrawingContainer::LastVersion, version + 1);
    rig.RunFor(0.5);
    const auto atDan = StoredAt("dan", id);
    ASSERT_NE(atDan, nullptr);
    EXPECT_EQ(atDan->NumLines(), 0u);
    EXPECT_TRUE(atDan->IsFinal()) << "finalised with the hash of an empty list";
    // The drawing id goes into the hash along with the lines, so even an empty list is hashed for
    // its own id.
    EXPECT_EQ(atDan->FinalHash, VectorDrawingContainer::Hash({}, id));
    EXPECT_EQ(StoredAt("cat", id)->NumLines(), 1u) << "a Lazy record never replaces a held drawing";
}

TEST_F(ChainPlayerSubmissions, ARecordOverTheCapFinalisesFromTheStreamedStrokes) {
    StartDrawing();
    std::vector<LineInformation> lines;
    // Six strokes of 1000 points: each fits its own message unsimplified, as the size check below
    // shows, but all 6000 points together do not fit one record.
    for (int i = 1; i <= 6; ++i) lines.push_back(Wave(i, 1000));
    auto whole = std::make_shared<VectorDrawingContainer>(lines);
    whole->DrawingId = ownId;
    ASSERT_FALSE(FitsOneMessage(RecordDrawingPayloadSize(whole))) << "the fixture must exceed the cap";
    const auto mark = TrafficMark();
    rig.As("bob", [&] {
        // The strokes go out before the submission because, with no record sent, they are all the
        // peers have to finalise from.
        for (const auto& line : lines) EXPECT_EQ(bob->DistributeDrawingPartial(line).Points.size(), 1000u);
        bob->SubmitFinalDrawing(ownId, lines, false);
    });
    EXPECT_EQ(SentBy("bob", kAddSingleLine, mark), 6u);
    EXPECT_EQ(SentBy("bob", kRecordDrawingV, mark), 0u);
    EXPECT_EQ(SentBy("bob", kDrawingFinished, mark), 1u);
    EXPECT_TRUE(Logged("We're not re-sending the whole image: Too many points!"));
    rig.RunFor(0.5);
    for (const char* peer : {"ann", "cat", "dan"}) {
        const auto stored = StoredAt(peer, ownId);
        ASSERT_NE(stored, nullptr) << peer;
        EXPECT_EQ(stored->NumLines(), 6u) << peer;
        EXPECT_TRUE(stored->IsFinal()) << peer;
    }
    // The host counts bob as done from the finish message alone.
    EXPECT_TRUE(rig.HostState().HasSubmitted(bob->PlayerIndex));
}

TEST_F(ChainPlayerSubmissions, AStrokeTooLargeForItsMessageIsSimplifiedAndHashesAlikeEverywhere) {
    StartDrawing();
    const LineInformation huge = Wave(1, 9000);
    // Confirms that the stroke really is over the limit; otherwise the simplification would not be
    // exercised.
    ASSERT_FALSE(FitsOneMessage(AddSingleLinePayloadSize(huge, ownId, DrawingContainer::LastVersion)));
    const auto mark = TrafficMark();
    LineInformation sent;
    rig.As("bob", [&] {
        // The returned line is the one that was sent, with fewer points than the one passed in.
        sent = bob->DistributeDrawingPartial(huge);
        // The canvas still hands over the original: the player puts the simplified one in.
        bob->SubmitFinalDrawing(ownId, {huge, Wave(2, 10)}, false);
    });
    EXPECT_LT(sent.Points.size(), huge.Points.size());
    EXPECT_GT(sent.Points.size(), 100u) << "simplified only as far as needed";
    // Simplifying may drop inner points but keeps both ends, so the stroke starts and stops where
    // it was drawn.
    EXPECT_EQ(sent.Points.front(), huge.Points.front());
    EXPECT_EQ(sent.Points.back(), huge.Points.back());
    // Only the large stroke was streamed. The ten-point one reaches the others through the record,
    // which fits once the simplified stroke has replaced the original.
    EXPECT_EQ(SentBy("bob", kAddSingleLine, mark), 1u);
    EXPECT_EQ(SentBy("bob", kRecordDrawingV, mark), 1u);
    rig.RunFor(0.5);
    for (const char* peer : {"ann", "cat", "dan"}) {
        const auto stored = StoredAt(peer, ownId);
        ASSERT_NE(stored, nullptr) << peer;
        EXPECT_TRUE(stored->IsFinal()) << peer;
        // Every peer holds the simplified stroke, so the hash sent at the end has to be taken over
        // that one and not over the canvas original.
        EXPECT_EQ(stored->GetLines().front().Points.size(), sent.Points.size()) << peer;
    }
}

TEST_F(ChainPlayerSubmissions, LightningOnlyWhileAnotherPlayerHasNotSubmitted) {
    StartDrawing();
    struct Case {
        bool othersDone;
        bool lightning;
    };
    // First case: nobody has submitted, so bob is ahead of others and earns the key. Second case:
    // everyone but bob has, so he is last and does not.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        auto state = testsupport::CopyOfState(*rig.Rm("bob").SyncedState);
        state->SwitchToPhase(Phase::Guessing);
        state->CurrentTurnInRound += 1;
        state->GuessState = std::make_shared<ChainModeMessages::GuessState>();
        // Another assignment per case: each is a step of its own with fresh data.
        state->GuessState->PlayerToDrawings.insert_or_assign(bob->PlayerIndex, c.othersDone ? 98 : 99);
        // The second argument, 4, is the value expected back under the speed key below.
        state->Timer = std::make_shared<SyncedTimerState>(30, 4);
        // Loops over a temporary copy, so writing to the map inside the loop cannot disturb the
        // iteration. Bob's own entry is false in both cases; the others follow othersDone.
        for (const auto& [idx, done] : WireOrderedMap<std::uint8_t, bool>(state->PlayerSubmittedByIdx))
            state->PlayerSubmittedByIdx.insert_or_assign(idx, idx != bob->PlayerIndex && c.othersDone);
        rig.As("bob", [&] {
            bob->UpdateOnState(state);
            bob->SubmitGuess("quick", false);
        });
        // Read after the guess, from the data of the current step. Were the second case not a new
        // step, the lightning key of the first would still be in it.
        const auto& data = *bob->LocalAccoladeDataThisPhase();
        EXPECT_EQ(data.Floats.contains(AccoladeEnum::Misc_Lightning), c.lightning) << c.othersDone;
        ASSERT_TRUE(data.Floats.contains(AccoladeEnum::Guess_SpeedGuesser_TotalGame));
        EXPECT_FLOAT_EQ(*data.Floats.find_value(AccoladeEnum::Guess_SpeedGuesser_TotalGame), 4.0f);
    }
}

TEST_F(ChainPlayerSubmissions, AFourPlayerMatchThroughThePlayerObjectsEndsWithAgreeingDrawings) {
    rig.script.viaPlayer = true;
    rig.Start([](GameSpec& spec) { spec.RoundCount = 2; });
    ASSERT_TRUE(rig.RunUntilPhase(Phase::MatchEnding, 400));
    // Ann's store is the reference: each drawing in it is looked up by id at all four peers and
    // compared by hash.
    const auto hostDrawings = rig.peers.Peer("ann").client.Drawings().All();
    std::size_t drawn = 0;
    for (const auto& drawing : hostDrawings) {
        // Drawings without lines are left out of both the comparison and the count, so the minimum
        // below is met by real strokes only.
        if (drawing->NumLines() == 0) continue;
        ++drawn;
        for (const char* peer : {"ann", "bob", "cat", "dan"}) {
            const auto stored = StoredAt(peer, drawing->DrawingId);
            ASSERT_NE(stored, nullptr) << peer << " " << drawing->DrawingId;
            EXPECT_TRUE(stored->IsFinal()) << peer << " " << drawing->DrawingId;
            EXPECT_EQ(stored->Hash(), drawing->Hash()) << peer << " " << drawing->DrawingId;
        }
    }
    EXPECT_GE(drawn, 8u) << "two drawing turns per round for four players, over two rounds";
}

}  // namespace
}  // namespace scrivora::chain_test

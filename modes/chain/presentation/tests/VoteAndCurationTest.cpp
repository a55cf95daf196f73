// The match vote and the curation on one client: the local vote through the buttons, the
// automatic vote, the re-sent vote, the merge of the host's votes, anonymous voting, the
// result; the curation's pictures, the curator's pick and its re-send, the random pick,
// the watchers' title and the reveal; and the phone's viewer and vote box.
#include <algorithm>

#include "modes/chain/presentation/CurateablePic.h"
#include "modes/chain/presentation/LargeMobileViewer_M.h"
#include "modes/chain/presentation/VoteBoxModule.h"
#include "modes/chain/presentation/VoteBoxModule_M.h"
#include "modes/chain/presentation/tests/PresentationRig.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace scrivora::presentation_test {
namespace {

// The phone box against its reference (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites it).
void ExpectScreenIn(const std::string& name) {
    // The image has the rig's default size, so call this only for a rig built with the default
    // window.
    platform::SoftwareRasterizer target(PresentationRig::kWidth, PresentationRig::kHeight);
    platform::SceneRenderer renderer(platform::testing::LoadTestFonts());
    renderer.Render(target);
    platform::testing::ExpectMatchesReferenceIn("modes/chain/presentation/tests/data", target.Image(), name, 24, 0.01);
}

// Bob starts the chain and Ann is the local voter. `chain` is built by `rig`, so it has to be
// declared after it.
struct VoteBox : ::testing::Test {
    PresentationRig rig;
    std::shared_ptr<ChainSummary> chain = rig.Chain(1, {1, 2, 0});

    // Anything that shapes the box, such as VoteRequired or a setting, is set before this call.
    // The chain is prepared first, because the state names it only by its starter's index.
    void Open(std::vector<WordMatchVote> hostVotes = {}) {
        rig.manager->PrepareNewChain(chain);
        const auto state = PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1, std::move(hostVotes));
        // Nearly out: the presentation is skipped and the box opens at once.
        rig.manager->HandleNewState(state, PresentationRig::Timer(30, 29.9f));
        rig.Run(2);
        ASSERT_TRUE(rig.manager->VoteModule->Object().ActiveInHierarchy());
    }
    // Plays one more message from the host in the same phase. The votes passed are the host's full
    // list, not just the new ones.
    void HostState(std::vector<WordMatchVote> votes) {
        rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1, std::move(votes)),
                                    PresentationRig::Timer(30, 29.9f));
        rig.Run(1);
    }
    // The cast is unchecked and holds because this fixture builds a desktop rig; the phone tests
    // cast to VoteBoxModule_M instead.
    VoteBoxModule& Box() { return *static_cast<VoteBoxModule*>(rig.manager->VoteModule); }
};

// A click must reach the host once and the local chain once, and the first choice must stand.
TEST_F(VoteBox, TheOwnButtonsVoteOnceForEverybody) {
    Open();
    // The word of the third and last segment, set against the word the chain started with.
    EXPECT_EQ(Box().FinalWord->Text(), "rocket");
    EXPECT_EQ(Box().InitialWord->Text(), "lighthouse");
    // One figure per voter, the own one in the middle with the buttons.
    const auto figures = Box().OrderedVoters();
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_TRUE(figures[1]->IsSelf());
    rig.Click("Vote.NoMatch");
    ASSERT_EQ(rig.sent.votes.size(), 1u);
    EXPECT_EQ(rig.sent.votes[0], std::make_pair(false, false));
    EXPECT_EQ(rig.Find("Vote.Match"), nullptr);  // the buttons are gone once voted
    // The opposite vote on purpose: if it got through, both the count and the Accept check below
    // would notice.
    Box().VoteYes(false);
    EXPECT_EQ(rig.sent.votes.size(), 1u);  // a second vote changes nothing
    ASSERT_EQ(chain->Votes->size(), 1u);
    EXPECT_FALSE((*chain->Votes)[0].Accept);
}

// Open has already used two frames, about 0.03 s. So the first check falls at roughly 9.53 s and
// the second at 10.53 s, on either side of the ten seconds with room for frame rounding.
TEST_F(VoteBox, TheTimerVotesYesAutomaticallyAfterTenSeconds) {
    Open();
    rig.RunSeconds(9.5);
    EXPECT_TRUE(rig.sent.votes.empty());
    rig.RunSeconds(1);
    ASSERT_EQ(rig.sent.votes.size(), 1u);
    // Positive and automatic: the second flag is what tells this vote from a click on the button.
    EXPECT_EQ(rig.sent.votes[0], std::make_pair(true, true));
}

TEST_F(VoteBox, AChainThatNeedsNoVoteIsConfirmed) {
    chain->VoteRequired = false;
    Open();
    EXPECT_TRUE(Box().IsAutoPass());
    // The same button as in a real vote, but here it goes out as a confirmation, with the auto
    // flag false because it was clicked.
    rig.Click("Vote.Match");
    EXPECT_EQ(rig.sent.confirms, std::vector<bool>{false});
    EXPECT_TRUE(rig.sent.votes.empty());
}

TEST_F(VoteBox, AVoteTheHostLacksIsSentAgainAndTheHostsVotesMerge) {
    Open();
    Box().VoteYes(false);
    // The host heard Bob but not us: our vote goes out again, Bob's joins the local list.
    HostState({WordMatchVote{1, false, false}});
    ASSERT_EQ(rig.sent.votes.size(), 2u);
    // The repeat carries the same choice and is still marked as made by hand.
    EXPECT_EQ(rig.sent.votes[1], std::make_pair(true, false));
    ASSERT_EQ(chain->Votes->size(), 2u);
    // The host's vote comes first and the own one, which the host has not listed, follows it, so
    // the order here is not the order of voting.
    EXPECT_EQ((*chain->Votes)[0].PlayerIdx, 1);
    EXPECT_EQ((*chain->Votes)[1].PlayerIdx, 0);
    // Once the host lists it, nothing is re-sent.
    HostState({WordMatchVote{1, false, false}, WordMatchVote{0, true, false}});
    EXPECT_EQ(rig.sent.votes.size(), 2u);
    EXPECT_EQ(Box().SpawnedPlayerVotes.size(), 2u);
}

TEST_F(VoteBox, AnonymousVotingHidesOnlyTheOtherFigures) {
    rig.settings.anonymousVoting = true;
    Open();
    int shown = 0;
    // ActiveSelf looks at the figure's own switch, so the count does not depend on whether the
    // parents are shown. All three figures still exist; one is left on.
    for (auto* f : Box().OrderedVoters()) shown += f->Object().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Both votes come from the others, so the two markers belong to players whose figures are
    // hidden.
    HostState({WordMatchVote{1, true, false}, WordMatchVote{2, false, false}});
    EXPECT_EQ(Box().VoteResultContainer->Children().size(), 2u);  // the markers still show
}

TEST_F(VoteBox, TheResultStampsAndStopsTheTimer) {
    Open();
    rig.manager->HandleVoteResultForWordMatch(false);
    rig.Run(1);
    EXPECT_TRUE(chain->DidTrophyBadge);
    EXPECT_EQ(Box().ResultStamp->Text(), "NO MATCH");
    EXPECT_FALSE(Box().timer->IsActive());
    // Longer than the ten-second timer. Ann has not voted, so a timer still running would have
    // sent an automatic vote by now.
    rig.RunSeconds(11);
    EXPECT_TRUE(rig.sent.votes.empty());
}

struct Curation : ::testing::Test {
    PresentationRig rig;
    // Ann (local) starts; her own drawing is segment 0.
    std::shared_ptr<ChainSummary> chain = rig.Chain(0, {0, 1, 2, 1});

    void SetUp() override {
        // The stroke counts are 5, 6, 7 and 8, so a count alone shows which drawing a picture
        // holds. Starting the idents at 0, 10, 20 and 30 keeps them from overlapping.
        for (int i = 0; i < 4; ++i) rig.StoreDrawing(100 + i, 5 + i, "p" + std::to_string(i % 3), 10 * i);
    }
    // Prepares the chain anew on each call, so a test can change a setting and call it again to
    // get the pictures rebuilt.
    void Pick(std::uint8_t starter = 0) {
        rig.manager->PrepareNewChain(chain);
        rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::Picking, starter),
                                    PresentationRig::Timer(10));
        rig.Run(2);
    }
    CuratePictureModule& Module() { return *rig.manager->CurateModule; }
};

TEST_F(Curation, PicturesForTheOthersDrawingsOnly) {
    Pick();
    std::vector<int> positions;
    for (auto* p : Module().Pictures()) positions.push_back(p->IdxInChain());
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    // The first picture is chain position 1, which was stored with 5 + 1 strokes.
    EXPECT_EQ(Module().Pictures()[0]->ShownStrokes(), 6u);
    // The prompt is the guess of the segment before: position 1 was drawn from "tower", the guess
    // made on drawing 0.
    EXPECT_EQ(Module().Pictures()[0]->Prompt(), "tower");
    // In dev mode the curator's own drawing is offered too, which makes four.
    rig.settings.devMode = true;
    Pick();
    EXPECT_EQ(Module().Pictures().size(), 4u);
}

TEST_F(Curation, TheCuratorPicksAndResendsAPickTheHostLacks) {
    Pick();
    EXPECT_EQ(Module().TitleText->Text(), "Choose your favourite drawing");
    rig.Click("Curation.Picture1");  // the second picture on screen: chain position 2
    EXPECT_EQ(rig.sent.curated, std::vector<std::int32_t>{2});
    EXPECT_TRUE(Module().Pictures()[1]->IsChosen());
    EXPECT_FALSE(Module().Pictures()[0]->IsChosen());
    rig.Click("Curation.Picture0");  // no longer pickable
    EXPECT_EQ(rig.sent.curated.size(), 1u);
    // The state says nothing of a pick, so the client repeats its own. No frame runs before the
    // check: the repeat happens inside HandleNewState.
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::Picking, 0), PresentationRig::Timer(10, 3));
    EXPECT_EQ(rig.sent.curated, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(Curation, TheCuratorsTimerPicksAtRandom) {
    Pick();
    // Replaces chance by the last entry: with three pictures it returns 2, and that picture is
    // chain position 3. What is sent is the position in the chain, not the index on screen.
    Module().randomIndex = [](int n) { return n - 1; };
    rig.RunSeconds(10.5);
    EXPECT_EQ(rig.sent.curated, std::vector<std::int32_t>{3});
}

TEST_F(Curation, WatchersWaitThenSeeTheReveal) {
    // Set before Pick, so that Cat is already the local player when the curation opens.
    rig.local = 2;
    Pick();
    EXPECT_EQ(Module().TitleText->Text(), "Ann picks a favourite");
    rig.Click("Curation.Picture0");
    EXPECT_TRUE(rig.sent.curated.empty());
    auto curated = PresentationRig::State(RoundEndSubPhase::Curated, 0);
    curated.HasDrawingBeenCurated = true;
    // A position in the chain again: 3 is the third picture, index 2 below. Bob drew that segment,
    // hence the rewarded player "p1".
    curated.CuratedDrawingIdxInActiveChain = 3;
    curated.CuratedRewardedPlayerId = "p1";
    rig.manager->HandleNewState(curated, PresentationRig::Timer(3));
    rig.Run(1);
    EXPECT_EQ(Module().TitleText->Text(), "Ann's favourite");
    EXPECT_TRUE(Module().Pictures()[2]->IsChosen());
    EXPECT_TRUE(Module().Avatar->Object().ActiveSelf());
    EXPECT_EQ(Module().Avatar->PlayerId(), "p1");
    // The reveal is also written into the local chain summary, not only shown on the screen.
    EXPECT_TRUE(chain->HasDrawingBeenCurated);
    EXPECT_EQ(chain->CuratedDrawingIdxInActiveChain, 3);
}

// The viewer counts pictures from 0 to 2, while the pick it sends is a chain position from 1 to 3.
TEST(PhoneCuration, TheLargeViewerWrapsAroundAndPicks) {
    PresentationRig rig(true);
    auto chain = rig.Chain(0, {0, 1, 2, 1});
    rig.manager->PrepareNewChain(chain);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::Picking, 0), PresentationRig::Timer(10));
    rig.Run(2);
    LargeMobileViewer_M* viewer = rig.manager->CurateModule->Viewer;
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->Count(), 3u);
    auto pictures = rig.manager->CurateModule->Pictures();
    rig.Click("Curation.Picture2");  // a tap opens the viewer on that picture
    EXPECT_TRUE(viewer->IsOpen());
    EXPECT_EQ(viewer->CurrIdx(), 2);
    viewer->Next();
    EXPECT_EQ(viewer->CurrIdx(), 0);  // past the last: the first
    viewer->Prev();
    EXPECT_EQ(viewer->CurrIdx(), 2);  // before the first: the last
    // Picture 2 is chain position 3, whose prompt is the guess on segment 2.
    EXPECT_EQ(viewer->Prompt->Text(), "rocket");
    rig.Click("Curation.Confirm");
    EXPECT_EQ(rig.sent.curated, std::vector<std::int32_t>{3});
    EXPECT_FALSE(viewer->IsOpen());
}

TEST(PhoneVote, ButtonsThenTheBarAndTheHeadsOfWhoVoted) {
    PresentationRig rig(true);
    auto chain = rig.Chain(1, {1, 2, 0});
    rig.manager->PrepareNewChain(chain);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1),
                                PresentationRig::Timer(30, 29.9f));
    rig.Run(2);
    auto& box = *static_cast<VoteBoxModule_M*>(rig.manager->VoteModule);
    EXPECT_FALSE(box.ProgressBar->Object().ActiveSelf());
    EXPECT_FALSE(box.HeadRow->Object().ActiveSelf());
    // With no votes the ratio rests in the middle. It then follows the share of positive votes: 1
    // of 1 gives 1.0, and later 1 of 3 gives a third.
    EXPECT_FLOAT_EQ(box.ShownRatio(), 0.5f);
    rig.Click("Vote.Match");
    EXPECT_EQ(rig.sent.votes, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_FALSE(box.VoteButtons->ActiveSelf());
    // The heads of every voter, only the own one coloured yet.
    ASSERT_TRUE(box.HeadRow->Object().ActiveInHierarchy());
    ASSERT_EQ(box.HeadRow->HeadCount(), 3u);
    EXPECT_EQ(box.HeadRow->HeadFor(0)->State(), HeadState::Colored);
    EXPECT_EQ(box.HeadRow->HeadFor(1)->State(), HeadState::Gray);
    EXPECT_EQ(box.HeadRowText->Text(), "Waiting for players");
    EXPECT_TRUE(box.ProgressBar->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(box.ShownRatio(), 1.0f);

    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1,
                                                       {WordMatchVote{0, true, false}, WordMatchVote{1, false, false},
                                                        WordMatchVote{2, false, false}}),
                                PresentationRig::Timer(30, 29.9f));
    // Read without running a frame, so the ratio and the heads must change within the call itself.
    EXPECT_NEAR(box.ShownRatio(), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(box.HeadRow->HeadFor(2)->State(), HeadState::Colored);
    EXPECT_FALSE(box.HeadRowText->Object().ActiveSelf());  // everybody voted

    box.ReactToWordMatch(false);
    EXPECT_TRUE(box.NoMatchStamp->ActiveSelf());
    EXPECT_FALSE(box.MatchStamp->ActiveSelf());
    EXPECT_TRUE(box.ProgressBar->Object().ActiveSelf());
    rig.RunSeconds(1);
    ExpectScreenIn("vote_box_phone_result.png");

    // The manager keeps one box for chain after chain, so clearing must bring back the state
    // before the first vote: middle ratio, no stamp, no bar and no heads.
    box.ClearPreviousVotes();
    EXPECT_FALSE(box.NoMatchStamp->ActiveSelf());
    EXPECT_FALSE(box.ProgressBar->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(box.ShownRatio(), 0.5f);
    EXPECT_FALSE(box.HeadRow->Object().ActiveSelf());
    EXPECT_TRUE(box.HeadRowText->Object().ActiveSelf());
    EXPECT_FALSE(box.VoteIsForwarded);
}

TEST(PhoneVote, AConfirmationStampsAMatchOnceWithoutTheBar) {
    PresentationRig rig(true);
    auto chain = rig.Chain(1, {1, 2, 0}, false);
    rig.manager->PrepareNewChain(chain);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1),
                                PresentationRig::Timer(30, 29.9f));
    rig.Run(2);
    auto& box = *static_cast<VoteBoxModule_M*>(rig.manager->VoteModule);
    // Nevertheless "Vote.Match" can be clicked next: Find returns only active objects, so the
    // button found for a confirmation lies outside this group.
    EXPECT_FALSE(box.VoteButtons->ActiveInHierarchy());  // no vote buttons for a confirmation
    rig.Click("Vote.Match");
    EXPECT_EQ(rig.sent.confirms, (std::vector<bool>{false}));
    // The stamp comes from the confirmation itself; no result from the host has been handed in.
    EXPECT_TRUE(box.MatchStamp->ActiveSelf());
    EXPECT_FALSE(box.ProgressBar->Object().ActiveSelf());
    EXPECT_TRUE(box.HeadRow->Object().ActiveInHierarchy());
    // An automatic confirmation after the one by hand must neither send nor play the stamp's sound
    // again.
    box.Accept(true);
    EXPECT_EQ(rig.sent.confirms.size(), 1u);
    EXPECT_EQ(std::count(rig.sent.sounds.begin(), rig.sent.sounds.end(), "MatchStampClip"), 1);
}

}  // namespace
}  // namespace scrivora::presentation_test

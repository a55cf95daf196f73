// The round-end screens in the software renderer with scripted input, against reference
// screenshots (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them): the intro cards with an
// audience start word, the drawer and guesser, the vote box before and after the vote
// and with its result, the curation screen for the curator and after the reveal, and
// the replayed drawings of a chain in the picture area; the replay and the vote at full HD.

#include <algorithm>
#include <cmath>

#include "modes/chain/presentation/VoteBoxModule.h"
#include "modes/chain/presentation/tests/PresentationRig.h"

namespace scrivora::presentation_test {
namespace {

// Several screenshots per test: in update mode each is written and the test goes on.
void ExpectScreen(const std::string& name) {
    testsupport::ExpectScreenIn("modes/chain/presentation/tests/data",
                                testsupport::RenderScreen(PresentationRig::kWidth, PresentationRig::kHeight), name);
}

TEST(RoundEndScreen, IntroCardsAndTheSegmentFigures) {
    PresentationRig rig;
    auto chain = rig.Chain(1, {1, 2});
    chain->StartInfo.Service = Platform::Twitch;
    chain->StartInfo.WordAuthorName = "StreamFan";
    rig.summaries = {rig.Chain(0, {0, 1}), chain, rig.Chain(2, {2, 0})};
    rig.summaries[0]->ChainStarterIdx = 0;
    rig.StoreDrawing(100, 12, "p1");
    rig.manager->PrepareNewChain(chain);
    const float estimate = ChainPresentationModule::CalculatePresentationTimeForChain(
        *chain->ChainSegments, false, GameSpecialMode::Normal, false, rig.drawings);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1),
                                PresentationRig::Timer(static_cast<int>(std::ceil(estimate))));
    rig.RunSeconds(2.6);  // the row is in, Bob's card enlarged with the audience word
    ExpectScreen("intro_cards.png");
    rig.RunSeconds(2.9 + 0.6 + 1.0);  // the intro ends, the figures slide in, strokes appear
    ExpectScreen("segment_figures.png");
}

// Dark pixels of the presentation's picture area (720 x 405 units at (0, 20)).
int DarkPixelsInPicture(const platform::RgbaImage& image) {
    int dark = 0;
    for (std::uint32_t y = 72; y < 268; ++y)
        for (std::uint32_t x = 144; x < 496; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            if (p[0] + p[1] + p[2] < 3 * 110) ++dark;
        }
    return dark;
}

// Bob's chain of two drawings (strokes 1-10 by Bob, 50-55 by Cat) presented.
void PresentTwoDrawingChain(PresentationRig& rig) {
    auto chain = rig.Chain(1, {1, 2});
    rig.summaries = {chain};
    rig.StoreDrawing(100, 10, "p1", 1);
    rig.StoreDrawing(101, 6, "p2", 50);
    rig.manager->PrepareNewChain(chain);
    const float estimate = ChainPresentationModule::CalculatePresentationTimeForChain(
        *chain->ChainSegments, false, GameSpecialMode::Normal, false, rig.drawings);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1),
                                PresentationRig::Timer(static_cast<int>(std::ceil(estimate))));
}

// Runs until the last stroke of drawing `lastIdent` is spawned, then a little more.
void RunUntilSpawned(PresentationRig& rig, std::int32_t lastIdent) {
    for (int frame = 0; frame < 60 * 30; ++frame) {
        if (std::find(rig.sent.spawned.begin(), rig.sent.spawned.end(), lastIdent) != rig.sent.spawned.end()) break;
        rig.scene.Frame(1.0 / 60.0);
    }
    rig.RunSeconds(0.5);
}

TEST(RoundEndScreen, TheReplayShowsEachDrawingOfTheChain) {
    PresentationRig rig;
    PresentTwoDrawingChain(rig);
    const int blank = DarkPixelsInPicture(testsupport::RenderScreen(PresentationRig::kWidth, PresentationRig::kHeight));
    RunUntilSpawned(rig, 10);
    const platform::RgbaImage first = testsupport::RenderScreen(PresentationRig::kWidth, PresentationRig::kHeight);
    EXPECT_GT(DarkPixelsInPicture(first), blank + 500) << "the first drawing does not show";
    testsupport::ExpectScreenIn("modes/chain/presentation/tests/data", first, "replay_first_drawing.png");
    RunUntilSpawned(rig, 55);
    const platform::RgbaImage second = testsupport::RenderScreen(PresentationRig::kWidth, PresentationRig::kHeight);
    EXPECT_GT(DarkPixelsInPicture(second), blank + 300) << "the second drawing does not show";
    testsupport::ExpectScreenIn("modes/chain/presentation/tests/data", second, "replay_second_drawing.png");
}

TEST(RoundEndScreen, VoteBoxWithYesNoAndTheResult) {
    PresentationRig rig;
    auto chain = rig.Chain(1, {1, 2, 0});
    rig.manager->PrepareNewChain(chain);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1),
                                PresentationRig::Timer(30, 29.9f));
    rig.RunSeconds(0.7);
    ExpectScreen("vote_box.png");
    rig.Click("Vote.Match");
    rig.manager->HandleNewState(
        PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1, {WordMatchVote{2, false, false}}),
        PresentationRig::Timer(30, 29.9f));
    rig.Run(3);
    ExpectScreen("vote_box_voted.png");
    rig.manager->HandleVoteResultForWordMatch(true);
    rig.Run(3);
    ExpectScreen("vote_box_result.png");
}

TEST(RoundEndScreen, CurationForTheCuratorAndTheReveal) {
    PresentationRig rig;
    auto chain = rig.Chain(0, {0, 1, 2, 1});
    for (int i = 0; i < 4; ++i) rig.StoreDrawing(100 + i, 4 + 2 * i, "p" + std::to_string(i % 3), 10 * i);
    rig.manager->PrepareNewChain(chain);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::Picking, 0), PresentationRig::Timer(10));
    rig.Run(3);
    ExpectScreen("curation_curator.png");
    rig.Click("Curation.Picture1");
    auto curated = PresentationRig::State(RoundEndSubPhase::Curated, 0);
    curated.HasDrawingBeenCurated = true;
    curated.CuratedDrawingIdxInActiveChain = 2;
    curated.CuratedRewardedPlayerId = "p2";
    rig.manager->HandleNewState(curated, PresentationRig::Timer(3));
    rig.Run(3);
    ExpectScreen("curation_reveal.png");
}

// At 1920 x 1080: a chain's first drawing replayed in the picture area, then the vote box
// of a chain; each shot passes the layout check.
TEST(RoundEndScreen, TheReplayAndTheVoteAreReadableAtFullHd) {
    const auto expectHd = [](PresentationRig& rig, const std::string& name) {
        testsupport::ExpectScreenIn("modes/chain/presentation/tests/data",
                                    testsupport::RenderScreen(rig.width, rig.height), name);
    };
    {
        PresentationRig rig(false, 1920, 1080);
        PresentTwoDrawingChain(rig);
        RunUntilSpawned(rig, 10);
        expectHd(rig, "hd-replay-drawing.png");
    }
    PresentationRig rig(false, 1920, 1080);
    auto chain = rig.Chain(1, {1, 2, 0});
    rig.manager->PrepareNewChain(chain);
    rig.manager->HandleNewState(PresentationRig::State(RoundEndSubPhase::PresentAndVote, 1),
                                PresentationRig::Timer(30, 29.9f));
    rig.RunSeconds(0.7);
    expectHd(rig, "hd-vote-box.png");
    rig.Click("Vote.Match");
    rig.manager->HandleVoteResultForWordMatch(true);
    rig.Run(3);
    expectHd(rig, "hd-vote-box-result.png");
}

}  // namespace
}  // namespace scrivora::presentation_test

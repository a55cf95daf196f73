// The four audience displays as built in code, drawn by the software renderer and compared
// with reference screenshots (streaming/tests/data; SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites
// them): even bars without a winner, two tied winners until Finalise names one, the
// faded losers, the word-match bar with its bold side and notes, the hat and the counters.
#include <gtest/gtest.h>

#include "streaming/AudienceVoteDisplayViews.h"
#include "streaming/tests/screen/StreamingScreen.h"
#include "ui/tests/AnimTestBed.h"

namespace scrivora {
namespace {

struct AudienceDisplaysScreen : testing::StreamingScreen {
    testsupport::RecordingUiSounds sounds;
    AudienceDisplayServices services{testing::AudienceDisplayEnglish(), &sounds, {}};
};

TEST_F(AudienceDisplaysScreen, VoteBoxEvenBarsThenTiedWinnersUntilFinaliseNamesOne) {
    StreamVoteBox& box = BuildStreamVoteBox(*canvas, services);
    EXPECT_FALSE(box.Object().ActiveSelf()) << "built hidden";
    box.Display({});
    Frames(1);
    EXPECT_EQ(Text(box.Status), "Stream vote");
    for (const auto& row : box.ModifierRows) {
        EXPECT_FALSE(row->IsWinning);
        EXPECT_FLOAT_EQ(row->Progress, 0.25f);
    }
    EXPECT_EQ(Text(box.ModifierRows[2]->CommandText), "!gravity");
    testing::ExpectStreamingScreen(Render(), "vote-box-even.png");

    WireOrderedMap<GameSpecialMode, std::int32_t> votes;
    votes.insert_or_assign(GameSpecialMode::Invisible, 3);
    votes.insert_or_assign(GameSpecialMode::PixelArt, 3);
    votes.insert_or_assign(GameSpecialMode::Normal, 2);
    box.Display(votes);
    Frames(1);
    EXPECT_TRUE(box.ModifierRows[1]->IsWinning);
    EXPECT_TRUE(box.ModifierRows[3]->IsWinning);
    EXPECT_FALSE(box.ModifierRows[0]->IsWinning);
    testing::ExpectStreamingScreen(Render(), "vote-box-tied.png");

    box.Finalise(GameSpecialMode::PixelArt);
    box.Finalise(GameSpecialMode::PixelArt);
    Frames(1);
    EXPECT_EQ(sounds.played.size(), 0u) << "the box was given no clip";
    EXPECT_EQ(Text(box.Status), "Next modifier");
    // The tie stays shown as it was; only the rows that are not winning fade.
    testing::ExpectStreamingScreen(Render(), "vote-box-final.png");
}

TEST_F(AudienceDisplaysScreen, FinaliseSoundPlaysOnce) {
    StreamVoteBox& box = BuildStreamVoteBox(*canvas, services);
    box.FinaliseSound = testsupport::MakeUiClip("finalise");
    box.Display({});
    box.Finalise(GameSpecialMode::Weight);
    box.Finalise(GameSpecialMode::Weight);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_FLOAT_EQ(sounds.played[0].volume, 0.5f);
}

TEST_F(AudienceDisplaysScreen, WordMatchBarHatAndCounters) {
    StreamWordMatchVoteDisplay& match = BuildStreamWordMatchVoteDisplay(*canvas, services, {-170, 100});
    StreamVoteHat& hat = BuildStreamVoteHat(*canvas, services, {190, 70});
    StreamGuessCounter& counter = BuildStreamGuessCounter(*canvas, {-170, -110});
    counter._useAnimation = false;

    match.Show(0, 0, true);
    EXPECT_EQ(Text(match.YesPercentage), "!yes");
    EXPECT_EQ(Text(match.NoPercentage), "!no");
    hat.Show(0, false);
    counter.Set(5, 8, 2);
    Frames(40);  // the hat's fade is done
    EXPECT_EQ(Text(match.Status), "Vote for the match");
    EXPECT_EQ(Text(hat.AnnouncementText), "Stream provides the word");
    EXPECT_EQ(hat.CurrentAnimation(), "speed_1");
    EXPECT_EQ(Text(counter.UserCounterText), "5");
    EXPECT_EQ(Text(counter.GuessCounterText), "2/8");
    testing::ExpectStreamingScreen(Render(), "word-match-even-hat-counter.png");

    match.Show(3, 1, false);
    Frames(1);
    EXPECT_EQ(Text(match.YesPercentage), "<b>!yes</b>");
    EXPECT_EQ(Text(match.NoPercentage), "!no");
    testing::ExpectStreamingScreen(Render(), "word-match-yes-leads.png");

    // Finalised: further votes change nothing until it is hidden.
    match.Finalise();
    match.Show(0, 9, true);
    counter.Set(0, 0, 0);
    Frames(1);
    EXPECT_EQ(Text(match.Status), "");
    EXPECT_EQ(Text(match.YesPercentage), "<b>!yes</b>");
    EXPECT_EQ(Text(counter.UserCounterText), "0");
    EXPECT_EQ(Text(counter.GuessCounterText), "0/0");
    testing::ExpectStreamingScreen(Render(), "word-match-final-counter-zero.png");
}

}  // namespace
}  // namespace scrivora

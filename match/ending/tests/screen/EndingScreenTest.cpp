// The ending in the software renderer against committed references: the ceremony after
// the reveal (the podium and the score table, and each podium alone) and the desktop
// slides' still page; the ceremony and the slides again at full HD (the ending is the
// same for every mode).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references.
#include <gtest/gtest.h>

#include <map>

#include "match/ending/EndingScreen.h"
#include "match/ending/tests/EndingTestSupport.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::ending_test {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kHdWidth = 1920, kHdHeight = 1080;

platform::RgbaImage Render() { return testsupport::RenderScreen(kWidth, kHeight); }
platform::RgbaImage RenderHd() { return testsupport::RenderScreen(kHdWidth, kHdHeight); }

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("match/ending/tests/data", actual, name);
}

class EndingScreenTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight}); }
    EndingScreen& Build(EndingRig& rig) {
        rig.uiTexts.texts = {
            {"FirstRank", "1st"}, {"SecondRank", "2nd"}, {"ThirdRank", "3rd"}, {"BackToLobby", "Back to lobby"}};
        ConfettiHooks confetti;
        confetti.gameIsEnding = [] { return false; };
        return BuildEndingScreen(rig.scene.runtime, rig.hooks, nullptr, confetti);
    }
    // The ceremony of nine players after the curtain and the whole reveal.
    void RevealCeremonyOfNine(EndingRig& rig) {
        rig.Spawn(9);
        auto& screen = Build(rig);
        screen.Manager->StartEnding(Entries({42, 35, 35, 30, 30, 22, 18, 9, 4}), false);
        rig.RunFor(11.0);
        ASSERT_EQ(screen.Ceremony->Revealed(), (std::vector<int>{3, 2, 1}));
    }
    // Three players, one with a drawing and two with accolades, on to the slides.
    void RunOnToTheSlides(EndingRig& rig) {
        rig.Spawn(3);
        rig.drawings[1] = {{7, "lighthouse", false}};
        auto entries = Entries({12, 9, 3});
        entries[0].AccoladeID = AccoladeEnum::Chat_Chatty;
        entries[2].AccoladeID = AccoladeEnum::Guess_SpeedGuesser_TotalGame;
        auto& screen = Build(rig);
        screen.Manager->StartEnding(entries, false);
        rig.RunFor(15.0);
        ASSERT_TRUE(screen.Manager->AccoladesStarted());
    }
};

TEST_F(EndingScreenTest, CeremonyWithPodiumAndTable) {
    EndingRig rig;
    RevealCeremonyOfNine(rig);
    if (HasFatalFailure()) return;
    ExpectScreen(Render(), "ending-ceremony.png");
}

// One, two and three entries each get their own podium, revealed from the lowest place up.
TEST_F(EndingScreenTest, PodiumForOneTwoAndThreePlayers) {
    const std::vector<std::vector<std::int32_t>> cases{{42}, {42, 35}, {42, 35, 30}};
    for (const auto& scores : cases) {
        SCOPED_TRACE(scores.size());
        EndingRig rig;
        rig.Spawn(static_cast<int>(scores.size()));
        auto& screen = Build(rig);
        screen.Manager->StartEnding(Entries(scores), false);
        rig.RunFor(11.0);
        std::vector<int> lowestFirst;
        for (int place = static_cast<int>(scores.size()); place >= 1; --place) lowestFirst.push_back(place);
        ASSERT_EQ(screen.Ceremony->Revealed(), lowestFirst);
        auto& ceremony = *screen.Ceremony;
        EXPECT_EQ(ceremony.PedestalOnePlayer->Object().ActiveSelf(), scores.size() == 1);
        EXPECT_EQ(ceremony.PedestalTwoPlayers->Object().ActiveSelf(), scores.size() == 2);
        EXPECT_EQ(ceremony.PedestalThreePlayers->Object().ActiveSelf(), scores.size() == 3);
        ExpectScreen(Render(), "ending-podium-" + std::to_string(scores.size()) + ".png");
    }
}

TEST_F(EndingScreenTest, SlidesStillPage) {
    EndingRig rig;
    RunOnToTheSlides(rig);
    if (HasFatalFailure()) return;
    ExpectScreen(Render(), "ending-slides.png");
}

// At 1920 x 1080: the ceremony after the reveal and the slides' still page; each shot
// passes the layout check.
TEST_F(EndingScreenTest, CeremonyAndSlidesAreReadableAtFullHd) {
    platform::ScreenSettings::Main().SetSizePixels({kHdWidth, kHdHeight});
    const testsupport::RealFontLayout realFonts;  // text as the game's window lays it out
    {
        EndingRig rig;
        RevealCeremonyOfNine(rig);
        if (HasFatalFailure()) return;
        ExpectScreen(RenderHd(), "hd-ending-ceremony.png");
    }
    EndingRig rig;
    RunOnToTheSlides(rig);
    if (HasFatalFailure()) return;
    ExpectScreen(RenderHd(), "hd-ending-slides.png");
}

}  // namespace
}  // namespace scrivora::ending_test

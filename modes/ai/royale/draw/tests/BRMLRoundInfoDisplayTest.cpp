// BR ML: battle royale, machine learning.
// The battle-royale round information on a stepped clock: the figures ("?" for an epic
// round), an announcement asked for while hidden that plays on enable, a second Show that
// restarts it, the lengths of the desktop and phone announcements, and the phone's round
// text filled from the shipped text tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/text/Localisation.h"
#include "modes/ai/royale/draw/BRMLRoundInfoDisplay.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Puts the display and its animator on one scene object and drives them with hand-stepped frames,
// so nothing depends on real time. SetUp wires the two together and records the clips in sounds;
// Length then steps until the announcement ends and returns the time it took. The tests look at
// label strings, positions and object states rather than pixels. The phone tests build their own
// display or animator, because those are separate types.
class BRMLRoundInfoDisplayTest : public ::testing::Test {
protected:
    testsupport::SteppedRuntime rt;
    platform::SceneObject* root = platform::SceneObject::Create("info");
    platform::SceneObject* center = platform::SceneObject::Create("center");
    platform::SceneObject* up = platform::SceneObject::Create("up");
    MLBRRoundInfoAnim* anim = root->AddComponent<MLBRRoundInfoAnim>();
    BRMLRoundInfoDisplay_D* display = root->AddComponent<BRMLRoundInfoDisplay_D>();
    std::vector<std::string> sounds;

    void SetUp() override {
        anim->ActiveCenter = {center};
        anim->ActiveUp = {up};
        // Start and end differ in both position and scale, so a test can tell from Position.y (100
        // or 300) and Size.x (2 or 1) which end of the move it sees.
        anim->StartPos = {0, 100};
        anim->EndPos = {0, 300};
        anim->StartScale = {2, 2};
        anim->EndScale = {1, 1};
        anim->random01 = [] { return 0.5f; };
        anim->playSound = [this](const std::string& clip, float volume) {
            EXPECT_FLOAT_EQ(volume, 0.3f);
            sounds.push_back(clip);
        };
        display->RoundInfoAnim = anim;
        // A frame of zero length leaves the clock where it is, so the measured lengths are not
        // shifted.
        rt.Frame(0);
    }
    // Seconds of 0.05 s frames until the announcement is over.
    double Length() {
        double t = 0;
        // The 10 s cap turns an announcement that never ends into a failed upper bound instead of
        // a hanging test.
        while (anim->Announcing() && t < 10) {
            rt.Frame(0.05);
            t += 0.05;
        }
        return t;
    }
};

TEST_F(BRMLRoundInfoDisplayTest, FiguresShowAQuestionMarkForAnEpicRound) {
    display->SetBasic(12, 6, 1);
    EXPECT_EQ(display->PlayerCountLabel, "12");
    EXPECT_EQ(display->EliminationLabel, "6");
    EXPECT_EQ(display->RoundLabel, "1");
    // An elimination count of -1 marks an epic round; BattleRoyalMatchManager passes the same
    // value to OpenRound.
    display->SetBasic(2, -1, 5);
    EXPECT_EQ(display->EliminationLabel, "?");

    BRMLRoundInfoDisplay_M phone;
    phone.SetBasic(2, -1, 5);
    // With no smart hook set, the label shows the key and its arguments, which proves that round 5
    // goes in as argument 0.
    EXPECT_EQ(phone.RoundLabel, "BRRound{0=5}");
    EXPECT_EQ(phone.EliminationLabel, "?");
}

TEST(BRMLRoundInfoDisplayPhoneTest, TheRoundTextIsFilledFromTheShippedTables) {
    testsupport::ScopedLogCapture log;
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    tables.Start(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets" / "texts");
    Localisation loc{store, tables};
    BRMLRoundInfoDisplay_M phone;
    phone.smart = [&loc](SmartTLKey key, const SmartArgs& args) { return loc.GetLoc(key, args); };
    phone.SetBasic(7, 3, 4);
    EXPECT_EQ(phone.RoundLabel, "Round 4");
    // An empty log means that neither loading the tables nor looking up the text reported a
    // problem.
    EXPECT_EQ(log.recorder->Text(), "");
}

TEST_F(BRMLRoundInfoDisplayTest, AShowWhileHiddenPlaysOnEnableAndASecondShowRestarts) {
    // Hidden before Show, so the request has to be remembered: the label changes at once, while
    // the sound and movement wait for the object to be enabled.
    root->SetActive(false);
    display->Show("A cat");
    EXPECT_EQ(display->Label, "A cat");
    EXPECT_TRUE(anim->NeedsToShowStill());
    EXPECT_FALSE(anim->Announcing());
    root->SetActive(true);
    EXPECT_TRUE(anim->Announcing());
    EXPECT_EQ(sounds, std::vector<std::string>{"CallSound"});
    EXPECT_TRUE(center->ActiveSelf());
    EXPECT_FALSE(up->ActiveSelf());
    EXPECT_FLOAT_EQ(anim->Size.x, 2);

    // 2 s + 0.375 + 0.2 + 0.375 + 0.3 s and the frames between.
    const double length = Length();
    // The 1e-6 absorbs rounding from adding up 0.05 s steps. The upper slack of 0.25 s is five
    // frames, one for each of the five parts.
    EXPECT_GE(length, 3.25 - 1e-6);
    EXPECT_LE(length, 3.25 + 0.25);
    EXPECT_FALSE(anim->NeedsToShowStill());
    EXPECT_FALSE(center->ActiveSelf());
    EXPECT_TRUE(up->ActiveSelf());
    EXPECT_FLOAT_EQ(anim->Position.y, 300);
    EXPECT_FLOAT_EQ(anim->Size.x, 1);

    display->Show("A dog");
    // Without a restart about 2.25 s would be left, and the Length check below would fail.
    rt.Frames(20, 0.05);  // 1 s in
    display->Show("A dog");
    EXPECT_FLOAT_EQ(anim->Position.y, 100);  // back at the start
    EXPECT_GE(Length(), 3.25 - 1e-6);
}

TEST_F(BRMLRoundInfoDisplayTest, ThePhoneAnnouncementFadesTheLabelAfterItsWait) {
    auto* phone = root->AddComponent<MLBRRoundInfoAnim_M>();
    phone->ActiveCenter = {center};
    phone->NormalCol = {1, 1, 1, 1};
    phone->SubtleCol = {1, 1, 1, 0.25f};
    phone->Flickers = {"Flicker1", "Flicker2", "Flicker3"};
    phone->random01 = [] { return 0.7f; };  // the third of three
    phone->playSound = [this](const std::string& clip, float) { sounds.push_back(clip); };
    // The fixture's animator records into the same list, so it is emptied before the phone's clips
    // are counted.
    sounds.clear();
    rt.Frame(0);
    phone->Show();
    EXPECT_FLOAT_EQ(phone->TextColor.a, 1);
    double t = 0;
    while (phone->Announcing() && t < 10) {
        rt.Frame(0.05);
        t += 0.05;
    }
    EXPECT_GE(t, 2.5 - 1e-6);
    // The slack is three frames of 0.05 s.
    EXPECT_LE(t, 2.5 + 0.15);
    EXPECT_FLOAT_EQ(phone->TextColor.a, 0.25f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"CallSound", "Flicker3"}));
    EXPECT_FALSE(center->ActiveSelf());
    // Brings the label back at full alpha without a wait, after the fade had left it at 0.25 and
    // hidden.
    phone->ActivateInstant();
    EXPECT_TRUE(center->ActiveSelf());
    EXPECT_FLOAT_EQ(phone->TextColor.a, 1);
}

}  // namespace
}  // namespace scrivora

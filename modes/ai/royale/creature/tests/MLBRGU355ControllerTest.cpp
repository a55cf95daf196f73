// ML BR: machine-learning battle royale. Tests the creature's states over the ships scene with a
// recording match side.
#include <gtest/gtest.h>

#include "modes/ai/royale/creature/MLBRGU355Controller.h"
#include "modes/ai/royale/pods/Podmanager.h"
#include "modes/ai/royale/ships/tests/ShipsRig.h"

namespace scrivora {
namespace {

using GuState = MLBRGU355Controller::GuState;

// The ships scene with the pods and the creature on top; the match side records its calls.
struct GuRig : ships_test::ShipsRig {
    // The match hooks capture this rig's address, so a rig has to stay where it was built. The
    // wins value is read when the speech starts, not when the hook is set.
    Podmanager* pods = nullptr;
    MLBRGU355Controller* gu = nullptr;
    std::vector<std::string> calls;
    int wins = 0;

    explicit GuRig(int winnerWins = 0) : wins(winnerWins) {
        BRCreatureMatch match;
        match.winnerWins = [this] { return wins; };
        // The nick carries markup on purpose, so that the speech test can see it being sanitised.
        match.winnerNick = [] { return std::string("<b>Ann</b>"); };
        match.rewardChar = [] { return std::string("robo"); };
        match.showPointsDialogue = [this] { calls.push_back("points"); };
        match.showTopButtons = [this] { calls.push_back("top"); };
        match.musicTransition = [this](const std::string& t) { calls.push_back("music:" + t); };
        match.addCharacterToCachedInventory = [this](const std::string& c) { calls.push_back("inventory:" + c); };
        match.characterName = [](const std::string& c) { return "Name of " + c; };
        pods = &BuildPods(*root, services);
        gu = &BuildGU355(*root, services, std::move(match));
        // The builder leaves these two handles empty; without them the wake-up and transformation
        // would not reach the ships or the pods.
        gu->Ships = ships.manager;
        gu->PodManager = pods;
        // Two players on the first back ship, so it is lit and can connect its wire.
        Manager().ConfigureShips({ships_test::P("me", 1), ships_test::P("b1", 2), ships_test::P("b2", 2)}, 1);
        pods->Assign("me", "Me", "char-me", "op", "Op", "char-op");
        Frames(2);
    }
    std::string Playing() const { return gu->SkeletonDisplay.Get()->CurrentAnimationName(); }
    // The first back ship may have no wire object yet, which counts as not shown.
    bool WireShown() const { return ships.back[0]->DataWire() && ships.back[0]->DataWire()->ActiveSelf(); }
    std::string Speech() const { return gu->Speech.Get()->Text(); }
};

// The wake-up clip lasts 2.5 s, so the checks at 2.4 s and 2.6 s sit on either side of its end: no
// wire before it, wire and idle loop after it.
TEST(MLBRGU355Controller, AsleepThenAwakeConnectsTheBackShips) {
    GuRig rig;
    EXPECT_EQ(rig.gu->CurrentState, GuState::Asleep);
    EXPECT_EQ(rig.Playing(), "normal_incubate");
    rig.gu->TransitionToNormal();
    EXPECT_EQ(rig.gu->CurrentState, GuState::Awake);
    EXPECT_EQ(rig.Playing(), "normal_wakeup");
    EXPECT_EQ(rig.sounds.back(), "gu_boot@0.5");
    rig.Seconds(2.4);
    EXPECT_FALSE(rig.WireShown());
    rig.Seconds(0.2);
    EXPECT_EQ(rig.Playing(), "normal_idle");
    EXPECT_TRUE(rig.WireShown());
    // A repeat does nothing.
    rig.sounds.clear();
    rig.gu->TransitionToNormal();
    EXPECT_TRUE(rig.sounds.empty());
    EXPECT_EQ(rig.Playing(), "normal_idle");
}

TEST(MLBRGU355Controller, HealthSkins) {
    struct Case {
        int starting, remaining, index;
    };
    // 12 of 16: 4.5 rounds to 4; 4 of 16: 1.5 to 2; 0 starting: full health.
    for (const Case c : {Case{16, 16, 6}, Case{16, 12, 4}, Case{16, 4, 2}, Case{16, 0, 0}, Case{10, 9, 5},
                         Case{4, 1, 2}, Case{0, 0, 6}, Case{0, 5, 6}, Case{8, 20, 6}}) {
        EXPECT_EQ(MLBRGU355Controller::HealthIndex(c.starting, c.remaining), c.index)
            << c.remaining << " of " << c.starting;
    }
    // The table above covers the rounding alone; this part checks that SetHealth turns the index
    // into the skin name.
    GuRig rig;
    rig.gu->SetHealth(16, 16);
    EXPECT_EQ(rig.gu->Skin(), "Normal_Health_6");
    rig.gu->SetHealth(16, 12);
    EXPECT_EQ(rig.gu->Skin(), "Normal_Health_4");
}

TEST(MLBRGU355Controller, TwoEpicRoundsTransformOnce) {
    GuRig rig;
    rig.gu->TransitionToNormal();
    // Three seconds outlast the 2.5 s wake-up, so there are wires for the transformation to
    // destroy. The assertions below make sure of that, as an empty list afterwards would otherwise
    // prove nothing.
    rig.Seconds(3);
    ASSERT_TRUE(rig.WireShown());
    ASSERT_FALSE(DataWireDestruct::AllWires(*rig.services).empty());
    rig.gu->TransitionToGiga();
    EXPECT_EQ(rig.gu->CurrentState, GuState::Giga);
    // Read with no frame stepped in between: the transform step runs up to its first wait inside
    // the call, so its skin, clip and music change are already in place.
    EXPECT_EQ(rig.gu->Skin(), "Giga_Health_3");
    EXPECT_EQ(rig.Playing(), "normal_transform");
    EXPECT_TRUE(DataWireDestruct::AllWires(*rig.services).empty());
    EXPECT_EQ(rig.calls, std::vector<std::string>{"music:Epic"});
    // 1.4 s is just past the sound's 1.3 s delay. The further 1.7 s brings the total to 3.1 s,
    // just past the 3.0 s clip, when the idle loop starts and the pods launch.
    rig.Seconds(1.4);
    EXPECT_EQ(rig.sounds.back(), "gu_transform_giga@0.6");
    rig.Seconds(1.7);
    EXPECT_EQ(rig.Playing(), "giga_idle");
    EXPECT_TRUE(rig.pods->LeftPod.Get()->Object().ActiveSelf());
    const std::size_t sounds = rig.sounds.size();
    rig.gu->TransitionToGiga();
    rig.Seconds(3.5);
    EXPECT_EQ(rig.calls, std::vector<std::string>{"music:Epic"});
    EXPECT_EQ(rig.sounds.size(), sounds);  // no second pod rise
    EXPECT_EQ(rig.Playing(), "giga_idle");
}

TEST(MLBRGU355Controller, GigaBeforeTheWakeUpFinished) {
    GuRig rig;
    rig.gu->TransitionToNormal();
    // One second is well inside the 2.5 s wake-up. The six seconds that follow outlast both the
    // transformation and the moment when the wake-up would have connected the ship.
    rig.Seconds(1);
    rig.gu->TransitionToGiga();
    rig.Seconds(6);
    EXPECT_EQ(rig.Playing(), "giga_idle");
    // The wake-up was cut short: the back ship never connected.
    EXPECT_FALSE(rig.WireShown());
    EXPECT_TRUE(DataWireDestruct::AllWires(*rig.services).empty());
}

// Runs the purification up to the start of the speech; returns the rig's state then.
void PurifyToSpeech(GuRig& rig) {
    // The creature goes to giga straight from its sleep, and 3.5 s outlast the 3.0 s
    // transformation, so the pods are launched before the left one is assigned. Clearing the calls
    // then drops the "music:Epic" entry.
    rig.gu->TransitionToGiga();
    rig.Seconds(3.5);
    rig.pods->SetLeft("me");
    rig.calls.clear();
    rig.gu->Purify();
    EXPECT_EQ(rig.calls, std::vector<std::string>{"music:Silence"});
    EXPECT_EQ(rig.Playing(), "giga_hit_03");
    rig.Seconds(1.6);
    EXPECT_EQ(rig.Playing(), "giga_purified_idle");
    EXPECT_EQ(rig.gu->Skin(), "Giga_Health_1");
    // The idle is held for 1.5 s and the other 0.5 s reaches about the middle of the one-second
    // fade. The tolerance takes up the 0.1 s already spent past the hit clip and the frame
    // rounding.
    rig.Seconds(1.5 + 0.5);
    ASSERT_TRUE(rig.gu->BlackScreen.Get()->ActiveSelf());
    EXPECT_NEAR(rig.gu->BlackScreen.Get()->GetComponent<platform::Image>()->color.a, 0.5f, 0.1f);
    // About 4.2 s into the sequence the screen is fully black and the views and pods have been
    // swapped.
    rig.Seconds(0.6);
    EXPECT_FALSE(rig.gu->FrontGu.Get()->ActiveSelf());
    EXPECT_TRUE(rig.gu->SideGu.Get()->ActiveSelf());
    EXPECT_TRUE(rig.pods->FinalPod.Get()->Object().ActiveSelf());
    EXPECT_FALSE(rig.pods->LeftPod.Get()->Object().ActiveSelf());
    // About 6.3 s in, the fade-out has ended and the black screen is off, but the speech, due at
    // about 8 s, has not begun.
    rig.Seconds(2.1);
    EXPECT_FALSE(rig.gu->BlackScreen.Get()->ActiveSelf());
    EXPECT_FALSE(rig.gu->FinalScreen.Get()->ActiveSelf());
    // The speech starts 2 s after the black screen is gone: stop at its first frame.
    int frames = 0;
    // Stepping one frame at a time makes the later waits count from the speech's first frame. Some
    // 1.7 s remain, about 102 frames, hence the lower bound of 100; the limit of 240 frames ends
    // the loop if the speech never starts.
    while (!rig.gu->FinalScreen.Get()->ActiveSelf() && frames < 240) {
        rig.Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 100);
    ASSERT_TRUE(rig.gu->FinalScreen.Get()->ActiveSelf());
    rig.calls.clear();
}

TEST(MLBRGU355Controller, PurifyTwiceAndTheFirstWinReward) {
    GuRig rig(0);
    PurifyToSpeech(rig);
    rig.gu->Purify();  // refused with a warning, nothing restarts
    EXPECT_EQ(rig.gu->CurrentState, GuState::Purified);
    // The texts spell their keys, so the prefix shows both which text was chosen and that a
    // username was passed in.
    EXPECT_EQ(rig.Speech().find("BRWin1Thanks{username="), 0u);
    EXPECT_EQ(rig.Speech().find("<b>"), std::string::npos);
    // The waits are 4 s for the thanks, 4 s for the flavour and 3 s for the reward text. Each
    // check lands slightly after its change: 4.05, 8.05 and 11.1 s.
    rig.Seconds(4.05);
    EXPECT_EQ(rig.Speech(), "BRWin1Flavor");
    rig.Seconds(4.0);
    EXPECT_EQ(rig.Speech(), "BRReward");
    EXPECT_TRUE(rig.calls.empty());
    rig.Seconds(3.05);
    // The order matters: the reward is stored before the top buttons return, and no "points" entry
    // appears until the dialogue is received.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"inventory:robo", "top"}));
    EXPECT_EQ(rig.menuSounds, std::vector<std::string>{"click"});
    EXPECT_FALSE(rig.gu->SpeechBubble.Get()->ActiveSelf());
    EXPECT_TRUE(rig.gu->ReceiveDialogue.Get()->ActiveSelf());
    EXPECT_EQ(rig.gu->RewardCharName.Get()->Text(), "Name of robo");
    EXPECT_EQ(rig.gu->RewardChar.Get()->CharacterId, "robo");
    rig.gu->ClickReceive();
    EXPECT_FALSE(rig.gu->ReceiveDialogue.Get()->ActiveSelf());
    EXPECT_EQ(rig.calls.back(), "points");
    // Every new text played one flicker clip.
    int flickers = 0;
    for (const auto& s : rig.sounds) flickers += s.rfind("gu_flicker_", 0) == 0;
    EXPECT_EQ(flickers, 3);
}

TEST(MLBRGU355Controller, SpeechByEarlierWins) {
    struct Case {
        int wins;
        const char* thanks;
        const char* flavour;
        double flavourSeconds;
    };
    // Three wins is the upper edge of the BRWin2 texts and five lies beyond it. Each case builds a
    // fresh rig, as a creature is purified only once.
    for (const Case c : {Case{2, "BRWin2Thanks", "BRWin2Flavor", 7}, Case{5, "BRWin5Thanks", "BRWin5Flavor", 7},
                         Case{3, "BRWin2Thanks", "BRWin2Flavor", 7}}) {
        GuRig rig(c.wins);
        PurifyToSpeech(rig);
        EXPECT_EQ(rig.Speech().rfind(c.thanks, 0), 0u) << c.wins;
        rig.Seconds(4.05);
        EXPECT_EQ(rig.Speech(), c.flavour);
        // The flavour text stays for 7 s after the 4 s of thanks, so the end falls at 11 s. The
        // checks at 10.95 s and 11.15 s enclose it: nothing called before, then the top buttons
        // and the points with no reward dialogue.
        rig.Seconds(c.flavourSeconds - 0.1);
        EXPECT_TRUE(rig.calls.empty());
        rig.Seconds(0.2);
        EXPECT_EQ(rig.calls, (std::vector<std::string>{"top", "points"})) << c.wins;
        EXPECT_FALSE(rig.gu->SpeechBubble.Get()->ActiveSelf());
        EXPECT_FALSE(rig.gu->ReceiveDialogue.Get()->ActiveSelf());
    }
}

}  // namespace
}  // namespace scrivora

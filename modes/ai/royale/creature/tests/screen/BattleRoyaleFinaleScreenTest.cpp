// The finale of a won battle royale on screen in the software renderer, the clock stepped:
// a scripted MatchVictoryInfo (won rounds 1 and 3 of 3, a first win) plays on the
// evaluation board, the loser's pod crashes, the winner's fires, GU-355 is purified and
// speaks, and the reward dialogue shows. The match manager's ending is scripted here the
// way it calls the pieces. Texts from the shipped English tables. References in
// modes/ai/royale/creature/tests/data (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them).
#include <gtest/gtest.h>

#include "core/EnumNames.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/ai/royale/board/BREvaluationBoard.h"
#include "modes/ai/royale/creature/MLBRGU355Controller.h"
#include "modes/ai/royale/pods/Podmanager.h"
#include "modes/ai/royale/ships/RoyaleShipsScene.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "modes/ai/royale/ships/tests/StandInFigure.h"

namespace scrivora {
namespace {

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/ai/royale/creature/tests/data", actual, name);
}

// The character id is made from the player id, so "me" gives "c-me", the same id the test hands to
// ConfigureShips and Assign.
BRMLPlayerInfoWithDrawing Entry(const std::string& id, const std::string& nick, std::int16_t label, float confidence) {
    BRMLPlayerInfoWithDrawing e;
    e.PlayerID = id;
    e.PlayerName = nick;
    e.CharacterId = "c-" + id;
    e.GuessedLabel = label;
    e.Confidence = confidence;
    return e;
}

// The hooks below capture `this`, so a rig must stay where it was built: no copying or moving it.
// The raw pointers are taken from references the builders return and own nothing.
struct FinaleScreenRig : match_test::MatchScreenRig {
    std::shared_ptr<BRSceneryServices> scenery = std::make_shared<BRSceneryServices>();
    RoyaleShips ships;
    Podmanager* pods = nullptr;
    BREvaluationBoard* board = nullptr;
    MLBRGU355Controller* gu = nullptr;
    MatchVictoryInfo victory;
    std::vector<std::string> calls;

    FinaleScreenRig() {
        // "me" is also the id in PlayerA's entries, so the screen is seen through the winner's
        // eyes.
        scenery->ownTitleUserId = [] { return std::string("me"); };
        // A fixed roll in place of real randomness keeps the rendered pictures the same from run
        // to run.
        scenery->random01 = [] { return 0.5f; };
        scenery->placeCharacter = ships_test::PaintStandInFigure;
        scenery->playSound = [this](const std::string& clip, float volume, float) {
            // Cuts the volume to three characters: 0.6f prints as "0.600000" and is kept as "0.6".
            // The cut does not round, so 0.65 would be logged as "0.6" too.
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        BattleRoyalTexts texts;
        texts.ui = [this](TranslateKey key) { return services.Loc(EnumToString(key)); };
        texts.smart = [this](SmartTLKey key, const SmartArgs& args) {
            return services.localiseSmart(EnumToString(key),
                                          std::map<std::string, std::string>(args.begin(), args.end()));
        };
        RoyaleShipsLayout layout;
        layout.hover = false;
        ships = BuildRoyaleShips(*root, scenery, layout);
        pods = &BuildPods(*root, scenery);

        // One entry per round, in the order of OriginalLabels. A's guesses 4, 7 and 9 hit all
        // three labels, while B's 2, 7 and 1 hit just the second. There both guess 7, and B's
        // confidence of 0.9 stands against A's 0.31, which fits the `false` in PlayerAWinner. The
        // flags are set by hand here, so keep them in line with the entries when changing either.
        victory.PlayerA = {Entry("me", "Mia", 4, 0.82f), Entry("me", "Mia", 7, 0.31f), Entry("me", "Mia", 9, 0.77f)};
        // This nick carries markup, unlike the plain "Otto" that the ships and pods are given in
        // the test.
        victory.PlayerB = {Entry("op", "<b>Otto</b>", 2, 0.4f), Entry("op", "<b>Otto</b>", 7, 0.9f),
                           Entry("op", "<b>Otto</b>", 1, 0.2f)};
        victory.PlayerAWinner = {true, false, true};
        victory.OriginalLabels = {4, 7, 9};
        // Zero earlier wins is what leads to the first-win sentence the test expects in the speech
        // bubble.
        victory.WinnerWins = 0;
        victory.RewardChar = "robo";

        BRCreatureMatch match;
        match.texts = texts;
        // Reads `victory` when called rather than when built, as rewardChar does, so a test may
        // still change those fields after the rig is constructed.
        match.winnerWins = [this] { return int(victory.WinnerWins); };
        match.winnerNick = [] { return std::string("Mia"); };
        match.rewardChar = [this] { return victory.RewardChar; };
        match.showPointsDialogue = [this] { calls.push_back("points"); };
        match.showTopButtons = NullSeam{"the finale screen has no top buttons"};
        match.musicTransition = NullSeam{"the finale screen plays no music"};
        match.addCharacterToCachedInventory = [this](const std::string& c) { calls.push_back("inventory:" + c); };
        match.characterName = [](const std::string&) { return std::string("Robo Rex"); };
        gu = &BuildGU355(*root, scenery, std::move(match));
        // The creature works on the ships and pods built above, hence the build order.
        gu->Ships = ships.manager;
        gu->PodManager = pods;

        BRBoardHooks hooks;
        hooks.texts = texts;
        hooks.localisedLabel = [](int label) {
            static const char* names[] = {"cat",  "tree", "moon", "house", "apple",
                                          "fish", "car",  "bird", "sun",   "boat"};
            // Labels must not be negative, since the remainder would then index before the table.
            // The finale's labels 4, 7 and 9 read "apple", "bird" and "boat".
            return std::string(names[label % 10]);
        };
        board = &BuildEvaluationBoard(*root, scenery, std::move(hooks));
        Run(1);
    }
};

TEST(BRFinaleScreen, AWonMatchThroughTheSpeechAndTheReward) {
    FinaleScreenRig rig;
    rig.ships.manager->ConfigureShips({{"me", "Mia", "c-me", 1}, {"op", "Otto", "c-op", 2}, {"x", "X", "c-x", 1}}, 1);
    rig.gu->TransitionToNormal();
    rig.RunSeconds(3);
    // The first epic round: the creature turns giga, the ships leave, the pods launch.
    rig.pods->Assign("me", "Mia", "c-me", "op", "Otto", "c-op");
    rig.gu->TransitionToGiga();
    rig.RunSeconds(6.5);

    // The match manager's ending for the winner.
    bool boardDone = false;
    // The callback writes to a local by reference, which holds because the clock is stepped within
    // this same scope.
    rig.board->DisplayFinale(rig.victory.PlayerA, rig.victory.PlayerB, rig.victory.PlayerAWinner,
                             rig.victory.OriginalLabels, [&] { boardDone = true; });
    rig.RunSeconds(1);
    ExpectScreen(rig.Render(), "finale-round-1.png");
    rig.RunSeconds(15);
    ASSERT_TRUE(boardDone);
    // This looks at the last sound logged, so it has to come before the pods are touched: a later
    // clip would take its place.
    EXPECT_EQ(rig.sounds.back(), "br_eval_win@0.6");
    rig.pods->Crash("op");
    rig.pods->SetLeft("me");
    rig.RunSeconds(3);
    rig.pods->Laser("me");
    rig.gu->Purify();
    // 8.6 seconds in all. The bubble must be up at exactly this point, so a change to the timing
    // of Purify's sequence has to be carried over into this sum.
    rig.RunSeconds(1.6 + 1.5 + 1 + 1 + 1 + 2 + 0.5);
    ASSERT_TRUE(rig.gu->SpeechBubble.Get()->ActiveSelf());
    EXPECT_EQ(rig.gu->Speech.Get()->Text(), "Thank you for your first win!");
    ExpectScreen(rig.Render(), "finale-speech.png");
    rig.RunSeconds(4 + 4 + 3 + 0.5);
    // Comparing the whole list proves two things: the reward was added once, and the points
    // dialogue has not been asked for yet.
    EXPECT_EQ(rig.calls, std::vector<std::string>{"inventory:robo"});
    ASSERT_TRUE(rig.gu->ReceiveDialogue.Get()->ActiveSelf());
    ExpectScreen(rig.Render(), "finale-reward.png");
    // No time is stepped after the click, so "points" must be logged within the call itself.
    rig.gu->ClickReceive();
    EXPECT_EQ(rig.calls.back(), "points");
}

}  // namespace
}  // namespace scrivora

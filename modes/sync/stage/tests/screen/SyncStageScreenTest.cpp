// The Sync stage on screen in the software renderer, the clock stepped: the desktop desks
// at round end before and after a re-sort, the streaming stage, the curtain, the word
// sign, and the phone grid with a bubble. Texts are read from the UI model; references
// in modes/sync/stage/tests/data (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them).
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "match/chat/ChatManager.h"
#include "match/round/RoundSession.h"
#include "match/tests/screen/MatchScreenRig.h"
#include "modes/sync/stage/Audience.h"
#include "modes/sync/stage/Audience_M.h"
#include "modes/sync/stage/BigCurtain.h"
#include "modes/sync/stage/NeonSign.h"
#include "modes/sync/stage/PlayerCellManager.h"
#include "modes/sync/stage/SyncStageServices.h"

namespace scrivora {
namespace {

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/sync/stage/tests/data", actual, name);
}

// The braces fill the struct in field order, where the platform comes before the score although it
// is the last parameter here. The character name is derived from the id, so each entry has its
// own.
AudienceSlotData Entry(const std::string& id, const std::string& nick, std::int32_t score, bool you = false,
                       Platform platform = Platform::None) {
    return {id, nick, "char-" + id, platform, score, you, false};
}

// Stage services with recorded sounds and a predictable character per name, so that the pictures
// and the sound list come out the same on each run.
struct StageScreenRig : match_test::MatchScreenRig {
    SyncStageServices stage;
    StageScreenRig() {
        stage.playSound = [this](const std::string& clip, float volume) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        // The result depends on the nick alone, with no random pick that would change a reference
        // picture.
        stage.freeCharFromUsername = [](const std::string& nick) { return "free-" + nick; };
    }
};

// Reads the nicks in slot order, so comparing two results shows whether the desks were re-sorted.
std::vector<std::string> Nicks(const Audience& audience) {
    std::vector<std::string> nicks;
    for (AudienceSlot* slot : audience.Slots()) nicks.push_back(slot->Nick->Text());
    return nicks;
}

TEST(SyncStageScreen, EightDesksAtRoundEndBeforeAndAfterTheReorder) {
    StageScreenRig rig;
    Audience& audience = Audience::Build(*rig.root, rig.stage);
    NeonSign& sign = NeonSign::Build(*rig.root, rig.stage);
    rig.Run(1);
    const char* names[] = {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus"};
    std::vector<AudienceSlotData> entries{Entry("me", "Me", 40, true)};
    // The local player sits at index 0, so p0 to p6 are entries 1 to 7, with scores from 70 down
    // to 10.
    for (int i = 0; i < 7; ++i) entries.push_back(Entry("p" + std::to_string(i), names[i], 70 - 10 * i));
    audience.SetUpDesks(8, false);
    audience.SetPlayers(entries);
    // One away desk and three correct ones, among them the local player's, so the picture holds
    // lit and dark desks side by side.
    audience.SetBrb("p2");
    audience.SetCorrect("p0");
    audience.SetCorrect("p4");
    audience.SetCorrect("me");
    rig.RunSeconds(0.5);

    // Round end: the others darken and the scores count up.
    audience.SetDarkExceptCorrect();
    entries[0].Score = 95;  // me
    // Eve goes from 30 to 90 and passes Bob (60), Cat (50) and Dan (40), but not Ann, who gets 100
    // below.
    entries[5].Score = 90;  // p4 (Eve) jumps ahead
    entries[1].Score = 100;
    audience.UpdatePlayerScores(entries);
    // Eight letters with a gap after the third, which matches "ice cream" (3 + 5).
    sign.SetWordInfo(8, {3});
    sign.SetPartialCorrect();
    sign.SetText("ice cream");
    rig.RunSeconds(1.2);
    // At 1.2 s the scores have reached their new values while the desks still stand in the old
    // order; the re-sort comes later.
    EXPECT_EQ(Nicks(audience), (std::vector<std::string>{"Me", "Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus"}));
    EXPECT_EQ(audience.SlotOf("p0")->Score->Text(), "100");
    EXPECT_TRUE(audience.SlotOf("p0")->LeadBorder->Object().ActiveSelf());
    EXPECT_EQ(sign.ShownText(), "ice cream");
    ExpectScreen(rig.Render(), "stage-8-round-end.png");

    rig.RunSeconds(4.5);
    // By score the others now run Ann 100, Eve 90, Bob 60, Cat 50, Dan 40, Fay 20, Gus 10. The
    // local player has 95, less than Ann, but keeps the first desk.
    EXPECT_EQ(Nicks(audience), (std::vector<std::string>{"Me", "Ann", "Eve", "Bob", "Cat", "Dan", "Fay", "Gus"}));
    EXPECT_EQ(audience.Slots()[2]->Score->Text(), "90");
    ExpectScreen(rig.Render(), "stage-8-reordered.png");
}

TEST(SyncStageScreen, StreamingWithTenPlayersAndFiveViewers) {
    StageScreenRig rig;
    Audience& audience = Audience::Build(*rig.root, rig.stage);
    rig.Run(1);
    std::vector<AudienceSlotData> entries;
    for (int i = 0; i < 9; ++i) entries.push_back(Entry("p" + std::to_string(i), "P" + std::to_string(i), 90 - 10 * i));
    // Added last and with the lowest score of all, to show that the local player still gets the
    // first desk.
    entries.push_back(Entry("me", "Me", 0, true));
    const char* viewers[] = {"tw_ava", "yt_ben", "tw_cy", "tw_dee", "yt_eli"};
    // Viewer scores run from 5 down to 1, so the expected order among the viewers is also their
    // input order.
    for (int i = 0; i < 5; ++i)
        entries.push_back(
            Entry("v" + std::to_string(i), viewers[i], 5 - i, false, i % 2 ? Platform::YouTube : Platform::Twitch));
    audience.SetUpDesks(10, true);
    audience.SetPlayers(entries);
    rig.RunSeconds(0.5);
    // Of the ten players eight get a desk: the local one and the seven best. P7 and P8 are left
    // out, and the five viewers follow, which makes 13 slots.
    EXPECT_EQ(Nicks(audience), (std::vector<std::string>{"Me", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "tw_ava",
                                                         "yt_ben", "tw_cy", "tw_dee", "yt_eli"}));
    ExpectScreen(rig.Render(), "stage-streaming.png");
}

TEST(SyncStageScreen, CurtainClosedAndOpen) {
    StageScreenRig rig;
    BigCurtain& curtain = BigCurtain::Build(*rig.root, rig.stage);
    rig.Run(1);
    EXPECT_FALSE(curtain.IsOpen());
    ExpectScreen(rig.Render(), "curtain-closed.png");
    curtain.OpenCurtain();
    // The extra tenth of a second steps past the end of the animation, so the picture shows the
    // curtain at rest.
    rig.RunSeconds(BigCurtain::kAnimationSeconds + 0.1);
    EXPECT_TRUE(curtain.IsOpen());
    // Compared exactly: the fade must end on zero, not merely near it.
    EXPECT_EQ(curtain.Shadow->alpha, 0.0f);
    ExpectScreen(rig.Render(), "curtain-open.png");
}

TEST(SyncStageScreen, SignNormalSolvedAndFailed) {
    StageScreenRig rig;
    NeonSign& sign = NeonSign::Build(*rig.root, rig.stage);
    PlayerCellManager& strip = PlayerCellManager::Build(*rig.root, {-620, 250}, rig.stage);
    rig.Run(1);
    const char* nicks[] = {"Ann", "Bob", "Cat", "Dan"};
    const platform::Color colours[] = {{1, 0.7f, 0.5f, 1}, {0.6f, 0.85f, 1, 1}, {0.7f, 1, 0.6f, 1}, {1, 0.9f, 0.5f, 1}};
    // Each player gets a colour of their own, so that a mix-up of cells would show in the picture.
    for (int i = 0; i < 4; ++i) strip.AddPlayer("p" + std::to_string(i), nicks[i], "c" + std::to_string(i), colours[i]);
    strip.StartRound();
    sign.SetWordInfo(8, {3});
    sign.SetNormal();
    rig.RunSeconds(0.6);
    // The bytes E2 80 82 are the UTF-8 form of an en space, which marks the gap between the words.
    // The hex escape ends at the underscore, since that is no hex digit. The number in brackets
    // counts letters, without the gap.
    EXPECT_EQ(sign.ShownText(), "_ _ _ \xE2\x80\x82_ _ _ _ _ (8)");
    EXPECT_EQ(strip.PlayerCells[0]->UsernameObj->Text(), "Ann");
    ExpectScreen(rig.Render(), "sign-normal.png");

    // The state is set before the text, and the solution then takes the place of the blanks.
    sign.SetCorrect();
    sign.SetText("ice cream");
    rig.Run(1);
    EXPECT_EQ(sign.ShownText(), "ice cream");
    ExpectScreen(rig.Render(), "sign-solved.png");

    sign.SetIncorrect();
    sign.SetText("ice cream");
    rig.Run(1);
    ExpectScreen(rig.Render(), "sign-failed.png");
    // The whole list is compared, so it also proves that SetNormal and the strip's StartRound
    // played nothing.
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"sync_sign_correct@0.5", "sync_sign_incorrect@0.5"}));
}

TEST(SyncStageScreen, PhoneGridOfNineWithABubble) {
    // Raised before Build, which would otherwise make the desktop audience.
    GlobalVars::SetIsMobile(true);
    StageScreenRig rig;
    RoundSession session;
    ChatManager chat{session};
    chat.Hooks().activeScene = [] { return ChatScene::Lobby; };
    chat.Hooks().lobbySenderAvatar = [](const std::string&, const std::string&) {
        return std::optional<std::string>("avatar");
    };
    rig.stage.chatLog = [&chat] { return &chat; };
    rig.stage.localPlayerIsDrawer = [] { return true; };
    auto* audience = dynamic_cast<Audience_M*>(&Audience_Abstract::Build(*rig.root, rig.stage));
    ASSERT_NE(audience, nullptr);
    rig.Run(1);
    const char* names[] = {"Me", "Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal"};
    std::vector<AudienceSlotData> entries;
    // Nine entries fill the nine-slot grid exactly, so no dummy appears; p0 is the local player.
    for (int i = 0; i < 9; ++i) entries.push_back(Entry("p" + std::to_string(i), names[i], i * 10, i == 0));
    audience->SetPlayers(entries);
    // Away, correct and disconnected each go to a different slot, so one picture covers all three
    // looks and the bubble on p4.
    audience->SetBrb("p0");
    audience->SetCorrect("p3");
    audience->SetPlayerDisconnected("p7");
    chat.ReceiveUserChat("p4", "Dan", "a snowman?", false);
    rig.Run(3);
    EXPECT_EQ(audience->AllSlots().size(), 9u);
    EXPECT_EQ(audience->SlotOf("p4")->SpeechBubb->ActualText->Text(), "a snowman?");
    EXPECT_EQ(audience->SlotOf("p8")->Nick->Text(), "Hal");
    ExpectScreen(rig.Render(), "phone-9-bubble.png");
    GlobalVars::SetIsMobile(false);
}

}  // namespace
}  // namespace scrivora

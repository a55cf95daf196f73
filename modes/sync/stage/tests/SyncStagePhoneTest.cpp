// The phone audience with the phone rules forced on: the grid sizes and dummies, the cap
// at 16 and the rebuild on a change of members, the slot looks, and the drawer's speech
// bubbles from the real chat log.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "match/chat/ChatManager.h"
#include "match/round/RoundSession.h"
#include "modes/sync/stage/Audience_M.h"
#include "modes/sync/stage/tests/StageTestRig.h"

namespace scrivora::stage_test {
namespace {

// A StageRig with the mobile flag raised, a real ChatManager behind the chat service and the phone
// audience already built. Tests drive `stage` directly, or post lines through `chat` and watch the
// slots react.
struct PhoneRig : StageRig {
    // Declared before chat, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    RoundSession session;
    ChatManager chat{session};
    // The service lambda reads this through `this` on every call, so a test can turn the local
    // player from drawer into guesser midway.
    bool drawing = true;
    Audience_M* stage = nullptr;

    PhoneRig() {
        // Has to come before Build, which picks the audience class by this flag.
        GlobalVars::SetIsMobile(true);
        // The lobby path resolves senders through this hook; no round manager is needed.
        chat.Hooks().activeScene = [] { return ChatScene::Lobby; };
        chat.Hooks().lobbySenderAvatar = [](const std::string&, const std::string&) {
            return std::optional<std::string>("avatar");
        };
        services.chatLog = [this] { return &chat; };
        services.localPlayerIsDrawer = [this] { return drawing; };
        // Build returns the abstract type; the cast gives null if another audience was chosen,
        // which the first test checks.
        stage = dynamic_cast<Audience_M*>(&Audience_Abstract::Build(*root, services));
        Frames(1);
    }
    // The flag is global to the process, so it is lowered here; the destructor also runs when an
    // ASSERT leaves a test early.
    ~PhoneRig() { GlobalVars::SetIsMobile(false); }

    // Ids and scores both follow the index: Players(3) gives p0, p1 and p2 with scores 0, 1 and 2.
    static std::vector<AudienceSlotData> Players(int n) {
        std::vector<AudienceSlotData> entries;
        for (int i = 0; i < n; ++i) entries.push_back(Player("p" + std::to_string(i), i));
        return entries;
    }
    int Dummies() const {
        int dummies = 0;
        for (const auto& slot : stage->AllSlots()) dummies += slot->IsDummy() ? 1 : 0;
        return dummies;
    }
};

TEST(SyncStagePhone, IsChosenOnPhonesAndAnswersTheStageInterface) {
    PhoneRig rig;
    ASSERT_NE(rig.stage, nullptr);
    EXPECT_EQ(Audience_Abstract::Instance(), rig.stage);
    EXPECT_EQ(rig.stage->MaxDeskCountWhenStreaming(), -1);
    rig.stage->SetUpDesks(8, true);  // nothing on phones
    // Even a real call with one entry must add no slot: on phones the grid is filled by SetPlayers
    // alone here.
    rig.stage->AddAudiencePlayers({EndingPlayerInfo{}});
    EXPECT_TRUE(rig.stage->AllSlots().empty());
}

TEST(SyncStagePhone, GridSizesAndDummies) {
    PhoneRig rig;
    struct Case {
        int entries, slots, dummies;
    };
    // The grid is the smallest of 4, 9 or 16 slots that holds the entries, and dummies fill the
    // rest: 5 entries take 9 slots, so 4 dummies. One rig runs all cases, so the last one also
    // shrinks the grid from 16 to 4.
    for (const Case& c : {Case{4, 4, 0}, Case{5, 9, 4}, Case{9, 9, 0}, Case{10, 16, 6}, Case{1, 4, 3}}) {
        SCOPED_TRACE(c.entries);
        rig.stage->SetPlayers(PhoneRig::Players(c.entries));
        EXPECT_EQ(static_cast<int>(rig.stage->AllSlots().size()), c.slots);
        EXPECT_EQ(rig.Dummies(), c.dummies);
        // Dummies have no id to be found by, so the map counts the real entries only.
        EXPECT_EQ(static_cast<int>(rig.stage->idToSlot.size()), c.entries);
    }
    // Checked after the last case, so this is the cell size of the 4-slot grid.
    EXPECT_EQ(rig.stage->ContainerLG->Get().cellSize, rig.stage->GridSizes[0]);
}

TEST(SyncStagePhone, MoreThanSixteenShowsPlayersFirstAndAChangeOfMembersRebuilds) {
    PhoneRig rig;
    auto entries = PhoneRig::Players(12);
    // A viewer is put among the players on purpose: 12 players, v0 at index 3 and v1 to v4 at the
    // end make 17, one more than fits.
    entries.insert(entries.begin() + 3, Viewer("v0"));
    for (int i = 1; i < 5; ++i) entries.push_back(Viewer("v" + std::to_string(i)));
    ASSERT_EQ(entries.size(), 17u);
    rig.stage->SetPlayers(entries);
    EXPECT_EQ(rig.stage->AllSlots().size(), 16u);
    EXPECT_EQ(rig.stage->idToSlot.size(), 16u);
    // v0 stood at this index in the input; it moves behind the 12 players to index 12, v1 to v3
    // take 13 to 15, and v4 is left out.
    EXPECT_EQ(rig.stage->AllSlots()[3]->PlayerId, "p3") << "players first, in entry order";
    EXPECT_EQ(rig.stage->AllSlots()[12]->PlayerId, "v0");
    EXPECT_EQ(rig.stage->SlotOf("v4"), nullptr) << "the last viewer finds no slot";

    // Same members (new scores): the grid stays, as it is.
    AudienceSlot_M* first = rig.stage->AllSlots()[0].Get();
    entries[0].Score = 77;
    rig.stage->SetPlayers(entries);
    EXPECT_EQ(rig.stage->AllSlots()[0].Get(), first);
    // SetPlayers with known members does not carry the new 77 over; scores go through
    // UpdatePlayerScores.
    EXPECT_EQ(first->LastScore, 0);

    // Same count, another member: rebuilt.
    auto four = PhoneRig::Players(4);
    rig.stage->SetPlayers(four);
    // The count stays at 4, so a comparison of sizes alone would miss this change and leave p2 on
    // the grid.
    four[2] = Player("newcomer");
    rig.stage->SetPlayers(four);
    EXPECT_NE(rig.stage->SlotOf("newcomer"), nullptr);
    EXPECT_EQ(rig.stage->SlotOf("p2"), nullptr);
}

TEST(SyncStagePhone, SlotLooksAndScores) {
    PhoneRig rig;
    auto entries = PhoneRig::Players(5);
    entries[0].IsYou = true;
    rig.stage->SetPlayers(entries);
    // These raw pointers stay good for the whole test because no later step changes the members,
    // which would rebuild the slots.
    AudienceSlot_M* me = rig.stage->SlotOf("p0");
    AudienceSlot_M* p1 = rig.stage->SlotOf("p1");
    AudienceSlot_M* p2 = rig.stage->SlotOf("p2");
    EXPECT_EQ(me->Nick->Text(), "nick-p0");
    EXPECT_EQ(me->GetData().Character, "char-p0");
    EXPECT_EQ(me->ToString(), "Audience: ID p0 / Name nick-p0 / Score: 0");
    rig.stage->SetBrb("p1");
    // p1 is not the local player; the away look borrows the same frame sprite.
    EXPECT_EQ(p1->FrameSprite(), p1->YouFrame.get());
    EXPECT_TRUE(p1->BrbSign->Object().ActiveSelf());
    rig.stage->SetCorrect("p2");
    EXPECT_EQ(p2->FrameSprite(), p2->CorrectFrame.get());
    // p2 was marked correct above and stays lit, while the local player gets no exception.
    rig.stage->SetDarkExceptCorrect();
    EXPECT_TRUE(me->IsDark());
    EXPECT_FALSE(p2->IsDark());

    rig.stage->SetPlayerDisconnected("p2");
    EXPECT_TRUE(p2->DisconnectIcon->ActiveSelf());
    rig.stage->SetCorrect("p2");
    rig.stage->SetBrb("p2");
    EXPECT_FALSE(p2->BrbSign->Object().ActiveSelf()) << "disconnected overrides away";
    rig.stage->ResetHighlighting();
    EXPECT_FALSE(me->IsDark());
    EXPECT_TRUE(p2->DisconnectIcon->ActiveSelf()) << "the disconnect mark stays after normal";

    // Only three of the five members are passed, and p1 and p2 tie at 40. The partial list must
    // neither rebuild the grid nor drop the other slots.
    rig.stage->UpdatePlayerScores({Player("p0", 10, true), Player("p1", 40), Player("p2", 40)});
    EXPECT_EQ(rig.stage->CurrentHighestScore, 40);
    // The score text is read only after a second, once it has reached its final value.
    rig.Seconds(1.05);
    EXPECT_EQ(p1->Score->Text(), "40");
    EXPECT_TRUE(p1->LeadBorder->Object().ActiveSelf());
    EXPECT_FALSE(me->LeadBorder->Object().ActiveSelf());
    // With 10 points p0 is now behind p1 and p2, yet keeps index 0: the phone grid does not sort
    // by score.
    EXPECT_EQ(rig.stage->AllSlots()[0].Get(), me) << "slots keep their places";
}

TEST(SyncStagePhone, TheReducedLayoutStaysLitAtTheReveal) {
    PhoneRig rig;
    rig.stage->SetPlayers(PhoneRig::Players(12));
    // Twelve entries need the 16-slot grid, whose slots are of the reduced class; the cast proves
    // it.
    auto* slot = dynamic_cast<AudienceSlot_M_Reduced*>(rig.stage->SlotOf("p1"));
    ASSERT_NE(slot, nullptr);
    rig.stage->SetDarkExceptCorrect();
    // p1 was not marked correct, so a slot of the smaller grids would be dark here.
    EXPECT_FALSE(slot->IsDark());
    rig.stage->SetPlayerDisconnected("p1");
    EXPECT_TRUE(slot->IsDark()) << "a disconnect still darkens";
}

TEST(SyncStagePhone, TheDrawerSeesGuessesAsBubbles) {
    PhoneRig rig;
    rig.stage->SetPlayers(PhoneRig::Players(9));
    SpeechBubb_M* bubble = rig.stage->SlotOf("p3")->SpeechBubb.Get();
    rig.chat.ReceiveUserChat("p3", "nick-p3", "is it a cat", false);
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_EQ(bubble->ActualText->Text(), "is it a cat");
    const platform::Vector2 small = bubble->BubbleRect->SizeDelta();
    EXPECT_GE(small.x, bubble->MinSize.x + bubble->Margins.x);
    EXPECT_LT(small.x, bubble->MaxSize.x);
    // Holds only if the height without margins is at least MinSize.y, so this is a lower bound
    // written as an equation.
    EXPECT_EQ(small.y, bubble->Margins.y + std::max(bubble->MinSize.y, small.y - bubble->Margins.y));

    rig.Seconds(2);
    rig.chat.ReceiveUserChat("p3", "nick-p3", std::string(400, 'w') + " long guess", false);
    EXPECT_EQ(bubble->BubbleRect->SizeDelta(), bubble->MaxSize) << "too tall: the largest bubble";
    rig.Seconds(2);
    // Four seconds after the first line but two after the second; without the restart the bubble
    // would have closed at three.
    EXPECT_TRUE(bubble->IsShowing()) << "a new line restarts the 3 s";
    rig.Seconds(1.1);
    EXPECT_FALSE(bubble->IsShowing());

    // Hidden lines (correct guessers), unknown senders and system lines show nothing.
    rig.chat.ReceiveUserChat("p4", "nick-p4", "secret", true);
    // No slot has this id, so the line must simply be dropped.
    rig.chat.ReceiveUserChat("stranger", "x", "hello", false);
    rig.chat.ReceiveSystemChat("someone joined");
    EXPECT_FALSE(rig.stage->SlotOf("p4")->SpeechBubb->IsShowing());
    // A guesser sees no bubbles at all.
    rig.drawing = false;
    // p5 has not spoken before, so a bubble here could only come from this line.
    rig.chat.ReceiveUserChat("p5", "nick-p5", "dog?", false);
    EXPECT_FALSE(rig.stage->SlotOf("p5")->SpeechBubb->IsShowing());
}

}  // namespace
}  // namespace scrivora::stage_test

// The desktop audience: desk counts and orientation, the streaming distribution, the
// entry sorting and mapping, the slot states, the lights and the round end's re-sort
// with its swaps.
#include <gtest/gtest.h>

#include "modes/sync/stage/Audience.h"
#include "modes/sync/stage/AudienceLook.h"
#include "modes/sync/stage/tests/StageTestRig.h"

namespace scrivora::stage_test {
namespace {

using Look = Audience::DeskLook;
using Side = DeskSideInSlot;

// Lists the occupants in desk order with "-" for an empty desk, so one comparison checks both who
// is seated and where.
std::vector<std::string> Ids(const Audience& stage) {
    std::vector<std::string> ids;
    for (AudienceSlot* slot : stage.Slots()) ids.push_back(slot->IsPopulated ? slot->PlayerId : "-");
    return ids;
}

// Builds the desktop audience directly through Audience, which gives the tests its slots and desk
// distribution. The one frame lets the new components start before a test calls them.
struct DeskRig : StageRig {
    Audience* stage = nullptr;
    DeskRig() {
        stage = &Audience::Build(*root, services);
        Frames(1);
    }
};

// Checks the look of each desk as side, large and mirrored. Side desks are expected with mirrored
// = false, since their facing follows from the side; the flag only tells centre desks apart.
TEST(SyncStageDesks, OrientationOfTheRow) {
    const Look L{Side::Left, true, false}, C{Side::Center, true, false}, Cm{Side::Center, true, true},
        R{Side::Right, true, false};
    // A lone desk is an exception to the first-half rule: floor(1 / 2) is 0, so index 0 is not
    // below it, yet the desk is expected mirrored.
    EXPECT_EQ(Audience::Orientation(1, false, 12), (std::vector<Look>{Cm}));
    EXPECT_EQ(Audience::Orientation(2, true, 12), (std::vector<Look>{Cm, C}));  // large even when streaming
    EXPECT_EQ(Audience::Orientation(3, false, 12), (std::vector<Look>{L, C, R}));
    // Half of 8 is 4, so of the centre desks at 2, 3 and 4 only 2 and 3 are mirrored.
    EXPECT_EQ(Audience::Orientation(8, false, 12), (std::vector<Look>{L, L, Cm, Cm, C, R, R, R}));
    // One desk more than the limit of 12 passed as the last argument, so the row changes to small
    // desks. It splits into 4 left, 5 centre and 4 right.
    const auto thirteen = Audience::Orientation(13, false, 12);
    std::vector<Side> sides;
    for (const auto& look : thirteen) sides.push_back(look.side);
    EXPECT_EQ(sides, (std::vector<Side>{Side::Left, Side::Left, Side::Left, Side::Left, Side::Center, Side::Center,
                                        Side::Center, Side::Center, Side::Center, Side::Right, Side::Right, Side::Right,
                                        Side::Right}));
    for (int i = 0; i < 13; ++i) {
        EXPECT_FALSE(thirteen[i].large) << "13 desks are small";
        EXPECT_EQ(thirteen[i].mirrored, i >= 4 && i <= 5) << i;  // centre desks below floor(13 / 2)
    }
    // Exactly 12 desks are still large, so the limit is inclusive. Eight desks, well under it,
    // turn small as soon as the stream is on.
    for (const auto& look : Audience::Orientation(12, false, 12)) EXPECT_TRUE(look.large);
    for (const auto& look : Audience::Orientation(8, true, 12)) EXPECT_FALSE(look.large) << "streaming";
}

// Sets up the same stage again for each case, so it also checks that SetUpDesks replaces the
// earlier desks: leftovers would make Slots() longer than the distribution's sum.
TEST(SyncStageDesks, DeskCountsFollowThePlayersAndTheStream) {
    DeskRig rig;
    struct Case {
        int players;
        bool streaming;
        // Desks for players, then desks for viewers. In the streaming cases the sum is 13: 3
        // players leave 10 for viewers, while 10 players are cut to 8 and leave 5.
        std::pair<int, int> distribution;
    };
    for (const Case& c : {Case{8, false, {8, 0}}, Case{10, true, {8, 5}}, Case{3, true, {3, 10}},
                          Case{5, false, {5, 0}}, Case{16, false, {16, 0}}}) {
        SCOPED_TRACE(c.players);
        rig.stage->SetUpDesks(c.players, c.streaming);
        EXPECT_EQ(rig.stage->_deskDistribution, c.distribution);
        EXPECT_EQ(static_cast<int>(rig.stage->Slots().size()), c.distribution.first + c.distribution.second);
        // The unstreamed case of 5 comes after two streaming ones, so this also checks that the
        // left padding goes back from 24 to 0.
        EXPECT_EQ(rig.stage->ContainerLG->Padding().left, c.streaming ? 24.0f : 0.0f);
        for (AudienceSlot* slot : rig.stage->Slots()) {
            EXPECT_FALSE(slot->IsPopulated);
            EXPECT_EQ(slot->Platform, Platform::Twitch) << "an empty desk is reset as a viewer's";
        }
    }
    // The right curtain stays in front of every desk.
    EXPECT_EQ(rig.stage->RightCurtain->SiblingIndex(), rig.stage->RightCurtain->Parent()->ChildCount() - 1);
}

// The keys apply in order: you, then players before viewers, then the higher score. So "me" leads
// with 0, and v2 with 950 still comes after a with 10. The tie of b and c at 30 keeps the input
// order.
TEST(SyncStageDesks, SortingPutsYouFirstThenPlayersThenScores) {
    const auto sorted = Audience::Sorted({Viewer("v1", 900), Player("a", 10), Player("b", 30), Player("me", 0, true),
                                          Player("c", 30), Viewer("v2", 950)});
    std::vector<std::string> ids;
    for (const auto& e : sorted) ids.push_back(e.UserId);
    EXPECT_EQ(ids, (std::vector<std::string>{"me", "b", "c", "a", "v2", "v1"}));
}

TEST(SyncStageDesks, StreamingShowsEightPlayersWithYouAndFiveViewers) {
    DeskRig rig;
    // The distribution has to be fixed before SetPlayers, which fills 8 player desks and 5 viewer
    // desks from the 15 entries.
    rig.stage->SetUpDesks(10, true);
    std::vector<AudienceSlotData> entries;
    // Scores fall from 100 to 20 in steps of 10. As "me" takes one of the eight player desks, p7
    // with 30 and p8 with 20 are left over.
    for (int i = 0; i < 9; ++i) entries.push_back(Player("p" + std::to_string(i), 100 - i * 10));
    entries.push_back(Player("me", 0, true));  // the lowest score of all
    // The viewers score 500 to 504, more than any player, which must not win them a player desk.
    // The scores only order them among themselves, v4 first.
    for (int i = 0; i < 5; ++i) entries.push_back(Viewer("v" + std::to_string(i), 500 + i));
    rig.stage->SetPlayers(entries);
    EXPECT_EQ(Ids(*rig.stage),
              (std::vector<std::string>{"me", "p0", "p1", "p2", "p3", "p4", "p5", "p6", "v4", "v3", "v2", "v1", "v0"}));
    EXPECT_EQ(rig.stage->SlotOf("p7"), nullptr) << "the two lowest other players get no desk";
    EXPECT_EQ(rig.stage->SlotOf("p8"), nullptr);
    EXPECT_TRUE(rig.stage->SlotOf("me")->IsYou);
    EXPECT_TRUE(rig.stage->SlotOf("v0")->IsStreamAudience());
}

TEST(SyncStageDesks, SetPlayersMapsAndResetsTheRest) {
    DeskRig rig;
    // One desk more than there are entries, so the fourth shows what SetPlayers does with a desk
    // that gets nobody.
    rig.stage->SetUpDesks(4, false);
    rig.stage->SetPlayers({Player("a", 5), Player("b", 9), Player("me", 1, true)});
    EXPECT_EQ(Ids(*rig.stage), (std::vector<std::string>{"me", "b", "a", "-"}));
    AudienceSlot* b = rig.stage->SlotOf("b");
    EXPECT_EQ(b->Nick->Text(), "nick-b");
    EXPECT_EQ(b->Score->Text(), "9");
    EXPECT_EQ(b->CurrentCharacter(), "char-b");
    EXPECT_EQ(b->ToString(), "Audience: ID b / Name nick-b / Platform None / Score: 9 / char-b");
    EXPECT_EQ(rig.stage->Slots()[3]->ToString(), " < empty >");
    // An entry prints differently from a slot: the id and name are quoted and the score comes
    // before the platform.
    EXPECT_EQ(Player("a", 5).ToString(), "Audience: ID 'a' / Name 'nick-a' / Score: 5 / None / Char: char-a");
    // A nick with markup is shown as plain text.
    rig.stage->SetPlayers({{"x", "<color=red>Bo</color>", "c", Platform::None, 0, false, false}});
    // Only the missing "<" is checked, which leaves open how the markup is taken out or replaced.
    EXPECT_EQ(rig.stage->SlotOf("x")->Nick->Text().find('<'), std::string::npos);
}

// Walks the desks through away, correct, dark and back to normal, then shows that a disconnect
// outranks these states until the desk is filled anew.
TEST(SyncStageDesks, SlotStatesAndTheDisconnectOverride) {
    DeskRig rig;
    rig.stage->SetUpDesks(3, false);
    rig.stage->SetPlayers({Player("a"), Player("b"), Player("me", 0, true)});
    // Longer than a light's full 0.3 s fade, so the intensities read after such a wait are settled
    // values.
    rig.Seconds(0.5);
    AudienceSlot* a = rig.stage->SlotOf("a");
    AudienceSlot* b = rig.stage->SlotOf("b");

    rig.stage->SetBrb("a");
    EXPECT_TRUE(a->IsBrbShown());
    EXPECT_FALSE(a->CharPlacer->ActiveSelf());
    rig.stage->SetCorrect("b");
    EXPECT_TRUE(b->IsCorrect);
    // Centre and side desks have their own correct sprite, so the expected one is chosen by the
    // desk that b was given.
    EXPECT_EQ(b->Desk->Image->GetSprite(), b->Desk->IsCenter() ? b->Desk->CenterCorrect : b->Desk->SideCorrect);
    rig.stage->SetCorrect("nobody");  // unknown ids change nothing
    rig.stage->SetDarkExceptCorrect();
    rig.Seconds(0.5);
    EXPECT_NEAR(a->Light->Intensity(), 0, 1e-4);
    EXPECT_NEAR(b->Light->Intensity(), 1, 1e-4) << "a correct guesser stays lit";
    EXPECT_TRUE(a->Desk->Shadow->Object().ActiveSelf());

    // One call has to undo all three states set above: a's away sign, b's correct mark and the
    // dark lights.
    rig.stage->ResetHighlighting();
    rig.Seconds(0.5);
    EXPECT_FALSE(a->IsBrbShown());
    EXPECT_FALSE(b->IsCorrect);
    EXPECT_NEAR(a->Light->Intensity(), 1, 1e-4);

    rig.stage->SetPlayerDisconnected("a");
    EXPECT_NEAR(a->Light->Intensity(), 0, 1e-6) << "the light goes off at once";
    // Both calls arrive after the disconnect and must leave their flags unset, or a player who has
    // left would show as away or as a correct guesser.
    rig.stage->SetCorrect("a");
    rig.stage->SetBrb("a");
    EXPECT_FALSE(a->IsCorrect);
    EXPECT_FALSE(a->IsBrbShown());
    rig.stage->ResetHighlighting();  // normal re-applies the disconnect look
    rig.Seconds(0.5);
    EXPECT_NEAR(a->Light->Intensity(), 0, 1e-6);
    EXPECT_TRUE(a->Desk->Shadow->Object().ActiveSelf());

    // A player announced as disconnected starts with the look.
    auto gone = Player("b");
    // The flag travels in the entry, so SetPlayers alone has to give the dark desk, with no call
    // to SetPlayerDisconnected.
    gone.IsDisconnected = true;
    rig.stage->SetPlayers({Player("a"), gone, Player("me", 0, true)});
    rig.Seconds(0.5);
    EXPECT_NEAR(rig.stage->SlotOf("b")->Light->Intensity(), 0, 1e-6);
}

// Runs two round ends on one stage, the first keeping the order and the second exchanging two
// players, and samples the count-up and the swap at chosen times.
TEST(SyncStageDesks, ScoresCountUpThenDesksSwapOnlyWhereTheOrderChanged) {
    DeskRig rig;
    rig.stage->SetUpDesks(4, false);
    rig.stage->SetPlayers({Player("me", 0, true), Player("a", 30), Player("b", 20), Player("c", 10)});
    ASSERT_EQ(Ids(*rig.stage), (std::vector<std::string>{"me", "a", "b", "c"}));

    // Unchanged order: scores count up, nothing swaps.
    rig.stage->UpdatePlayerScores({Player("me", 5, true), Player("a", 60), Player("b", 40), Player("c", 20)});
    // Read before any frame is stepped: the highest score is taken over at once, while the texts
    // still have to count up to it.
    EXPECT_EQ(rig.stage->CurrentHighestScore, 60);
    // Half a second in, a's text must be on its way from 30 to 60; at 1.1 s in total it has to
    // show 60.
    rig.Seconds(0.5);
    const std::string midway = rig.stage->SlotOf("a")->Score->Text();
    EXPECT_NE(midway, "30");
    EXPECT_NE(midway, "60");
    rig.Seconds(0.6);
    EXPECT_EQ(rig.stage->SlotOf("a")->Score->Text(), "60");
    EXPECT_TRUE(rig.stage->SlotOf("a")->LeadBorder->Object().ActiveSelf());
    EXPECT_FALSE(rig.stage->SlotOf("b")->LeadBorder->Object().ActiveSelf());
    // This makes 1.7 s in total, so a count of 0 means that no swap was started, not that it is
    // still to come.
    rig.Seconds(0.6);  // past the 1.6 s wait
    EXPECT_EQ(rig.stage->SwapAnimator->Running(), 0);

    // b and c trade places: both desks animate; the texts are back 1.2 s in, the new
    // characters in front at 3.4 s.
    rig.stage->UpdatePlayerScores({Player("me", 5, true), Player("a", 60), Player("b", 40), Player("c", 50)});
    // The rig leaves random01 unset, which answers no delay, so both swaps start together once the
    // wait is over. The extra frame lets them begin.
    rig.Seconds(1.6);
    rig.Frames(1);
    EXPECT_EQ(rig.stage->SwapAnimator->Running(), 2);
    // Desks stay where they are and only their occupants change, so this one pointer follows the
    // third desk from b to c.
    AudienceSlot* third = rig.stage->Slots()[2];
    EXPECT_EQ(third->PlayerId, "b") << "the occupant changes only once the texts are out";
    rig.Seconds(0.7);
    EXPECT_EQ(third->PlayerId, "c");
    // About 1.3 s into the swap: the texts are back with c's score, but the characters still move,
    // so both animations go on running. The 2.2 s below bring it to 3.5 s, past their end.
    rig.Seconds(0.6);
    EXPECT_EQ(third->Score->Text(), "50");
    // The 50 is below a's 60, so c must not get the lead colour although it moved up.
    EXPECT_EQ(third->Score->color, third->NormalScoreColor);
    EXPECT_EQ(rig.stage->SwapAnimator->Running(), 2);
    rig.Seconds(2.2);
    EXPECT_EQ(rig.stage->SwapAnimator->Running(), 0);
    EXPECT_EQ(Ids(*rig.stage), (std::vector<std::string>{"me", "a", "c", "b"}));
    EXPECT_EQ(third->CurrentCharacter(), "char-c");
    // The lookup by id has to move with the occupant, or later calls for c would reach the desk
    // that now belongs to b.
    EXPECT_EQ(rig.stage->SlotOf("c"), third);
    EXPECT_NEAR(third->Nick->GetRectTransform().AnchoredPosition().y, -46, 1e-3) << "texts back in place";
    EXPECT_NEAR(platform::RectTransform::Of(*third->CharPlacer).LocalScale().y, 1, 1e-4);
}

TEST(SyncStageDesks, ViewersFillEmptyDesksAndAPreviouslyEmptyDeskSwapsInLit) {
    DeskRig rig;
    rig.stage->SetUpDesks(2, true);
    rig.stage->SetPlayers({Player("me", 0, true), Player("a")});
    // With the stream on, the row has 13 desks even for two players, here 2 + 11, so the viewers'
    // desks begin at index 2.
    EXPECT_EQ(rig.stage->Slots().size(), 13u);
    EndingPlayerInfo v1, v2;
    v1.PlayerId = "v1";
    v1.Nick = "Vee";
    v1.StreamerService = Platform::YouTube;
    v2.PlayerId = "v2";
    v2.Nick = "Wu";
    // v1 is passed twice and must get a single desk; a second one would push v2 from index 3 to 4.
    rig.stage->AddAudiencePlayers({v1, v1, v2});
    EXPECT_EQ(Ids(*rig.stage)[2], "v1");
    EXPECT_EQ(Ids(*rig.stage)[3], "v2");
    EXPECT_EQ(Ids(*rig.stage)[4], "-");
    // The character comes from the rig's freeCharFromUsername, which puts "free-" before the nick.
    EXPECT_EQ(rig.stage->SlotOf("v1")->CurrentCharacter(), "free-Vee");
    EXPECT_EQ(rig.stage->SlotOf("v1")->Platform, Platform::YouTube);

    // Round end: a new viewer lands on an empty desk; the texts jump out and only slide in.
    rig.Seconds(1);
    // By score v1 with 9 and v2 with 8 keep desks 2 and 3, so v3 with 7 lands on index 4, which is
    // empty until then.
    AudienceSlot* fifth = rig.stage->Slots()[4];
    rig.stage->UpdatePlayerScores({Player("me", 0, true),
                                   Player("a"),
                                   {"v1", "Vee", "c", Platform::YouTube, 9, false, false},
                                   {"v2", "Wu", "c", Platform::Twitch, 8, false, false},
                                   {"v3", "Xi", "c3", Platform::Twitch, 7, false, false}});
    rig.Seconds(1.6);
    rig.Frames(2);
    // Just after the swap starts the texts are already a full kSlideHeight above their resting
    // height of -46, as an empty desk has no old text to slide out.
    EXPECT_NEAR(fifth->Nick->GetRectTransform().AnchoredPosition().y, -46 + AudienceSlot::kSlideHeight, 1e-3);
    rig.Seconds(3.5);
    EXPECT_EQ(fifth->PlayerId, "v3");
    EXPECT_NEAR(fifth->Light->Intensity(), 1, 1e-4) << "ends lit normally";
    EXPECT_TRUE(fifth->CharPlacer->ActiveSelf());
}

TEST(SyncStageDesks, DeskSidesMirrorTheCharacterAndShiftTheTexts) {
    DeskRig rig;
    rig.stage->SetUpDesks(8, false);
    const auto slots = rig.stage->Slots();
    // The sign of the x scale is the way the character faces. The indices below follow the row of
    // 8: two left desks, three centre desks, three right desks.
    auto scaleX = [](AudienceSlot* s) { return platform::RectTransform::Of(*s->CharPlacer).LocalScale().x; };
    EXPECT_EQ(scaleX(slots[0]), -1) << "left desk";
    EXPECT_EQ(slots[0]->Desk->AwaySign->LocalScale().x, -1);
    EXPECT_EQ(scaleX(slots[2]), -1) << "centre desk in the first half";
    EXPECT_EQ(scaleX(slots[4]), 1);
    EXPECT_EQ(scaleX(slots[7]), 1) << "right desk";
    EXPECT_EQ(slots[0]->Desk->Rect->SizeDelta(), slots[0]->Desk->SizeSide);
    EXPECT_EQ(slots[3]->Desk->Rect->SizeDelta(), slots[3]->Desk->SizeCenter);
    // One offset serves both sides: the texts move by TextSideOffset on a left desk and by its
    // negative on a right desk.
    EXPECT_EQ(slots[0]->Nick->GetRectTransform().AnchoredPosition().x, slots[0]->Desk->TextSideOffset);
    EXPECT_EQ(slots[7]->Nick->GetRectTransform().AnchoredPosition().x, -slots[7]->Desk->TextSideOffset);
}

// ---- lights ------------------------------------------------------------------------------------

struct LightRig : StageRig {
    AudienceLight* light = nullptr;
    // Kept beside the light so a test can read the colour the light gives its image.
    platform::Image* cone = nullptr;
    LightRig() {
        auto* object = platform::SceneObject::Create("Light", root);
        cone = object->AddComponent<platform::Image>();
        light = object->AddComponent<AudienceLight>();
        // Set before the first frame, so the light has its image when the component starts.
        light->Light = cone;
        Frames(1);
    }
};

TEST(SyncStageLights, OffTakesItsShareOfThreeTenths) {
    LightRig rig;
    // An off takes 0.3 s times the starting intensity, here 0.3 * 0.5 = 0.15 s. So the light is
    // still fading at 0.1 s and is out just after 0.15 s.
    rig.light->SetLightIntensity(0.5f);
    rig.light->Off(false);
    rig.Seconds(0.1);
    EXPECT_GT(rig.light->Intensity(), 0.0f);
    EXPECT_LT(rig.light->Intensity(), 0.5f);
    rig.Seconds(0.05);
    rig.Frames(1);
    EXPECT_NEAR(rig.light->Intensity(), 0, 1e-5);
    EXPECT_FALSE(rig.light->Animating());

    // The share is 0.3 * 0 = 0 s, so no animation may be left running.
    rig.light->Off(false);  // from 0: at once
    EXPECT_FALSE(rig.light->Animating());
    EXPECT_EQ(rig.light->Intensity(), 0);

    rig.light->SetLightIntensity(1);
    rig.light->Off(false);  // a full off takes 0.3 s
    rig.Seconds(0.25);
    EXPECT_GT(rig.light->Intensity(), 0);
    rig.Seconds(0.07);
    EXPECT_NEAR(rig.light->Intensity(), 0, 1e-5);
}

TEST(SyncStageLights, NormalAndCorrectBlendTheColour) {
    LightRig rig;
    rig.light->Correct(false);  // at intensity 1: at once
    EXPECT_EQ(rig.cone->color, rig.light->CorrectColor);
    rig.light->Normal(false);
    EXPECT_FALSE(rig.light->Animating()) << "already lit: straight to white";
    EXPECT_EQ(rig.cone->color, platform::Color::White());

    // The argument true sets the value at once; false lets it animate when there is a way to go,
    // as the next call does from 0.
    rig.light->Off(true);
    rig.light->Correct(false);
    EXPECT_TRUE(rig.light->Animating());
    // Stops part of the way, so Normal arrives while the blend to the correct colour is running.
    // Normal has to replace that blend, or the cone would end in the wrong colour.
    rig.Seconds(0.08);
    EXPECT_GT(rig.light->Intensity(), 0.3f);
    EXPECT_LT(rig.light->Intensity(), 0.8f);
    rig.light->Normal(false);  // the last call wins
    rig.Seconds(0.17);
    EXPECT_NEAR(rig.light->Intensity(), 1, 1e-5);
    EXPECT_EQ(rig.cone->color, platform::Color::White());
}

// Runs the two light programs over four lights, one after the other, and samples single lights to
// tell the patterns apart.
TEST(SyncStageLights, WaveAndAlternatePrograms) {
    StageRig rig;
    auto* manager = platform::SceneObject::Create("Lights", rig.root)->AddComponent<AudienceLightManager>();
    std::vector<AudienceLight*> lights;
    for (int i = 0; i < 4; ++i) {
        auto* object = platform::SceneObject::Create("L" + std::to_string(i), &manager->Object());
        auto* light = object->AddComponent<AudienceLight>();
        light->Light = object->AddComponent<platform::Image>();
        lights.push_back(light);
    }
    rig.Frames(1);
    // Nothing here fills the list: the manager has to collect its four child lights itself by the
    // first frame.
    ASSERT_EQ(manager->lights.size(), 4u);
    for (auto* l : lights) l->Off(true);
    // StartStep runs the program up to its first wait, so the first pattern can be read before a
    // frame is stepped.
    auto alternate = manager->StartStep(manager->Alternate());
    EXPECT_EQ(lights[0]->Intensity(), 1);
    EXPECT_EQ(lights[1]->Intensity(), 0);
    rig.Seconds(0.5 + 0.25 + 0.2);
    EXPECT_LT(lights[0]->Intensity(), 0.5f) << "swapped after a quarter second";
    EXPECT_NEAR(lights[1]->Intensity(), 1, 1e-5);
    // Stopped before the wave starts, as both programs would otherwise set the same lights.
    manager->StopStep(alternate);

    manager->StartStep(manager->Wave());
    for (auto* l : lights) EXPECT_EQ(l->Intensity(), 1);
    // By now the wave has reached the first light but not the last, which shows that it travels
    // along the list.
    rig.Seconds(0.56);
    EXPECT_LT(lights[0]->Intensity(), 1) << "the first light goes off first";
    EXPECT_EQ(lights[3]->Intensity(), 1);
}

}  // namespace
}  // namespace scrivora::stage_test

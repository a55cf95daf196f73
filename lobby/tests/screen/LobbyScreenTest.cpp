// The lobby screen in the software renderer: the grid for 3, 4, 9 and 16 players (and the
// phone layouts), host first then join order, ready marks, a confirmed kick, a muted
// player's chat line, the own line back through the loop-back, and a promoted host's name
// editor, and the canvas panel with its contributor strip and palette. Screenshots are
// compared with references in lobby/tests/data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lobby/tests/screen/LobbyScreenRig.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/input/DrawInputDevices.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "net/sync/CommonMessages.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::lobby_test {
namespace {

std::vector<std::string> Ids(int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) ids.push_back("p" + std::to_string(i));
    return ids;
}

TEST(LobbyScreen, GridGrowsWithThePlayersAndKeepsOneFreePlaceUntilSixteen) {
    struct Case {
        int players;
        int columns;
        int placeholders;
        const char* reference;
    };
    for (const Case c : {Case{3, 2, 1, "lobby-3-players.png"}, Case{4, 3, 5, "lobby-4-players.png"},
                         Case{9, 4, 7, "lobby-9-players.png"}, Case{16, 4, 0, "lobby-16-players.png"}}) {
        SCOPED_TRACE(c.players);
        LobbyScreenRig rig(c.players);
        rig.sync->GameSpec->PlayersAtStartOfGame[1]->Ready = true;
        rig.Show();
        EXPECT_EQ(rig.SlotIds(), Ids(c.players));
        EXPECT_EQ(rig.screen->PlayerList->Columns(), c.columns);
        EXPECT_EQ(rig.screen->PlayerList->ShownPlaceholders(), c.placeholders);
        EXPECT_EQ(rig.screen->PlayerList->Full(), c.players == 16);
        EXPECT_TRUE(rig.SlotOf("p0")->IsHost());
        EXPECT_TRUE(rig.SlotOf("p1")->Parts().ReadyImg->ActiveSelf());
        EXPECT_FALSE(rig.SlotOf("p2")->Parts().ReadyImg->ActiveSelf());
        EXPECT_EQ(rig.screen->PlayerList->HostPlayerNick(), "Ann");
        ExpectScreen(rig.Render(), c.reference);
    }
}

TEST(LobbyScreen, PhoneLayoutsBySize) {
    struct Case {
        int players;
        LobbyGridSize size;
        int placeholders;
        const char* reference;
    };
    for (const Case c : {Case{3, LobbyGridSize::Small2x2OrBig, 1, "lobby-phone-3-players.png"},
                         Case{4, LobbyGridSize::Mid3x3OrMedium, 4, "lobby-phone-4-players.png"},
                         Case{8, LobbyGridSize::Large4x4OrSmall, 8, "lobby-phone-8-players.png"}}) {
        SCOPED_TRACE(c.players);
        LobbyScreenRig rig(c.players, true);
        rig.Show();
        EXPECT_EQ(rig.SlotIds(), Ids(c.players));
        EXPECT_EQ(rig.screen->PlayerList->GridSize(), c.size);
        EXPECT_EQ(rig.screen->PlayerList->ShownPlaceholders(), c.placeholders);
        ExpectScreen(rig.Render(), c.reference);
    }
}

TEST(LobbyScreen, HostFirstThenJoinOrderAndOnlyListedConnectedPlayers) {
    LobbyScreenRig rig(5, false, "p3", "p2");
    // Join numbers out of list order; p4 is listed but missing; "px" is connected, not listed.
    rig.link->Find("p0")->PlayerNumber = 7;
    rig.link->Find("p4")->IsMissing = true;
    rig.link->players.emplace_back("px", "Zed");
    rig.Show();
    EXPECT_EQ(rig.SlotIds(), (std::vector<std::string>{"p2", "p1", "p3", "p0"}));
    EXPECT_TRUE(rig.SlotOf("p3")->IsSelf());
    EXPECT_EQ(rig.SlotOf("p3")->Object().Name(), "[LobbyPlayerInfo] - Dan (Local Player)");
    // The own slot shows the local ready flag before the host's record echoes it.
    rig.sync->LocalOnlyStateReady(true);
    rig.Show();
    EXPECT_TRUE(rig.SlotOf("p3")->Parts().ReadyImg->ActiveSelf());
    EXPECT_TRUE(rig.screen->UnreadyButton->Object().ActiveSelf());
    EXPECT_FALSE(rig.screen->ReadyButton->Object().ActiveSelf());
    // Only the host can kick.
    EXPECT_FALSE(rig.SlotOf("p1")->Parts().KickButton->Interactable());
}

TEST(LobbyScreen, AConfirmedKickBansAndRemovesTheSlotAndTheStrokes) {
    LobbyScreenRig rig(4);
    rig.Show();
    LobbyPlayerSlot* bob = rig.SlotOf("p1");
    rig.Click(bob->Object());
    ASSERT_TRUE(bob->Parts().ButtonWrapper->ActiveSelf());
    rig.Click(bob->Parts().KickButton->Object());
    ASSERT_EQ(rig.kickBoxes, std::vector<std::string>{"Bob"});
    EXPECT_TRUE(rig.link->kicks.empty());  // nothing before the confirmation
    const std::size_t sent = rig.link->sent.size();
    rig.confirmKick();
    ASSERT_EQ(rig.link->kicks.size(), 1u);
    EXPECT_EQ(rig.link->kicks[0].first, "p1");
    EXPECT_TRUE(rig.sync->GameSpec->BannedPlayerIds.contains("p1"));
    EXPECT_TRUE(rig.sync->WasKickedByThisHost("p1"));
    EXPECT_GT(rig.link->sent.size(), sent);  // everyone drops the player's lobby strokes
    // The relay removes the player: the slot goes at once.
    SkiffPresence gone = *rig.link->Find("p1");
    std::erase_if(rig.link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p1"; });
    rig.link->OnRemotePlayerLeft.Invoke(&gone);
    rig.Run(1);
    EXPECT_EQ(rig.SlotIds(), (std::vector<std::string>{"p0", "p2", "p3"}));
    EXPECT_EQ(rig.screen->PlayerList->ShownPlaceholders(), 1);
}

TEST(LobbyScreen, AMutedPlayersLinesAreDroppedAndTheOwnLineComesBack) {
    LobbyScreenRig rig(3);
    rig.Show();
    LobbyPlayerSlot* bob = rig.SlotOf("p1");
    rig.Click(bob->Object());
    rig.Click(bob->Parts().MuteButton->Object());
    EXPECT_TRUE(bob->IsMuted());
    EXPECT_TRUE(bob->Parts().MutedIcon->ActiveSelf());
    EXPECT_TRUE(GlobalVars::MutedPlayers().Value().contains("p1"));
    rig.Click(bob->Object());  // closes the button row

    CommonMessages::PlayerChatMsg hi;
    hi.Message = "hi from bob";
    rig.link->Receive("p1", hi);
    CommonMessages::PlayerChatMsg cat;
    cat.Message = "<color=#ff0000>red</color> cat";
    rig.link->Receive("p2", cat);

    // The own line: typed, sent, and shown when it comes back through the loop-back.
    rig.Click(rig.screen->Chat->ChatInputLobby->Object());
    rig.script.Type("hello all").NextFrame();
    rig.Run();
    rig.Click(rig.screen->SendButton->Object());
    EXPECT_TRUE(rig.screen->Chat->ChatInputLobby->Text().empty());

    const auto& lines = rig.screen->Chat->Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Names in the sender's player colour; the peer's markup is gone.
    EXPECT_THAT(lines[0], testing::MatchesRegex("<b><color=#[0-9A-F]{8}>Cat</color></b>: red cat\n"));
    EXPECT_THAT(lines[1], testing::MatchesRegex("<b><color=#[0-9A-F]{8}>Ann</color></b>: hello all\n"));
    ExpectScreen(rig.Render(), "lobby-chat.png");
}

TEST(LobbyScreen, APromotedHostGetsTheNameEditor) {
    LobbyScreenRig rig(3, false, "p1", "p0");
    rig.Show();
    LobbyName& name = *rig.screen->Name;
    EXPECT_FALSE(name.DisableTarget->ActiveSelf());
    EXPECT_TRUE(name.ReadOnlyView->Object().ActiveSelf());
    EXPECT_EQ(name.ReadOnlyView->Text(), "Ann's lobby");  // the host's
    EXPECT_FALSE(rig.SlotOf("p2")->Parts().KickButton->Interactable());

    rig.link->hostId = "p1";
    rig.Run(2);
    EXPECT_TRUE(name.DisableTarget->ActiveSelf());
    EXPECT_FALSE(name.ReadOnlyView->Object().ActiveSelf());
    // A blank name typed by the host becomes the default name.
    name.NameInput->SetText("");
    name.OnEditDone();
    rig.Run(1);
    EXPECT_EQ(rig.context.name.Name, "Bob's lobby");
    ExpectScreen(rig.Render(), "lobby-promoted-host.png");
}

TEST(LobbyScreen, ProfilesOpenOnlyWithACheckedPlatformId) {
    LobbyScreenRig rig(3);
    auto& entries = rig.sync->GameSpec->PlayersAtStartOfGame;
    entries[1]->PlatformInfo = std::make_shared<UserPlatformInfo>(UserPlatformInfo{StorePlatform::Steam, "7656119"});
    entries[2]->PlatformInfo =
        std::make_shared<UserPlatformInfo>(UserPlatformInfo{StorePlatform::Steam, "76561/../../x?y"});
    rig.Show();
    rig.SlotOf("p1")->ShowProfile();
    rig.SlotOf("p2")->ShowProfile();
    EXPECT_EQ(rig.profiles, std::vector<std::string>{"7656119"});
    EXPECT_FALSE(rig.screen->InviteButton->Object().ActiveSelf());  // no platform invites here
}

TEST(LobbyScreen, ARefreshWithTheSameEntriesLeavesTheGridAlone) {
    LobbyScreenRig rig(4);
    rig.Show();
    LobbyPlayerSlot* first = rig.SlotOf("p1");
    rig.sync->GameSpec->RoundCount = 9;  // not part of any entry
    rig.Show();
    EXPECT_EQ(rig.SlotOf("p1"), first);
    // The lobby-drawing mode hides the ready marks; the slot notices the mode by itself.
    rig.sync->GameSpec->PlayersAtStartOfGame[1]->Ready = true;
    rig.Show();
    EXPECT_TRUE(first->Parts().ReadyImg->ActiveSelf());
    rig.sync->GameSpec->Mode = GameMode::OnlyLobbyDrawing;
    rig.Run(1);
    EXPECT_FALSE(first->Parts().ReadyImg->ActiveSelf());
    // A locked lobby hides every trust icon.
    rig.sync->GameSpec->IsLobbyLocked = true;
    rig.Run(1);
    EXPECT_FALSE(first->Parts().TrustIcon->ActiveSelf());
}

TEST(LobbyScreen, APhoneRebuildsItsSlotsWhenTheHostLeaves) {
    LobbyScreenRig rig(5, true, "p1", "p0");
    rig.Show();
    ASSERT_EQ(rig.SlotIds(), Ids(5));
    const platform::Handle<LobbyPlayerSlot> before(rig.SlotOf("p2"));
    // The relay names p3 host, then p0 goes: same layout size, but rebuilt, new host first.
    rig.link->hostId = "p3";
    SkiffPresence gone = *rig.link->Find("p0");
    std::erase_if(rig.link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p0"; });
    rig.link->OnRemotePlayerLeft.Invoke(&gone);
    rig.Run(1);
    EXPECT_EQ(rig.SlotIds(), (std::vector<std::string>{"p3", "p1", "p2", "p4"}));
    EXPECT_FALSE(before);  // every slot was made anew
    EXPECT_TRUE(rig.SlotOf("p3")->IsHost());
    EXPECT_EQ(rig.screen->PlayerList->GridSize(), LobbyGridSize::Mid3x3OrMedium);
    EXPECT_EQ(rig.screen->PlayerList->ShownPlaceholders(), 4);
}

TEST(LobbyScreen, AConnectedPlayerTheRecordDropsKeepsItsSlotUntilItLeaves) {
    LobbyScreenRig rig(4);
    rig.Show();
    const LobbyPlayerSlot* dan = rig.SlotOf("p3");
    auto& entries = rig.sync->GameSpec->PlayersAtStartOfGame;
    entries.pop_back();
    rig.Show();
    EXPECT_EQ(rig.SlotOf("p3"), dan);
    SkiffPresence gone = *rig.link->Find("p3");
    std::erase_if(rig.link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p3"; });
    rig.link->OnRemotePlayerLeft.Invoke(&gone);
    rig.Run(1);
    EXPECT_EQ(rig.SlotIds(), Ids(3));
}

TEST(LobbyScreen, TheCanvasPanelHoldsTheClientsLobbyCanvas) {
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps steps;
    DrawingContext drawing{devices, steps};
    std::unique_ptr<LobbyCanvasLink> link;
    std::unique_ptr<LobbyCanvasPanel> panel;
    LobbyScreenRig rig(3, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        link = std::make_unique<LobbyCanvasLink>(drawing, d.party);
        panel = std::make_unique<LobbyCanvasPanel>(drawing, *link, d.party);
        d.canvas = link.get();
        d.buildCanvas = [&](platform::SceneObject& p, ILobbyCanvasView& view) { panel->Build(p, view); };
    });
    rig.Show();
    ASSERT_NE(panel->Canvas(), nullptr);
    // The contributor strip is the canvas's list over the client's directory; the palette
    // follows the canvas's brush.
    ASSERT_NE(panel->Contributors(), nullptr);
    EXPECT_EQ(panel->Canvas()->ContributorsList.Get(), panel->Contributors());
    EXPECT_EQ(panel->Contributors()->Directory, panel->directory);
    EXPECT_EQ(panel->Contributors()->Services, &panel->contributors);
    ASSERT_NE(panel->Palette(), nullptr);
    EXPECT_TRUE(link->Exists());
    EXPECT_EQ(panel->Canvas()->View, rig.screen);
    EXPECT_FALSE(rig.screen->CanvasPanel->ActiveSelf());
    EXPECT_EQ(rig.screen->Chat->ActiveInput(), rig.screen->Chat->ChatInputLobby.Get());

    rig.Click(rig.screen->CanvasButton->Object());
    ASSERT_TRUE(rig.screen->CanvasPanel->ActiveSelf());
    EXPECT_EQ(rig.screen->Chat->ActiveInput(), rig.screen->Chat->ChatInputDrawing.Get());
    // Another player's stroke makes the cues pop (once per cool-down).
    rig.scene.Frame(3.0);
    rig.screen->NotifyCues();
    EXPECT_TRUE(rig.screen->Cues.front()->Popping());
    rig.screen->SetLoadingText("Loading the drawing… 40%");
    rig.Run(15);
    ExpectScreen(rig.Render(), "lobby-canvas.png");
    rig.Click(rig.screen->CanvasButton->Object());
    EXPECT_FALSE(rig.screen->CanvasPanel->ActiveSelf());
}

}  // namespace
}  // namespace scrivora::lobby_test

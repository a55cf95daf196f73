// The lobby screen in the software renderer: the grid for 3, 4, 9 and 16 players (and the
// phone layouts), host first then join order, ready marks, a confirmed kick, a muted
// player's chat line, the own line back through the loop-back, and a promoted host's name
// editor, the canvas panel with its contributor strip and palette, and a stroke drawn on
// it with the pointer that reaches another player's canvas. Screenshots are
// compared with references in lobby/tests/data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lobby/tests/screen/LobbyCanvasRig.h"
#include "canvas/CanvasWorldArea.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "drawing/input/DrawInputDevices.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "lobby/screen/LobbyDrawingArea.h"
#include "net/sync/CommonMessages.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/UiDriver.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/SharedInterfaceFakes.h"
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
        auto* desktop = dynamic_cast<LobbyPlayerList*>(rig.screen->PlayerList);
        ASSERT_NE(desktop, nullptr) << "the desktop list";
        EXPECT_EQ(desktop->Columns(), c.columns);
        EXPECT_NE(dynamic_cast<LobbyPlayerInfo*>(rig.SlotOf("p1")), nullptr) << "desktop slots";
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
        ASSERT_NE(dynamic_cast<LobbyPlayerList_M*>(rig.screen->PlayerList), nullptr) << "the phone list";
        EXPECT_EQ(rig.screen->PlayerList->GridSize(), c.size);
        for (auto* slot : rig.screen->PlayerList->DisplayedSlots())
            EXPECT_NE(dynamic_cast<LobbyPlayerInfo_M*>(slot), nullptr) << "phone slots, rebuilt at each size";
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
    LobbyPlayerInfo_Abstract* bob = rig.SlotOf("p1");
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
    LobbyPlayerInfo_Abstract* bob = rig.SlotOf("p1");
    rig.Click(bob->Object());
    rig.Click(bob->Parts().MuteButton->Object());
    EXPECT_TRUE(bob->IsMuted());
    EXPECT_TRUE(bob->Parts().MutedIcon->ActiveSelf());
    EXPECT_TRUE(rig.muted.Value().contains("p1"));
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
    LobbyPlayerInfo_Abstract* first = rig.SlotOf("p1");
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
    const platform::Handle<LobbyPlayerInfo_Abstract> before(rig.SlotOf("p2"));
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
    const LobbyPlayerInfo_Abstract* dan = rig.SlotOf("p3");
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

// Save dialogs that only count what they are asked (a fake at the dialog edge; the client
// test drives the real ones).
struct CountingSaveUi final : IZoSaveUi {
    int infos = 0;
    void ShowInfo(std::string_view) override { ++infos; }
    void Ask(std::string_view, std::function<void()>) override {}
    void ShowSaveFailed(std::string_view) override {}
    void PlaySaveSound() override {}
    int NextSketchNumber() override { return 1; }
};

TEST(LobbyScreen, TheCanvasPanelHoldsTheClientsLobbyCanvas) {
    CountingSaveUi saveUi;
    testsupport::TempDir data;
    ZoIO files(data.Path());
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps steps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, steps};
    std::unique_ptr<LobbyCanvasLink> link;
    std::unique_ptr<LobbyCanvasPanel> panel;
    testsupport::FakeTextLookup exportTexts;
    LobbyScreenRig rig(3, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        link = std::make_unique<LobbyCanvasLink>(drawing, d.party);
        panel = std::make_unique<LobbyCanvasPanel>(drawing, *link, d.party, d.context.shortcuts);
        panel->uiTexts = d.uiTexts;
        panel->exports.saveUi = &saveUi;
        panel->exports.files = &files;
        exportTexts.texts = {{"SavePng", "PNG"}, {"SaveSvg", "SVG"}, {"LobbySaveToSketchbook", "Sketch"}};
        panel->exports.uiTexts = &exportTexts;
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
    // The export row under the palette: a name box and three buttons.
    ASSERT_NE(panel->ExportName(), nullptr);
    EXPECT_EQ(panel->ExportName()->Object().Parent(), rig.screen->CanvasPanel);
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
    // A click on SVG with no name asks for one.
    rig.Click(*rig.screen->CanvasPanel->FindChild("SaveSvg"));
    EXPECT_EQ(saveUi.infos, 1);
    rig.Click(rig.screen->CanvasButton->Object());
    EXPECT_FALSE(rig.screen->CanvasPanel->ActiveSelf());
}

// A second player of the lobby with its own canvas panel (shown, idle input): what the
// first player's client sends is delivered to its router as the relay would.
struct SecondPeer {
    SecondPeer(platform::Runtime& runtime, bool phone) {
        peerLink = std::make_shared<FakeMatchLink>("p1", "p0", Ids(3));
        sync = std::make_unique<LobbySyncController>(peerLink, nullptr, false, GameSpec{});
        sync->GotFirstSpecMsg = true;
        party.SetLobbySync(sync.get());
        link = std::make_unique<LobbyCanvasLink>(drawing, party);
        router = std::make_unique<LobbyMsgRouter>(*sync, LobbyRouterPartners{nullptr, nullptr, link.get()});
        panelObject = platform::SceneObject::Create(runtime, "PeerCanvasPanel");
        panel = std::make_unique<LobbyCanvasPanel>(drawing, *link, party, shortcuts);
        panel->isMobile = phone;
        panel->Build(*panelObject, ILobbyCanvasView::None());
    }
    ~SecondPeer() { party.SetLobbySync(nullptr); }
    void Deliver(const std::vector<sync_test::FakeMatchLink::Sent>& sent, std::size_t from) {
        const auto sender = peerLink->GetPlayerFromUserId("p0");
        for (std::size_t i = from; i < sent.size(); ++i) peerLink->OnDataMessageRecd.Invoke(*sender, sent[i].payload);
    }

    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps steps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, steps};
    std::shared_ptr<FakeMatchLink> peerLink;
    std::unique_ptr<LobbySyncController> sync;
    LobbyPartyContext party;
    NoKeyboardShortcuts shortcuts;
    std::unique_ptr<LobbyCanvasLink> link;
    std::unique_ptr<LobbyMsgRouter> router;
    platform::SceneObject* panelObject = nullptr;
    std::unique_ptr<LobbyCanvasPanel> panel;
};

TEST(LobbyScreen, APointerStrokeOnTheCanvasIsDrawnSentAndShownByAnotherPlayer) {
    DrawingSortingLayers::RegisterAll();
    // The phone's area lies right of its contributor list; the other player has the same device.
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        LobbyCanvasRig r(phone, false);
        LobbyScreenRig& rig = r.rig;
        const std::unique_ptr<LobbyCanvasPanel>& panel = r.panel;
        SecondPeer other(rig.scene.runtime, phone);
        LobbyDrawModule* canvas = panel->Canvas();
        ASSERT_NE(canvas, nullptr);
        rig.Click(rig.screen->CanvasButton->Object());
        ASSERT_TRUE(rig.screen->CanvasPanel->ActiveSelf());
        // The surface is the world box under the panel's drawing area, and the canvas's.
        DrawableSurface* surface = panel->Surface();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(canvas->Surface(), surface);
        ASSERT_NE(panel->DrawingArea(), nullptr);
        EXPECT_EQ(&panel->DrawingArea()->Object(), rig.screen->CanvasPanel->FindChild("LobbyCanvas.Area"));
        platform::Vector2 centre, size;
        ASSERT_TRUE(WorldBoxOf(*panel->DrawingArea(), centre, size));
        ASSERT_TRUE(surface->IsInitialised);
        EXPECT_NEAR(surface->MinX, centre.x - size.x / 2, 1e-3f);
        EXPECT_NEAR(surface->MaxX, centre.x + size.x / 2, 1e-3f);
        EXPECT_NEAR(surface->MinY, centre.y - size.y / 2, 1e-3f);
        EXPECT_NEAR(surface->MaxY, centre.y + size.y / 2, 1e-3f);

        // A drag across the area with the UI kit's scripted pointer makes one stroke.
        const auto corners = panel->DrawingArea()->WorldCorners();
        const auto at = [&](float u, float v) {
            return platform::Vector2{corners[0].x + (corners[2].x - corners[0].x) * u,
                                     corners[0].y + (corners[2].y - corners[0].y) * v};
        };
        const std::size_t sentBefore = rig.link->sent.size();
        rig.script.Drag(at(0.2f, 0.3f), at(0.8f, 0.7f), 8);
        rig.Run();
        const auto mine = canvas->GetMyDrawnElements();
        ASSERT_EQ(mine.size(), 1u);
        const std::vector<platform::Vector2> points = mine.front()->GetRawPoints();
        ASSERT_GE(points.size(), 2u);
        for (const platform::Vector2& p : points) {
            EXPECT_GE(p.x, surface->MinX);
            EXPECT_LE(p.x, surface->MaxX);
            EXPECT_GE(p.y, surface->MinY);
            EXPECT_LE(p.y, surface->MaxY);
        }
        // No slot under the panel took the drag.
        EXPECT_TRUE(rig.profiles.empty());
        EXPECT_TRUE(rig.kickBoxes.empty());
        ExpectScreen(rig.Render(), phone ? "lobby-phone-canvas-stroke.png" : "lobby-canvas-stroke.png");

        // The export's records are normalised into the surface's box.
        const std::vector<LineInformation> exported = canvas->GetDrawingAsLineInfo(true, true);
        ASSERT_EQ(exported.size(), 1u);
        EXPECT_TRUE(exported.front().IsNormalized);
        EXPECT_NEAR(exported.front().AspectRatio, surface->AspectRatio(), 1e-4f);
        ASSERT_EQ(exported.front().Points.size(), points.size());
        EXPECT_NEAR(exported.front().Points.front().x, (points.front().x - surface->MinX) / surface->Width(), 1e-3f);
        EXPECT_NEAR(exported.front().Points.back().y, (points.back().y - surface->MinY) / surface->Heigth(), 1e-3f);

        // The stroke went out once and the other player's canvas shows it where it was drawn.
        ASSERT_GT(rig.link->sent.size(), sentBefore);
        other.panelObject->SetActive(true);
        rig.Run(1);
        other.Deliver(rig.link->sent, sentBefore);
        rig.Run(1);
        LobbyDrawModule* theirs = other.panel->Canvas();
        ASSERT_NE(theirs, nullptr);
        ASSERT_EQ(theirs->ExistingLinesInMulti().count("p0"), 1u);
        ASSERT_EQ(theirs->ExistingLinesInMulti().at("p0").size(), 1u);
        DrawableElement* received = theirs->ExistingLinesInMulti().at("p0").begin()->second.Get();
        ASSERT_NE(received, nullptr);
        EXPECT_EQ(received->Ident, mine.front()->Ident);
        // Its panel has the same area in other units: the same place in its own surface's box.
        ASSERT_TRUE(other.panel->Surface()->IsInitialised);
        const auto shown = received->ToLineInformation(false, true);
        ASSERT_TRUE(shown.has_value());
        ASSERT_EQ(shown->Points.size(), exported.front().Points.size());
        for (std::size_t i : {std::size_t{0}, shown->Points.size() - 1}) {
            EXPECT_NEAR(shown->Points[i].x, exported.front().Points[i].x, 0.01f);
            EXPECT_NEAR(shown->Points[i].y, exported.front().Points[i].y, 0.01f);
        }

        // The layer selector: the third layer's button makes it the one drawn on.
        EXPECT_EQ(canvas->SelectedLayer, 1);
        platform::SceneObject* third = platform::UiDriver::FindByName(*rig.screen->CanvasPanel, "Layer 3", true);
        ASSERT_NE(third, nullptr);
        rig.Click(*third);
        EXPECT_EQ(canvas->SelectedLayer, 2);
        rig.script.Drag(at(0.3f, 0.6f), at(0.7f, 0.2f), 8);
        rig.Run();
        const auto onThird = canvas->GetMyDrawnElements();
        ASSERT_EQ(onThird.size(), 1u);
        EXPECT_EQ(onThird.front()->Layer, 2);
    }
}

// Strokes that reach a player whose canvas panel is closed (never opened yet, or opened
// and closed again) show at their true place and size once the panel opens.
TEST(LobbyScreen, StrokesReceivedWhileThePanelIsClosedShowInPlaceWhenItOpens) {
    DrawingSortingLayers::RegisterAll();
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "opened before" : "never opened");
        LobbyCanvasRig r(false, false);
        LobbyScreenRig& rig = r.rig;
        const std::unique_ptr<LobbyCanvasPanel>& panel = r.panel;
        SecondPeer other(rig.scene.runtime, false);
        other.panelObject->SetActive(openedBefore);
        rig.Run(1);
        other.panelObject->SetActive(false);
        rig.Run(1);
        rig.Click(rig.screen->CanvasButton->Object());
        const auto corners = panel->DrawingArea()->WorldCorners();
        const auto at = [&](float u, float v) {
            return platform::Vector2{corners[0].x + (corners[2].x - corners[0].x) * u,
                                     corners[0].y + (corners[2].y - corners[0].y) * v};
        };
        const std::size_t sentBefore = rig.link->sent.size();
        rig.script.Drag(at(0.1f, 0.2f), at(0.9f, 0.8f), 8);
        rig.Run();
        const std::vector<LineInformation> drawn = panel->Canvas()->GetDrawingAsLineInfo(true, true);
        ASSERT_EQ(drawn.size(), 1u);

        other.Deliver(rig.link->sent, sentBefore);
        rig.Run(1);
        other.panelObject->SetActive(true);
        rig.Run(2);
        const auto& theirs = other.panel->Canvas()->ExistingLinesInMulti();
        ASSERT_EQ(theirs.count("p0"), 1u);
        DrawableElement* received = theirs.at("p0").begin()->second.Get();
        ASSERT_NE(received, nullptr);
        const auto shown = received->ToLineInformation(false, true);
        ASSERT_TRUE(shown.has_value());
        ASSERT_EQ(shown->Points.size(), drawn.front().Points.size());
        for (std::size_t i = 0; i < shown->Points.size(); ++i) {
            EXPECT_NEAR(shown->Points[i].x, drawn.front().Points[i].x, 0.005f) << i;
            EXPECT_NEAR(shown->Points[i].y, drawn.front().Points[i].y, 0.005f) << i;
        }
        // The width in the canvas's units (its surface's width is 1), within rounding.
        const float width = static_cast<float>(drawn.front().BrushSize) * drawn.front().ScaleFactorWidth;
        EXPECT_NEAR(static_cast<float>(shown->BrushSize) * shown->ScaleFactorWidth, width, width * 0.1f);
    }
}

// Strokes another player added while this client was in a match wait in the cache; the
// next lobby screen places them, closed, where they were drawn.
TEST(LobbyScreen, CachedStrokesShowInPlaceWhenThePanelFirstOpens) {
    DrawingSortingLayers::RegisterAll();
    LineInformation line;
    line.Owner = "p1";
    line.Ident = 4;
    line.BrushSize = 10;
    line.IsNormalized = true;
    line.Points = {{0.1f, 0.2f}, {0.5f, 0.5f}, {0.9f, 0.8f}};
    // Drawn on a panel like this one (another shape is fitted into the box, not stretched).
    const platform::Vector2 area = LobbyDrawingAreaOf(false).size;
    line.AspectRatio = area.x / area.y;
    LobbyCanvasRig r(false, false, {line});
    LobbyDrawModule& canvas = *r.panel->Canvas();
    r.rig.Click(r.rig.screen->CanvasButton->Object());
    DrawableElement* shown = canvas.Find("p1", 4);
    ASSERT_NE(shown, nullptr);
    const auto expectInPlace = [&] {
        const auto record = shown->ToLineInformation(false, true);
        ASSERT_TRUE(record.has_value());
        ASSERT_EQ(record->Points.size(), line.Points.size());
        for (std::size_t i = 0; i < line.Points.size(); ++i) {
            EXPECT_NEAR(record->Points[i].x, line.Points[i].x, 0.005f) << i;
            EXPECT_NEAR(record->Points[i].y, line.Points[i].y, 0.005f) << i;
        }
    };
    expectInPlace();
    // A larger window refits the panel's box: the stroke follows it.
    platform::ScreenSettings::Main().SetSizePixels({960, 540});
    r.rig.Run(2);
    expectInPlace();
    platform::ScreenSettings::Main().SetSizePixels({LobbyScreenRig::kWidth, LobbyScreenRig::kHeight});
}

}  // namespace
}  // namespace scrivora::lobby_test

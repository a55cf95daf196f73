// The lobby slots' seams over the lobby's widgets, in the software renderer: a click on a
// slot opens the player's card (a reference screenshot), whose kick goes through the slot's
// confirmation and closes the card with the slot, whose mute is the slot's stored mute; the
// trust icons show the cached ranks and hide in a locked lobby; the waiting heads colour
// the ready players.
#include <gtest/gtest.h>

#include "testsupport/lobby/TrustIdentityFixture.h"
#include "lobby/cards/PlayerListCharacterCard.h"
#include "lobby/screen/LobbySlotCards.h"
#include "lobby/tests/screen/LobbyScreenRig.h"
#include "lobby/trust/TrustIcon.h"
#include "lobby/trust/TrustManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiDriver.h"
#include "platform/web/HttpClient.h"
#include "ui/characters/BlankCharacterViews.h"

namespace scrivora::lobby_test {
namespace {

// The lobby's heads without the client's characters: blank heads with the nick.
BlankCharacterViews blankViews;

LobbyPlayerCardPopup* Popup(LobbyScreenRig& rig) {
    platform::SceneObject* object = rig.screen->Object().FindChild("PlayerCardPopup");
    return object ? object->GetComponent<LobbyPlayerCardPopup>() : nullptr;
}

TEST(LobbySlotCards, ASlotsClickOpensTheCardWhoseKickAndMuteActThroughTheSlot) {
    LobbyScreenRig rig(3, false, "p0", "p0", [](LobbyScreenDependencies& d) {
        InstallLobbyPlayerCards(d.seams, d.party, blankViews, nullptr, UiTextFunction(d.uiTexts));
    });
    rig.sync->GameSpec->PlayersAtStartOfGame[1]->Ready = true;
    rig.Show();
    LobbyPlayerInfo_Abstract* bob = rig.SlotOf("p1");
    ASSERT_NE(bob, nullptr);
    rig.Click(bob->Object());
    auto* popup = Popup(rig);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    PlayerListCharacterCard& card = *popup->Card();
    EXPECT_EQ(card.PlayerName->Text(), "Bob");
    EXPECT_EQ(card.CharacterObject, "avatar-1");
    EXPECT_TRUE(card.IsReadyWrapper->ActiveSelf());
    // Clicks by name (the input script, the bots) reach the Ready button, never a card's mark.
    EXPECT_EQ(platform::UiDriver::FindByName(card.Object(), "Ready"), nullptr);
    EXPECT_EQ(platform::UiDriver::FindByName(rig.screen->Object(), "Ready", true), &rig.screen->ReadyButton->Object());
    EXPECT_FALSE(card.IsHostIndicator->Object().ActiveSelf());
    EXPECT_TRUE(card.KickButton->Interactable());  // the local player hosts
    ExpectScreen(rig.Render(), "lobby-player-card.png");

    // Mute from the card is the slot's mute, kept in the stored list.
    rig.Click(card.MuteButton->Object());
    EXPECT_TRUE(bob->IsMuted());
    EXPECT_TRUE(rig.muted.Value().contains("p1"));
    EXPECT_TRUE(card.UnmuteButton->Object().ActiveSelf());

    // Kick: the slot's confirmation, then the slot and the card go.
    rig.Click(card.KickButton->Object());
    ASSERT_EQ(rig.kickBoxes, std::vector<std::string>{"Bob"});
    rig.confirmKick();
    ASSERT_EQ(rig.link->kicks.size(), 1u);
    EXPECT_TRUE(rig.sync->GameSpec->BannedPlayerIds.contains("p1"));
    // The relay removes the player: the slot and its card go.
    SkiffPresence gone = *rig.link->Find("p1");
    std::erase_if(rig.link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p1"; });
    rig.link->OnRemotePlayerLeft.Invoke(&gone);
    rig.Run(2);
    EXPECT_EQ(rig.SlotOf("p1"), nullptr);
    EXPECT_FALSE(popup->IsOpen());
}

TEST(LobbySlotCards, TheOwnCardHasNoButtonsAndTheHostsCardShowsTheCrown) {
    LobbyScreenRig rig(3, false, "p1", "p0",
                       [](LobbyScreenDependencies& d) { InstallLobbyPlayerCards(d.seams, d.party, blankViews); });
    rig.Show();
    rig.Click(rig.SlotOf("p1")->Object());
    auto* popup = Popup(rig);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->Card()->KickButton->Object().ActiveSelf());
    EXPECT_FALSE(popup->Card()->MuteButton->Object().ActiveSelf());
    rig.Click(*popup->Object().FindChild("CardBackground")->FindChild("Close"));
    EXPECT_FALSE(popup->IsOpen());
    rig.Click(rig.SlotOf("p0")->Object());
    EXPECT_EQ(popup->ShownPlayer(), "p0");
    EXPECT_TRUE(popup->Card()->IsHostIndicator->Object().ActiveSelf());
    EXPECT_FALSE(popup->Card()->KickButton->Interactable());  // a client cannot kick
}

TEST(LobbySlotCards, TrustIconsShowTheRanksAndHideInALockedLobby) {
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<TrustManager> trust;
    LobbyScreenRig rig(3, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        http = std::make_unique<platform::HttpClient>(d.runtime.Queue());
        // Every rank is cached: nothing is fetched.
        trust = std::make_unique<TrustManager>(*http, TrustServiceSettings{"http://trust.invalid:40137/"},
                                               trust_test::Identity("p0"));
        trust->CachedRanks = {{"p0", 2}, {"p1", 5}, {"p2", 0}};
        InstallLobbyTrustIcons(d.seams, *trust);
    });
    rig.Show();
    const auto shown = [&](const std::string& id) {
        auto* icon = rig.SlotOf(id)->Parts().TrustIcon->GetComponent<TrustIcon>();
        return icon != nullptr && icon->Object().ActiveSelf() ? icon->Shown() : -1;
    };
    EXPECT_EQ(shown("p0"), 2);
    EXPECT_EQ(shown("p1"), 5);
    EXPECT_EQ(shown("p2"), 1);  // rank 0 shows as 1
    rig.sync->GameSpec->IsLobbyLocked = true;
    rig.Show();
    EXPECT_EQ(shown("p1"), -1);
}

TEST(LobbySlotCards, WaitingHeadsColourTheReadyPlayers) {
    LobbyScreenRig rig(3, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        d.buildWaitingHeads = LobbyWaitingHeadsBuilder(d.party, blankViews);
    });
    rig.sync->GameSpec->PlayersAtStartOfGame[1]->Ready = true;
    rig.Show();
    auto* row = rig.screen->Object().FindChild("WaitingHeads")->GetComponent<WaitForPlayersCharHeadRow>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->HeadCount(), 3u);
    EXPECT_EQ(row->HeadFor(0)->State(), HeadState::Gray);
    EXPECT_EQ(row->HeadFor(1)->State(), HeadState::Colored);
    EXPECT_EQ(row->HeadFor(2)->State(), HeadState::Gray);
    EXPECT_EQ(row->HeadFor(1)->Object().FindChild("Nick")->GetComponent<platform::Label>()->Text(), "Bob");
    EXPECT_EQ(row->HeadFor(2)->CharacterId(), "avatar-2");

    // A player who leaves the record loses the head; readiness moves the colour.
    rig.sync->GameSpec->PlayersAtStartOfGame.pop_back();
    rig.sync->GameSpec->PlayersAtStartOfGame[0]->Ready = true;
    rig.Run();
    EXPECT_EQ(row->HeadCount(), 2u);
    EXPECT_EQ(row->HeadFor(0)->State(), HeadState::Colored);
}

// Sixteen players: the row keeps to its width between the canvas button and Ready, its heads
// closer together and smaller, none over the neighbouring buttons.
TEST(LobbySlotCards, AFullLobbysWaitingHeadsStayWithinTheirRow) {
    LobbyScreenRig rig(16, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        d.buildWaitingHeads = LobbyWaitingHeadsBuilder(d.party, blankViews);
    });
    rig.Show();
    platform::SceneObject* area = rig.screen->Object().FindChild("WaitingHeads");
    ASSERT_NE(area, nullptr);
    auto* row = area->GetComponent<WaitForPlayersCharHeadRow>();
    ASSERT_EQ(row->HeadCount(), 16u);
    const auto span = [](platform::SceneObject& o) {
        const auto corners = platform::RectTransform::Of(o).WorldCorners();
        return std::pair{corners[0].x, corners[2].x};
    };
    const auto [rowLeft, rowRight] = span(*area);
    float lastRight = rowLeft;
    for (std::uint8_t i = 0; i < 16; ++i) {
        const auto [left, right] = span(row->HeadFor(i)->Object());
        EXPECT_GE(left, rowLeft - 0.5f) << int(i);
        EXPECT_LE(right, rowRight + 0.5f) << int(i);
        EXPECT_GE(left, lastRight - 0.5f) << "head " << int(i) << " over the one before it";
        lastRight = right;
    }
    platform::SceneObject* ready = rig.screen->Object().FindChild("Ready");
    ASSERT_NE(ready, nullptr);
    EXPECT_LE(rowRight, span(*ready).first);
    if (platform::SceneObject* canvas = rig.screen->Object().FindChild("CanvasButton")) {
        EXPECT_GE(rowLeft, span(*canvas).second);
    }
}

TEST(LobbySlotCards, TheOwnCardOpensTheWardrobeAndTheBadgePickerWhereTheLobbyOffersThem) {
    std::vector<std::string> opened;
    LobbyScreenRig rig(3, false, "p1", "p0", [&opened](LobbyScreenDependencies& d) {
        InstallLobbyPlayerCards(d.seams, d.party, blankViews);
        d.seams.openWardrobe = [&opened] { opened.push_back("wardrobe"); };
        d.seams.openBadgePicker = [&opened](platform::SceneObject&) { opened.push_back("badges"); };
    });
    rig.Show();
    rig.Click(rig.SlotOf("p0")->Object());  // another player's card: neither
    auto* popup = Popup(rig);
    ASSERT_NE(popup, nullptr);
    platform::SceneObject* card = popup->Object().FindChild("CardBackground");
    EXPECT_FALSE(card->FindChild("Wardrobe")->ActiveSelf());
    EXPECT_FALSE(card->FindChild("Badges")->ActiveSelf());
    rig.Click(*card->FindChild("Close"));
    rig.Click(rig.SlotOf("p1")->Object());
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_TRUE(card->FindChild("Wardrobe")->ActiveSelf());
    ASSERT_TRUE(card->FindChild("Badges")->ActiveSelf());
    rig.Click(*card->FindChild("Badges"));
    EXPECT_FALSE(popup->IsOpen());
    rig.Click(rig.SlotOf("p1")->Object());
    rig.Click(*card->FindChild("Wardrobe"));
    EXPECT_EQ(opened, (std::vector<std::string>{"badges", "wardrobe"}));
}

}  // namespace
}  // namespace scrivora::lobby_test

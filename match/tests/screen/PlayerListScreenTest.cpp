// The match's player lists over harness peers in the software renderer: submission
// states (a player missing from the map is disconnected, one not submitted in Other is
// guessing), Tab while the wait screen is open, mutes shown in every list and applied
// again in the next match from "muted_users", the host mark and kick buttons after a host
// change, the phone's big, medium and small cards, and the phone cards' way to the player
// viewer (the client's hooks, recorded here). Screenshots are compared with
// references in match/tests/data (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them).
#include <gtest/gtest.h>

#include "match/playerlist/PlayerListBuilder.h"
#include "match/MatchContext.h"
#include "match/playerlist/PlayerListFacade.h"
#include "match/tests/screen/PlayerListRig.h"
#include "platform/ui/UiDriver.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::match_test {
namespace {

using Card = PlayerListCharacterCard;
using UseCase = PlayerListScreen::UseCase;
using Action = PlayerListScreen::ActionState;

void ExpectScreen(const platform::RgbaImage& image, const std::string& name) {
    testsupport::ExpectScreenIn("match/tests/data", image, name);
}

struct Lists {
    PlayerListScreen* tab = nullptr;
    PlayerListScreen* wait = nullptr;
};

Lists Build(PlayerListRig& rig, const std::string& id) {
    Lists lists;
    rig.With(id, [&] {
        PlayerListServices services;
        services.cards.selection = nullptr;
        services.match = &rig.Match(id);
        services.mutedPlayers = &rig.Muted(id);
        lists.tab = &BuildPlayerListScreen(rig.Canvas(id), UseCase::TabMenu, services);
        lists.wait = &BuildPlayerListScreen(rig.Canvas(id), UseCase::WaitScreen, services);
    });
    rig.Run(0.2);
    return lists;
}

Card* CardOf(PlayerListScreen& list, std::uint8_t index) {
    auto found = list.AvatarsByPlayerIdx.find(index);
    return found != list.AvatarsByPlayerIdx.end() ? found->second.Get() : nullptr;
}

TEST(PlayerListScreen, SubmissionStatesAndTheWaitingText) {
    PlayerListRig rig(4);
    Lists lists = Build(rig, "p0");
    rig.Init("p0", "p0");
    const auto idx = [&](const char* id) { return rig.IndexOf("p0", id); };
    rig.With("p0", [&] {
        EXPECT_TRUE(rig.Match("p0").PlayerLists().AllInitialised());
        // p3 is missing from the map; 9 has no card (a warning, the rest still applies).
        rig.Match("p0").PlayerLists().UpdateSubmissionStates(
            Action::Other, {{idx("p0"), true}, {idx("p1"), false}, {idx("p2"), false}, {9, true}});
    });
    for (PlayerListScreen* list : {lists.tab, lists.wait}) {
        EXPECT_EQ(CardOf(*list, idx("p0"))->Status, Card::State::Ready);
        EXPECT_EQ(CardOf(*list, idx("p1"))->Status, Card::State::Guessing);
        EXPECT_EQ(CardOf(*list, idx("p3"))->Status, Card::State::Disconnected);
        // No ready mark answers to the lobby button's name, which clicks by name use.
        EXPECT_TRUE(CardOf(*list, idx("p0"))->IsReadyWrapper->ActiveSelf());
        EXPECT_EQ(platform::UiDriver::FindByName(list->Object(), "Ready"), nullptr);
    }
    EXPECT_EQ(lists.wait->MessageText->Text(), "WaitPlayers");
    rig.With("p0", [&] {
        rig.Match("p0").PlayerLists().UpdateSubmissionStates(
            Action::Drawing, {{idx("p0"), true}, {idx("p1"), false}, {idx("p2"), true}});
    });
    EXPECT_EQ(CardOf(*lists.wait, idx("p1"))->Status, Card::State::Drawing);
    EXPECT_EQ(lists.wait->MessageText->Text(), "WaitingForPlayersDrawings");
    EXPECT_EQ(CardOf(*lists.wait, idx("p1"))->PlayerNick, "Nick-p1");  // the display-safe name
    rig.With("p0", [&] { lists.wait->Show(); });
    rig.Run(0.2);
    ExpectScreen(rig.Render("p0"), "playerlist-wait-screen.png");
}

TEST(PlayerListScreen, TabDoesNothingWhileTheWaitScreenIsOpenOrTheListIsEmpty) {
    PlayerListRig rig(3);
    Lists lists = Build(rig, "p1");
    std::vector<bool> changes;
    // Scoped, so it goes before `changes`: the lists close (and tell) when the rig is torn down.
    platform::Event<bool>::Scoped watch(rig.Match("p1").PlayerLists().OnTabMenuChange(),
                                        [&](bool open) { changes.push_back(open); });
    rig.With("p1", [&] { rig.Keys("p1").Press(platform::KeyCode::Tab); });
    EXPECT_FALSE(lists.tab->IsOpen());  // no cards yet
    rig.Init("p1", "p0");
    rig.With("p1", [&] {
        lists.wait->Show();
        rig.Keys("p1").Press(platform::KeyCode::Tab);
    });
    EXPECT_FALSE(lists.tab->IsOpen());
    EXPECT_TRUE(changes.empty());
    rig.With("p1", [&] {
        lists.wait->Hide();
        rig.Keys("p1").Press(platform::KeyCode::Tab);
    });
    EXPECT_TRUE(lists.tab->IsOpen());
    EXPECT_EQ(changes, std::vector<bool>{true});
    // A client sees the client's close button, and the tab menu closes when the wait screen opens.
    EXPECT_TRUE(dynamic_cast<PlayerListScreen_D*>(lists.tab)->CloseButtonClient->Object().ActiveSelf());
    EXPECT_FALSE(dynamic_cast<PlayerListScreen_D*>(lists.tab)->CloseButtonHost->Object().ActiveSelf());
    rig.With("p1", [&] { lists.wait->Show(); });
    EXPECT_FALSE(lists.tab->IsOpen());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(PlayerListScreen, AMuteShowsInEveryListAndIsAppliedAgainInTheNextMatch) {
    PlayerListRig rig(3);
    Lists lists = Build(rig, "p0");
    rig.Init("p0", "p0");
    const std::uint8_t bob = rig.IndexOf("p0", "p1");
    rig.With("p0", [&] { CardOf(*lists.tab, bob)->ToggleMute(); });
    EXPECT_TRUE(CardOf(*lists.wait, bob)->IsMuted);
    EXPECT_TRUE(rig.PlayerMuted("p0", "p1"));
    EXPECT_TRUE(rig.Muted("p0").Value().contains("p1"));
    EXPECT_TRUE(rig.Muted("p1").Value().empty());  // each client keeps its own
    EXPECT_FALSE(rig.PlayerMuted("p1", "p2"));     // other clients are not touched
    // The muted player's lines no longer reach the chat log; the others' still do.
    rig.Say("p1", "muted line");
    rig.Say("p2", "heard line");
    EXPECT_EQ(rig.ChatLines("p0"), 1U);
    EXPECT_EQ(rig.ChatLines("p2"), 2U);

    rig.NextMatch();
    EXPECT_FALSE(rig.PlayerMuted("p0", "p1"));  // a fresh player object
    lists = Build(rig, "p0");
    rig.Init("p0", "p0");
    EXPECT_TRUE(CardOf(*lists.tab, rig.IndexOf("p0", "p1"))->IsMuted);
    EXPECT_TRUE(rig.PlayerMuted("p0", "p1"));
    rig.With("p0", [&] { CardOf(*lists.wait, rig.IndexOf("p0", "p1"))->ToggleMute(); });
    EXPECT_TRUE(rig.Muted("p0").Value().empty());
    EXPECT_FALSE(CardOf(*lists.tab, rig.IndexOf("p0", "p1"))->IsMuted);
}

TEST(PlayerListScreen, HostMarkAndKickButtonsFollowAHostChange) {
    PlayerListRig rig(3);
    Lists lists = Build(rig, "p1");
    rig.Init("p1", "p0");
    const auto card = [&](const char* id) { return CardOf(*lists.tab, rig.IndexOf("p1", id)); };
    EXPECT_TRUE(card("p0")->IsHost);
    EXPECT_FALSE(card("p2")->KickButton->IsInteractable());
    rig.PromoteHost("p1");
    EXPECT_FALSE(card("p0")->IsHost);
    EXPECT_TRUE(card("p1")->IsHost);
    EXPECT_TRUE(card("p2")->KickButton->IsInteractable());
    EXPECT_FALSE(card("p1")->KickButton->IsInteractable());  // never the own card
    auto& desktop = dynamic_cast<PlayerListScreen_D&>(*lists.tab);
    EXPECT_TRUE(desktop.CloseButtonHost->Object().ActiveSelf());
    EXPECT_FALSE(desktop.CloseButtonClient->Object().ActiveSelf());
    rig.With("p1", [&] { lists.tab->Show(); });
    rig.Run(0.2);
    ExpectScreen(rig.Render("p1"), "playerlist-tab-menu-after-host-change.png");
}

TEST(PlayerListScreen, PhoneCardsAreBigMediumOrSmallByThePlayerCount) {
    EXPECT_EQ(PlayerListScreen_M::SizeFor(4), PlayerListScreen_M::CardSize::Big);
    EXPECT_EQ(PlayerListScreen_M::SizeFor(5), PlayerListScreen_M::CardSize::Medium);
    EXPECT_EQ(PlayerListScreen_M::SizeFor(8), PlayerListScreen_M::CardSize::Medium);
    EXPECT_EQ(PlayerListScreen_M::SizeFor(9), PlayerListScreen_M::CardSize::Small);
    EXPECT_EQ(PlayerListScreen_M::SizeFor(16), PlayerListScreen_M::CardSize::Small);
    struct Case {
        int players;
        const char* parent;
        const char* reference;
    };
    for (const Case c :
         {Case{4, "Big_Host", "playerlist-phone-4.png"}, Case{6, "Medium_Host", "playerlist-phone-6.png"},
          Case{9, "Small_Host", "playerlist-phone-9.png"}}) {
        SCOPED_TRACE(c.players);
        PlayerListRig rig(c.players, true);
        Lists lists = Build(rig, "p0");
        rig.Init("p0", "p0");
        auto& phone = dynamic_cast<PlayerListScreen_M&>(*lists.wait);
        for (const auto* parent : {&phone.Big_Host, &phone.Medium_Host, &phone.Small_Host}) {
            const bool chosen = (*parent)->Name() == c.parent;
            EXPECT_EQ((*parent)->ActiveSelf(), chosen) << (*parent)->Name();
            EXPECT_EQ((*parent)->ChildCount(), chosen ? static_cast<std::size_t>(c.players) : 0U);
        }
        Card* first = CardOf(phone, 0);
        EXPECT_EQ(dynamic_cast<PlayerListCharacterCard_M_Small*>(first) != nullptr, c.players >= 9);
        rig.With("p0", [&] {
            rig.Match("p0").PlayerLists().UpdateSubmissionStates(Action::Guessing, {{0, true}, {1, false}});
            lists.wait->Show();
        });
        rig.Run(0.2);
        ExpectScreen(rig.Render("p0"), c.reference);
    }
}

// The match scene's lists take the client's viewer hooks: building them prepares the
// viewer, a tap on another player's card shows it with the local role, and the card's
// mute and kick-button refreshes reach it while it is open on that card.
TEST(PlayerListScreen, PhoneCardsOpenTheClientsPlayerViewer) {
    PlayerListRig rig(3, true);
    int prepared = 0;
    std::vector<std::string> events;
    const PlayerListCharacterCard_M* open = nullptr;
    player_lists::MatchLists lists;
    rig.With("p1", [&] {
        PhonePlayerViewer& hooks = rig.Match("p1").PlayerLists().PhoneViewer();
        hooks.prepare = [&] { ++prepared; };
        hooks.clickSound = [&] { events.push_back("click"); };
        hooks.show = [&](PlayerListCharacterCard_M& card, bool isHost) {
            open = &card;
            events.push_back("show " + card.PlayerId + (isHost ? " as host" : ""));
        };
        hooks.isOpenOn = [&](const PlayerListCharacterCard_M& card) { return open == &card; };
        hooks.refresh = [&](PlayerListCharacterCard_M& card, bool isHost) {
            events.push_back("refresh " + card.PlayerId + (card.IsMuted ? " muted" : "") + (isHost ? " as host" : ""));
        };
        lists = player_lists::BuildForMatch(rig.Canvas("p1"), rig.Match("p1"));
    });
    rig.Run(0.2);
    rig.Init("p1", "p0");
    EXPECT_EQ(prepared, 2);
    const auto card = [&](PlayerListScreen* list, const char* id) {
        return dynamic_cast<PlayerListCharacterCard_M*>(CardOf(*list, rig.IndexOf("p1", id)));
    };
    ASSERT_NE(card(lists.waitScreen, "p2"), nullptr);

    rig.With("p1", [&] {
        card(lists.waitScreen, "p1")->Tap();  // the own card: nothing
        card(lists.waitScreen, "p2")->Tap();
        // Muted from the tab menu: every list shows it, the open viewer with it.
        card(lists.tabMenu, "p2")->ToggleMute();
    });
    EXPECT_EQ(events, (std::vector<std::string>{"click", "show p2", "refresh p2 muted"}));
    events.clear();
    rig.PromoteHost("p1");
    EXPECT_EQ(events, std::vector<std::string>{"refresh p2 muted as host"});
    rig.Match("p1").PlayerLists().PhoneViewer() = {};
}

}  // namespace
}  // namespace scrivora::match_test

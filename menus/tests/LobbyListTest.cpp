// The lobby browser: the three built-in drops with their log lines, rows kept by lobby
// identity across refreshes, the odd/even colouring, selection and join, the solo offer
// and the refresh back-off that closing the browser cancels.
#include <gtest/gtest.h>

#include <memory>

#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "menus/tests/MenuRigOptions.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Drives the lobby browser through a stubbed backend: opening the panel starts a fetch, the stub
// keeps the two callbacks, and a test answers or fails the request when it likes. Other tests pass
// lobbies straight to CreateLobbyEntries, which skips the fetch and its built-in drops and leaves
// only the handling of rows. The relay is chosen by id % 3, so lobbies 1, 4, 7 and 10 share one;
// relay and match id together identify a lobby, and equal ids here always mean the same identity.
TrackedLobby Lobby(std::int32_t id, std::int32_t players = 2, std::uint8_t minTrust = 0,
                   HostLanguages::Language language = HostLanguages::Language::en, std::string topic = "Room") {
    TrackedLobby l;
    l.RelayHostIP = "10.0.0." + std::to_string(id % 3);
    l.SkiffMatchId = id;
    l.PlayerCountAccordingToHost = players;
    l.LobbyPlayerLimit = 8;
    l.MinTrust = minTrust;
    l.HostLanguageAtStart = language;
    l.LobbyTopic = std::move(topic);
    return l;
}

// Holds a closed browser panel under a menu object, together with records of what the browser
// asked its services to do. The service lambdas capture `this`, so the object must stay where it
// was built.
struct Browser {
    testing::DialogRig rig;
    LobbyList* list = nullptr;
    LobbyFilterManager* manager = nullptr;
    std::vector<std::int32_t> joined;
    int friendsMatches = 0;
    bool robotRequested = false;
    // Both callbacks are empty until the first fetch and belong to the latest one after that.
    // Calling an empty std::function throws, so a test has to open the browser first.
    std::function<void(const std::vector<TrackedLobby>&)> answer;
    std::function<void(AuthError)> fail;

    Browser() {
        auto* menu = platform::SceneObject::Create(rig.scene.runtime, "MainMenu");
        auto* panel = platform::SceneObject::Create(rig.scene.runtime, "LobbyList", menu);
        LobbyBrowserServices services;
        services.getLobbies = [this](const std::vector<Language>&, auto ok, auto err) {
            answer = ok;
            fail = err;
        };
        services.joinLobby = [this](const TrackedLobby& l) { joined.push_back(l.SkiffMatchId); };
        // Matches one pair of relay and id. Lobby(7) hits it because 7 % 3 is 1; other lobbies on
        // that relay are unaffected.
        services.isKickedFrom = [](const std::string& ip, std::int32_t id) { return ip == "10.0.0.1" && id == 7; };
        // With a rank of 2 a lobby that demands 2 is still open to the player and one that demands
        // 3 is not.
        services.ownTrustRank = [] { return std::uint8_t(2); };
        services.clickFriendsMatch = [this] { ++friendsMatches; };
        services.instantRobotRequest = &robotRequested;
        services.loc = rig.loc.get();
        services.createRow = [this](platform::SceneObject& parent) {
            auto* row = platform::SceneObject::Create(rig.scene.runtime, "Row", &parent);
            auto* entry = row->AddComponent<LobbyListEntry>(LobbyRowServices{});
            // Only the name label is supplied, since it is the one text of a row that a test
            // reads.
            entry->LobbyNameText =
                platform::SceneObject::Create(rig.scene.runtime, "Name", row)->AddComponent<platform::Label>();
            return entry;
        };
        list = panel->AddComponent<LobbyList>(services);
        list->Parent = platform::SceneObject::Create(rig.scene.runtime, "Rows", panel);
        list->LobbyListSoloPlay = platform::SceneObject::Create(rig.scene.runtime, "Solo", panel);
        list->ResetButton =
            platform::SceneObject::Create(rig.scene.runtime, "Reset", panel)->AddComponent<platform::Button>();
        list->OkButton =
            platform::SceneObject::Create(rig.scene.runtime, "Ok", panel)->AddComponent<platform::Button>();
        // The manager has no filter controls, so what disappears in these tests is removed by the
        // list itself.
        manager = panel->AddComponent<LobbyFilterManager>(LobbyFilterServices{});
        manager->LobbyList = list;
        list->FilterManager = manager;
        // Closed only after the wiring is complete; each test opens it with SetActive and so
        // decides when the first fetch happens.
        panel->SetActive(false);
        rig.Frame();
    }
    // Returns the rows in child order, which is the display order. The pointers let a test check
    // that a row object was reused and not just rebuilt with equal data.
    std::vector<LobbyListEntry*> Rows() const {
        std::vector<LobbyListEntry*> rows;
        for (auto* child : list->Parent.Get()->Children())
            if (auto* row = child->GetComponent<LobbyListEntry>()) rows.push_back(row);
        return rows;
    }
};

TEST(LobbyList, BuiltInDropsLogOnlyWhenTheyRemoveSomething) {
    Browser b;
    b.list->SetActive();
    ASSERT_TRUE(b.answer);
    {
        testsupport::ScopedLogCapture log;
        // All three have free places, demand no trust and are not on the kicked list, so no drop
        // may write its line.
        b.answer({Lobby(1), Lobby(2), Lobby(4)});
        for (const auto& [level, line] : log.Lines())
            EXPECT_EQ(line.find("After filtering"), std::string::npos) << line;
    }
    testsupport::ScopedLogCapture log;
    // One lobby for each drop: 2 is full with 8 of 8, 3 demands trust 3, and 7 is the kicked one.
    // The counts run 5, 4, 3, 2 in that order. Lobby 10 demands exactly our rank of 2 and stays
    // beside lobby 1.
    b.answer({Lobby(1), Lobby(2, 8), Lobby(3, 2, 3), Lobby(7), Lobby(10, 2, 2)});
    const std::string text = log.Text();
    EXPECT_NE(text.find("We've fetched 5 lobbies from server."), std::string::npos);
    EXPECT_NE(text.find("After filtering the ones that are full, we have 4 lobbies left"), std::string::npos);
    EXPECT_NE(text.find("After filtering the ones that require a higher trust factor than ours (2), we have 3 "
                        "lobbies left"),
              std::string::npos);
    EXPECT_NE(text.find("After filtering the ones we've been kicked from, we have 2 lobbies left"), std::string::npos);
    ASSERT_TRUE(b.list->RecentLobbyListings);
    EXPECT_EQ(b.list->RecentLobbyListings->size(), 2u);
    // The key joins relay and match id, so equal ids on different relays remain separate lobbies.
    EXPECT_EQ(LobbyList::GetLobbyId(Lobby(10)), "10.0.0.1_10");

    // A failed fetch empties the listings and leaves the rows.
    b.fail(AuthError::ServerError);
    EXPECT_TRUE(b.list->RecentLobbyListings->empty());
    EXPECT_EQ(b.Rows().size(), 2u);
}

TEST(LobbyList, RowsAreReusedByIdentityAndReorderedWithTheColouringRestarted) {
    Browser b;
    b.list->SetActive();
    b.list->CreateLobbyEntries({Lobby(1), Lobby(2), Lobby(3)});
    const auto first = b.Rows();
    ASSERT_EQ(first.size(), 3u);
    // The colouring starts with even at the first row and alternates.
    EXPECT_TRUE(first[0]->Even());
    EXPECT_FALSE(first[1]->Even());

    // Id and relay are unchanged, so this is still lobby 3. Only its topic differs, which must
    // update the existing row instead of creating a new one.
    auto renamed = Lobby(3, 2, 0, HostLanguages::Language::en, "Renamed <b>x</b>");
    b.list->CreateLobbyEntries({renamed, Lobby(1), Lobby(5)});
    const auto second = b.Rows();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0], first[2]);  // the same objects, in the new order
    EXPECT_EQ(second[1], first[0]);
    EXPECT_EQ(second[2]->Data.SkiffMatchId, 5);
    EXPECT_EQ(second[0]->Object().Name(), "3");
    EXPECT_EQ(second[0]->LobbyNameText.Get()->Text().find("<b>"), std::string::npos);  // sanitised
    EXPECT_TRUE(second[0]->Even());
    EXPECT_FALSE(second[1]->Even());
    EXPECT_TRUE(second[2]->Even());
    // Lobby 2 is missing from the second list, so its entry must leave the map along with its row.
    EXPECT_EQ(b.list->SpawnedEntries().count("10.0.0.2_2"), 0u);

    // Select a row, refresh it away: OK only closes the browser.
    b.list->SetCurrent(*second[1]);
    EXPECT_TRUE(b.list->OkButton.Get()->Interactable());
    b.list->CreateLobbyEntries({Lobby(5)});
    b.list->Ok();
    EXPECT_TRUE(b.joined.empty());
    EXPECT_FALSE(b.list->Object().ActiveSelf());

    b.list->SetActive();
    // Reopening starts without a selection, so OK is disabled until a row is chosen again.
    EXPECT_FALSE(b.list->OkButton.Get()->Interactable());
    // The counterpart to the lost selection above: this row still exists when OK is pressed, so
    // its lobby is joined.
    b.list->SetCurrent(*b.Rows()[0]);
    b.list->Ok();
    EXPECT_EQ(b.joined, std::vector<std::int32_t>{5});

    b.list->SetActive();
    b.list->CreateLobbyEntries({});
    EXPECT_TRUE(b.Rows().empty());
}

TEST(LobbyList, SoloOfferWhenNoLobbyIsInTheUiLanguage) {
    Browser b;
    b.list->SetActive();
    b.list->CreateLobbyEntries({});
    EXPECT_TRUE(b.list->LobbyListSoloPlay.Get()->ActiveSelf());
    // A lobby in another language does not withdraw the offer; what counts is a lobby in the
    // language of the UI, not whether the list is empty.
    b.list->CreateLobbyEntries({Lobby(1, 2, 0, HostLanguages::Language::ge)});
    EXPECT_TRUE(b.list->LobbyListSoloPlay.Get()->ActiveSelf());
    // Lobby(2) takes the default language `en`, and this one match is enough to hide the offer.
    b.list->CreateLobbyEntries({Lobby(1, 2, 0, HostLanguages::Language::ge), Lobby(2)});
    EXPECT_FALSE(b.list->LobbyListSoloPlay.Get()->ActiveSelf());
    // Goes through the friends match and sets the robot request flag, so both effects are checked.
    b.list->InstantStartRobo();
    EXPECT_EQ(b.friendsMatches, 1);
    EXPECT_TRUE(b.robotRequested);
}

TEST(LobbyList, RefreshBackOffIsCancelledByClosing) {
    Browser b;
    b.list->SetActive();
    auto* reset = b.list->ResetButton.Get();
    b.list->Refresh();
    EXPECT_FALSE(reset->Interactable());
    EXPECT_TRUE(b.list->BackOffRunning());
    // Advances in frames of 0.1 seconds. Adding 0.5 rounds to the nearest count, because a product
    // such as 4.8 * 10 could land just below the whole number and lose a frame when truncated.
    auto seconds = [&](double s) {
        for (int i = 0; i < int(s * 10 + 0.5); ++i) b.rig.Frame(0.1);
    };
    // Brackets the end of the back-off: still locked after 4.8 seconds, free again after 5.2.
    seconds(4.8);
    EXPECT_FALSE(reset->Interactable());
    seconds(0.4);
    EXPECT_TRUE(reset->Interactable());

    b.list->Refresh();
    b.list->Cancel();  // closed during the back-off
    EXPECT_FALSE(b.list->BackOffRunning());
    EXPECT_FALSE(b.list->Object().ActiveSelf());
    EXPECT_FALSE(b.list->Object().ActiveInHierarchy());
    // Longer than the whole back-off, so a countdown that had survived the closing would have run
    // out by now.
    seconds(6.0);
    b.list->SetActive();  // reopened: usable again at once
    EXPECT_TRUE(b.list->Object().ActiveInHierarchy());
    EXPECT_TRUE(b.list->Enabled());
    EXPECT_TRUE(reset->Interactable());
}

}  // namespace
}  // namespace scrivora

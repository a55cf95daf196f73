// The lobby canvas's contributor rows in a whole client: every row seam is connected, a
// player whose character is not known yet gets the head of a random character a player can
// have (free or for sale), a client without a catalogue a blank head, and a sent report's
// confirmation reaches the lobby chat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterDictionary.h"
#include "catalogue/ContentLoading.h"
#include "client/CatalogueCharacterViews.h"
#include "client/LobbyContributorWiring.h"
#include "client/tests/ClientRig.h"
#include "core/RequiredHook.h"
#include "lobby/sync/LobbyContributorServices.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "testsupport/TempDir.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {
namespace {

using testing::kAssets;

TEST(LobbyContributorWiring, AnUnknownPlayerGetsTheHeadOfARandomCharacterAPlayerCanHave) {
    testsupport::TempDir home;
    testing::MatchClientRig client(home.Path());
    const auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    ASSERT_NE(catalogue, nullptr);
    FileContentLoader content{kAssets, client.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    CatalogueCharacterViews views{dictionary, kAssets, [] { return false; }};
    AudioContextUiSounds sounds(client.app->Audio());
    LobbyPartyContext party;
    std::vector<std::string> chat;
    const auto chatLine = [&chat](const std::string& text) { chat.push_back(text); };

    LobbyContributorServices rows(party);
    ConnectContributorRows(rows, *client.app, sounds, client.match, views, &dictionary, chatLine);
    WiringGaps gaps;
    ListContributorRowWiring(rows, gaps);
    EXPECT_TRUE(gaps.Names().empty()) << gaps.Names().front();

    ContributorServices& services = rows;
    for (int draw = 0; draw < 20; ++draw) {
        const ContributorCharacter drawn = services.RandomCharacter();
        const CharacterObject* character = catalogue->SafeRetrieve(drawn.id);
        ASSERT_NE(character, nullptr) << drawn.id;
        EXPECT_EQ(character->PlayfabCatalogID, drawn.id);
        EXPECT_TRUE(character->CharAvailability == CharacterObject::Availability::FreeForEveryone ||
                    character->CharAvailability == CharacterObject::Availability::Purchasable)
            << drawn.id;
        EXPECT_EQ(drawn.sprite, views.HeadSprite(drawn.id));
    }
    services.ChatSystemLine("Report sent");
    EXPECT_EQ(chat, std::vector<std::string>{"Report sent"});

    // A headless client has no catalogue: the row's head stays blank.
    LobbyContributorServices headless(party);
    ConnectContributorRows(headless, *client.app, sounds, client.match, views, nullptr, chatLine);
    EXPECT_TRUE(headless.RandomCharacter().id.empty());
    EXPECT_EQ(headless.RandomCharacter().sprite, nullptr);
}

}  // namespace
}  // namespace scrivora

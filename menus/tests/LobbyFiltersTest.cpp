// The lobby filters and the saved-match, skin and word-list filters as tables, and the
// desktop and phone lobby filter managers over real controls and rows.
#include <gtest/gtest.h>

#include <memory>

#include "menus/filters/FilterMultiSelectToggle.h"
#include "menus/filters/entities/ListingFilters.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora {
namespace {

// Checks the filters twice: alone on hand-built tables, then stacked by a filter manager that
// reads its settings from real UI controls. In the table tests a fresh filter runs over one
// constant listing, its setting is changed step by step, and the surviving ids are compared in
// order. In the manager tests the list and its manager point at each other, the fetch stub only
// records what was asked for, and the test hands over the lobbies itself. The created rows, the
// stack size and the request count then show which filters were in force.
TrackedLobby Lobby(std::int32_t id, GameMode mode = GameMode::Chain, std::vector<std::uint8_t> modifiers = {},
                   std::string wordlist = "", std::int32_t drawTime = 60, std::string owner = "",
                   std::int32_t players = 2, std::string topic = "", std::uint8_t minTrust = 0) {
    TrackedLobby l;
    l.RelayHostIP = "10.0.0.1";
    l.SkiffMatchId = id;
    l.GameMode = static_cast<std::uint8_t>(mode);
    l.GameModifiers = std::move(modifiers);
    l.Wordlist = std::move(wordlist);
    l.DrawTime = drawTime;
    l.LobbyOwnerName = std::move(owner);
    l.PlayerCountAccordingToHost = players;
    l.LobbyPlayerLimit = 8;
    l.LobbyTopic = std::move(topic);
    l.MinTrust = minTrust;
    return l;
}

// Reduces a filtered list to its ids in list order, so one comparison checks both which entries
// were kept and their sequence. The `if constexpr` matters: the branch not taken is not
// instantiated, so a lobby needs no rowId and the other listing types need no SkiffMatchId.
template <typename T>
std::vector<std::int32_t> Ids(const std::vector<T>& list) {
    std::vector<std::int32_t> ids;
    for (const auto& e : list) {
        if constexpr (std::is_same_v<T, TrackedLobby>) ids.push_back(e.SkiffMatchId);
        else
            ids.push_back(static_cast<std::int32_t>(e.rowId));
    }
    return ids;
}

using Ids_ = std::vector<std::int32_t>;
// A lobby carries its modifiers as raw bytes, while the filter's selection uses the enum itself,
// hence the casts here and the plain enum values further down.
constexpr auto kInvis = static_cast<std::uint8_t>(GameSpecialMode::Invisible);
constexpr auto kPixel = static_cast<std::uint8_t>(GameSpecialMode::PixelArt);

TEST(LobbyFilters, EachFilterKeepsAndPassesAsItsTableSays) {
    // The three lobbies differ in each filtered property. Lobby 3 has empty texts and 9 players
    // against a limit of 8, so it covers the blank and over-the-limit cases.
    const LobbyListing all{
        Lobby(1, GameMode::Chain, {}, "Animals", 60, "Joanna", 2, "Cosy room", 0),
        Lobby(2, GameMode::Sync, {kInvis}, "food", 90, "Bob", 5, "speed", 1),
        Lobby(3, GameMode::ML, {kPixel, kInvis}, "", 120, "", 9, "", 3),
    };
    // With no mode selected the filter lets everything through; an empty selection does not mean
    // "none of them".
    GameModeLobbyFilter modes;
    EXPECT_EQ(Ids(modes.Filter(all)), (Ids_{1, 2, 3}));
    modes.SelectedGameModes = {GameMode::Sync, GameMode::ML};
    EXPECT_EQ(Ids(modes.Filter(all)), (Ids_{2, 3}));

    GameModifierLobbyFilter modifiers;
    EXPECT_EQ(Ids(modifiers.Filter(all)), (Ids_{1, 2, 3}));
    // A lobby passes when all its modifiers are among the selected ones, so the selection is what
    // the player accepts, not what a lobby must have.
    modifiers.SpecialModes = {GameSpecialMode::Invisible};
    EXPECT_EQ(Ids(modifiers.Filter(all)), (Ids_{1, 2}));  // no modifiers passes; 3 needs pixel art too
    // Lobby 3 lists pixel art before invisible and the selection names them the other way round;
    // the order makes no difference.
    modifiers.SpecialModes = {GameSpecialMode::Invisible, GameSpecialMode::PixelArt};
    EXPECT_EQ(Ids(modifiers.Filter(all)), (Ids_{1, 2, 3}));
    // Lobbies 2 and 3 have modifiers outside the selection and drop out. Lobby 1 has none, so it
    // passes although it does not use the selected mode either.
    modifiers.SpecialModes = {GameSpecialMode::Weight};
    EXPECT_EQ(Ids(modifiers.Filter(all)), (Ids_{1}));

    WordlistLobbyFilter wordlist;
    // Text of blanks alone counts as no filter, so lobby 3 with its empty word list name is kept
    // as well.
    wordlist.WordlistSubstring = "  ";
    EXPECT_EQ(Ids(wordlist.Filter(all)), (Ids_{1, 2, 3}));
    // The match ignores case and accepts a part of the name: "ANIM" is found in "Animals" but not
    // in "food" or in the empty name.
    wordlist.WordlistSubstring = "ANIM";
    EXPECT_EQ(Ids(wordlist.Filter(all)), (Ids_{1}));

    // The untouched filter has a limit of 0, which the shortest draw time here, 60, already
    // exceeds. Code that wants no limit has to set -1 explicitly.
    DrawTimeLobbyFilter drawTime;
    EXPECT_EQ(Ids(drawTime.Filter(all)), Ids_{});  // 0 is a limit; -1 is none
    drawTime.MaxDrawTime = -1;
    EXPECT_EQ(Ids(drawTime.Filter(all)), (Ids_{1, 2, 3}));
    // The limit is inclusive: the lobby with exactly 90 stays and the one with 120 goes.
    drawTime.MaxDrawTime = 90;
    EXPECT_EQ(Ids(drawTime.Filter(all)), (Ids_{1, 2}));

    HostLobbyFilter host;
    // The part may stand in the middle of the name. Lobby 3 has no owner name and is dropped as
    // soon as there is text to look for.
    host.HostNameSubstring = "ann";
    EXPECT_EQ(Ids(host.Filter(all)), (Ids_{1}));  // Joanna

    PlayerCountLobbyFilter players;
    // Compares the number of players present, not the lobby's own player limit, which is 8 for all
    // three: 2 and 5 pass, 9 does not.
    players.MaxPlayers = 8;
    EXPECT_EQ(Ids(players.Filter(all)), (Ids_{1, 2}));

    LobbyNameFilter name;
    // Lobby names are matched like the other texts, without regard to case: "ROOM" finds "Cosy
    // room".
    name.LobbyName = "ROOM";
    EXPECT_EQ(Ids(name.Filter(all)), (Ids_{1}));

    MinTrustLobbyFilter trust;
    EXPECT_EQ(Ids(trust.Filter(all)), (Ids_{1, 2, 3}));
    // The value is compared with the trust the lobby itself demands, which is 0, 1 and 3 here. A
    // setting of 1 therefore removes the open lobby 1 and keeps the stricter ones. The control's
    // notches lie one below this value.
    trust.MinTrust = 1;  // notch 0
    EXPECT_EQ(Ids(trust.Filter(all)), (Ids_{2, 3}));
    trust.MinTrust = 3;  // notch 2
    EXPECT_EQ(Ids(trust.Filter(all)), (Ids_{3}));
}

TEST(ListingFilters, SavedMatchSkinAndWordlistTables) {
    // The fields are mode, tagged, word list title and row id. Row 2 has an empty title and row 3
    // one of two blanks, so the title filter meets both forms of a missing title.
    const std::vector<SavedMatchListing> matches{
        {GameMode::Chain, true, "Animals", 1}, {GameMode::Sync, false, "", 2}, {GameMode::Sync, true, "  ", 3}};
    SavedMatchModeFilter mode;
    EXPECT_EQ(Ids(mode.Filter(matches)), (Ids_{1, 2, 3}));
    mode.GameModes = {GameMode::Sync};
    EXPECT_EQ(Ids(mode.Filter(matches)), (Ids_{2, 3}));
    // Switched off, this filter passes tagged and untagged rows alike; it does not select the
    // untagged ones. Switched on, it drops row 2.
    SavedMatchTaggedFilter tagged;
    EXPECT_EQ(Ids(tagged.Filter(matches)), (Ids_{1, 2, 3}));
    tagged.Tagged = true;
    EXPECT_EQ(Ids(tagged.Filter(matches)), (Ids_{1, 3}));
    SavedMatchWordlistFilter title;
    title.TitlePart = "mal";
    EXPECT_EQ(Ids(title.Filter(matches)), (Ids_{1}));
    // A blank must be treated as no filter. Taken literally it would be found in row 3's two
    // blanks and would drop rows 1 and 2.
    title.TitlePart = " ";
    EXPECT_EQ(Ids(title.Filter(matches)), (Ids_{1, 2, 3}));

    using A = SkinListing::Availability;
    using R = SkinListing::SkinRarity;
    const std::vector<SkinListing> skins{
        {false, "Fox", R::Rare, A::Purchasable, true, 1},
        {true, "fox", R::Epic, A::NotAvailable, false, 2},  // owned, no longer for sale
        {true, "Owl", R::Rare, A::Hidden, true, 3},         // hidden: never shown
        {false, "Owl", R::Epic, A::UnlockedByQuest, false, 4},
    };
    // By default only what can be bought remains. The two flags widen that step by step: KeepOwned
    // brings back row 2, which is owned but not available, and AlsoShowUnavailable adds row 4,
    // which a quest unlocks. Row 3 stays out even though it is owned and both flags are set.
    SkinUnavailableFilter unavailable;
    EXPECT_EQ(Ids(unavailable.Filter(skins)), (Ids_{1}));
    unavailable.KeepOwned = true;
    EXPECT_EQ(Ids(unavailable.Filter(skins)), (Ids_{1, 2}));
    unavailable.AlsoShowUnavailable = true;
    EXPECT_EQ(Ids(unavailable.Filter(skins)), (Ids_{1, 2, 4}));
    // Looks at ownership alone and starts by hiding the owned rows 2 and 3. Once owned skins are
    // shown, the hidden row 3 passes too, so keeping hidden skins out depends on the availability
    // filter.
    SkinShowOwnedFilter owned;
    EXPECT_EQ(Ids(owned.Filter(skins)), (Ids_{1, 4}));
    owned.AlsoShowOwned = true;
    EXPECT_EQ(Ids(owned.Filter(skins)), (Ids_{1, 2, 3, 4}));
    SkinCharacterFilter character;
    // Character names are compared without regard to case: "FOX" selects both "Fox" and "fox".
    character.Characters = {"FOX"};
    EXPECT_EQ(Ids(character.Filter(skins)), (Ids_{1, 2}));
    SkinRarityFilter rarity;
    rarity.Rarities = {R::Epic};
    EXPECT_EQ(Ids(rarity.Filter(skins)), (Ids_{2, 4}));

    const std::vector<WordlistListing> lists{{"Animals", "Mira", Language::English, 100, 1},
                                             {"Tiere", "mirabel", Language::German, 101, 2},
                                             {"Food", "Bob", Language::English, 82, 3}};
    // Matches a part of the author's name, so "MIRA" finds "Mira" and also "mirabel".
    WordlistAuthorFilter author;
    author.AuthorPart = "MIRA";
    EXPECT_EQ(Ids(author.Filter(lists)), (Ids_{1, 2}));
    WordlistLanguageFilter language;
    language.Languages = {Language::German};
    EXPECT_EQ(Ids(language.Filter(lists)), (Ids_{2}));
    WordlistTitleFilter listTitle;
    listTitle.TitlePart = "oo";
    EXPECT_EQ(Ids(listTitle.Filter(lists)), (Ids_{3}));
    WordlistWordCountFilter count;
    // The comparison is strict. The lists hold 100, 101 and 82 words, so 80 and 81 both keep all
    // three (82 is more than 81), while 100 leaves only the list with 101.
    count.MinWords = 80;
    EXPECT_EQ(Ids(count.Filter(lists)), (Ids_{1, 2, 3}));
    count.MinWords = 81;
    EXPECT_EQ(Ids(count.Filter(lists)), (Ids_{1, 2, 3}));
    count.MinWords = 100;
    EXPECT_EQ(Ids(count.Filter(lists)), (Ids_{2}));  // exactly 100 is not more than 100
}

// A browser with a desktop filter manager over real controls; rows are plain objects.
struct DesktopFilters {
    platform::testing::UiTestScene scene;
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    // The raw pointers from here on refer to objects created in the scene; the rig never deletes
    // them.
    LobbyList* list = nullptr;
    LobbyFilterManager* manager = nullptr;
    // Together with askedLanguages this records the requests, so a test can tell a refetch from a
    // filter pass over lobbies already held.
    int fetches = 0;
    std::vector<std::vector<Language>> askedLanguages;
    std::vector<LobbyListing> sorted;
    ToggleFilterControl* languages = nullptr;
    FilterMultiSelectToggleManager* languageTiles = nullptr;
    TextFilterControl* owner = nullptr;
    NumberFilterControl* players = nullptr;
    PartialNumberFilterControl* trust = nullptr;
    InputfieldNumberFilterControl* drawTime = nullptr;

    DesktopFilters() {
        const MenuWidgetServices widgets{.store = store.get()};
        auto* root = platform::SceneObject::Create(scene.runtime, "Browser");
        LobbyBrowserServices services;
        // Neither callback is kept or called. A request therefore stays unanswered until the test
        // calls OnLobbiesFetched, which lets it look at the state in between. The lambda captures
        // `this`, so the rig must not be moved or copied.
        services.getLobbies = [this](const std::vector<Language>& l, auto, auto) {
            ++fetches;
            askedLanguages.push_back(l);
        };
        // The highest trust demanded in the desktop test is 2, so with a rank of 3 the list's own
        // trust check removes nothing and each missing row is the filters' doing.
        services.ownTrustRank = [] { return std::uint8_t(3); };
        // Rows must be created under the given parent, because Shown() finds them among the
        // children of that object.
        services.createRow = [this](platform::SceneObject& parent) {
            return platform::SceneObject::Create(scene.runtime, "Row", &parent)
                ->AddComponent<LobbyListEntry>(LobbyRowServices{});
        };
        list = root->AddComponent<LobbyList>(services);
        list->Parent = platform::SceneObject::Create(scene.runtime, "Rows", root);
        LobbyFilterServices filterServices;
        filterServices.ownTrustRank = [] { return std::uint8_t(3); };
        auto* filters = platform::SceneObject::Create(scene.runtime, "Filters", root);
        manager = filters->AddComponent<LobbyFilterManager>(filterServices);
        // Both links are needed: through this one the manager reaches the list to filter or
        // refetch, and through the next the list applies the manager's filters when lobbies
        // arrive.
        manager->LobbyList = list;
        list->FilterManager = manager;
        auto control = [&](const char* name) { return platform::SceneObject::Create(scene.runtime, name, filters); };
        languages = control("Language")->AddComponent<ToggleFilterControl>(widgets);
        languageTiles = platform::SceneObject::Create(scene.runtime, "Tiles", &languages->Object())
                            ->AddComponent<FilterMultiSelectToggleManager>();
        // Only these three values have a tile, so the later Restore calls choose among them.
        for (int v : {0, 1, 4}) {
            auto* tile = platform::SceneObject::Create(scene.runtime, "Tile", &languageTiles->Object())
                             ->AddComponent<FilterMultiSelectToggle>(widgets);
            tile->Value = v;
        }
        languages->MultiSelectToggleManager = languageTiles;
        manager->LanguageFilter = languages;
        owner = control("Owner")->AddComponent<TextFilterControl>(widgets);
        manager->OwnerFilter = owner;
        players = control("Players")->AddComponent<NumberFilterControl>(widgets);
        // This control has no "off" setting in use here: its 8 goes into each stack, even when the
        // test sets no other filter.
        players->Value = 8;
        manager->PlayerFilter = players;
        trust = control("Trust")->AddComponent<PartialNumberFilterControl>(widgets);
        trust->Value = 0;
        manager->MinTrustFilter = trust;
        drawTime = control("DrawTime")->AddComponent<InputfieldNumberFilterControl>(widgets);
        manager->DrawTimeFilter = drawTime;
        // The frame runs after all links are set, so anything the components do on their first
        // frame meets the finished wiring.
        scene.Frame();
    }
    // Reads the ids from the rows in the scene, not from the list's data, in child order. Children
    // without a row component are skipped.
    std::vector<std::int32_t> Shown() const {
        std::vector<std::int32_t> ids;
        for (auto* child : list->Parent.Get()->Children())
            if (auto* row = child->GetComponent<LobbyListEntry>()) ids.push_back(row->Data.SkiffMatchId);
        return ids;
    }
};

TEST(LobbyFilterManager, DesktopStackAndALanguageChangeThatRefetches) {
    DesktopFilters f;
    f.manager->ApplyFilters();  // before the first fetch: nothing
    EXPECT_TRUE(f.Shown().empty());
    f.list->Refresh(false);
    EXPECT_TRUE(f.askedLanguages.back().empty());  // all twelve: every language
    // Stands in for the server's answer. The rows appear without another ApplyFilters call,
    // already narrowed by the control values set up in the rig.
    f.list->OnLobbiesFetched({Lobby(1, GameMode::Chain, {}, "", 60, "Joanna", 2, "", 1),
                              Lobby(2, GameMode::Chain, {}, "", 120, "Bob", 7, "", 0),
                              Lobby(3, GameMode::Chain, {}, "", 90, "Hannah", 9, "", 2)});
    // Player count always applies (8): 3 is full anyway (9 of 8). Trust notch 0: rank 1 and above.
    EXPECT_EQ(f.Shown(), (Ids_{1}));
    f.trust->Value = -1;  // rank 0 and above
    // Lobby 2 now meets the trust setting but fails here, 120 against 90, so the result stays the
    // same for a different reason. Lobby 3 meets the 90 exactly and is still out because of its 9
    // players.
    f.drawTime->Value = "90";
    f.manager->ApplyFilters();
    EXPECT_EQ(f.Shown(), (Ids_{1}));
    // An empty input field means no limit, not a limit of 0, so lobby 2 comes back.
    f.drawTime->Value = "";
    f.manager->ApplyFilters();
    EXPECT_EQ(f.Shown(), (Ids_{1, 2}));
    // "Hannah" contains the text as well, but lobby 3 still fails the player count: the filters in
    // the stack all have to agree.
    f.owner->Value = "ANN";
    f.manager->ApplyFilters();
    EXPECT_EQ(f.Shown(), (Ids_{1}));
    // Taken while the owner filter is in the stack, to show later that the stack was not rebuilt.
    const std::size_t stackSize = f.manager->filterStack.Size();

    // New languages: a refetch, and the apply runs with the previous stack.
    f.languageTiles->Restore({4, 1});
    // Clearing the text makes the two stacks distinguishable: a rebuilt one would be smaller and
    // would show lobby 2 again.
    f.owner->Value = "";
    const int fetchesBefore = f.fetches;
    f.manager->ApplyFilters();
    EXPECT_EQ(f.fetches, fetchesBefore + 1);
    EXPECT_EQ(f.askedLanguages.back(), (std::vector<Language>{Language::German, Language::French}));
    EXPECT_EQ(f.Shown(), (Ids_{1}));  // still narrowed by the owner text
    EXPECT_EQ(f.manager->filterStack.Size(), stackSize);
    // The same set in another order: no refetch, the new stack applies.
    f.languageTiles->Restore({1, 4});
    // The languages are compared as a set, so {1, 4} equals the {4, 1} already asked for. With no
    // fetch due, the stack is rebuilt from the controls and the cleared owner text finally takes
    // effect.
    f.manager->ApplyFilters();
    EXPECT_EQ(f.fetches, fetchesBefore + 1);
    EXPECT_EQ(f.Shown(), (Ids_{1, 2}));
}

TEST(LobbyFilterManager, PhoneCountsActiveRowsOnTheFilterButton) {
    platform::testing::UiTestScene scene;
    platform::MemoryKeyValueStore store;
    const MenuWidgetServices widgets{.store = &store};
    auto* root = platform::SceneObject::Create(scene.runtime, "Filters_M");
    auto* manager = root->AddComponent<LobbyFilterManager_M>(LobbyFilterServices{});
    // Builds one phone filter row: a labelled element with a toggle and a nested value element
    // with an input field. The toggle is left for the caller to switch on.
    auto row = [&](const char* name, const char* text) {
        auto* object = platform::SceneObject::Create(scene.runtime, name, root);
        auto* element = object->AddComponent<ActivatableLabeledElement>(store);
        element->Toggle =
            platform::SceneObject::Create(scene.runtime, "Toggle", object)->AddComponent<platform::Toggle>();
        auto* value = platform::SceneObject::Create(scene.runtime, "Value", object)
                          ->AddComponent<ActivatableLabeledElementInpF>(widgets);
        value->InputField = platform::SceneObject::Create(scene.runtime, "Input", &value->Object())
                                ->AddComponent<platform::InputField>();
        element->ValueElem = value;
        scene.Frame();
        // Loading comes before the text is set, so that a loaded value cannot replace it; SaveData
        // then takes over what the field holds.
        element->LoadPersistentValue();
        value->InputField.Get()->SetText(text);
        value->SaveData();
        return element;
    };
    manager->FilterButtonText =
        platform::SceneObject::Create(scene.runtime, "Count", root)->AddComponent<platform::Label>();
    manager->Glyph = platform::SceneObject::Create(scene.runtime, "Glyph", root)->AddComponent<platform::Image>();
    // Two separate sprites, because the checks compare the pointers and must be able to tell the
    // glyphs apart.
    manager->HasFiltersGlyph = std::make_shared<platform::Sprite>();
    manager->HasNoFiltersGlyph = std::make_shared<platform::Sprite>();
    // No rows are attached yet: the count is 0, and the label is empty instead of showing "(0)".
    EXPECT_EQ(manager->SetFilterButtonText(), 0);
    EXPECT_EQ(manager->FilterButtonText.Get()->Text(), "");
    EXPECT_EQ(manager->Glyph.Get()->GetSprite(), manager->HasNoFiltersGlyph);

    auto* owner = row("Owner", "ann");
    auto* name = row("Name", "");
    auto* players = row("Players", "x7");  // not a number: ignored by the stack
    manager->OwnerFilter = owner;
    manager->LobbyName = name;
    manager->PlayerFilter = players;
    // All three rows are switched on, so only their texts can make a difference from here on.
    for (auto* r : {owner, name, players}) r->Toggle.Get()->SetIsOn(true);
    // An activated row counts if it has text: "ann" and "x7" do, the empty name does not. The
    // button checks no numbers, which is why it says 2 while the stack below holds a single
    // filter.
    EXPECT_EQ(manager->SetFilterButtonText(), 2);
    EXPECT_EQ(manager->FilterButtonText.Get()->Text(), "(2)");
    EXPECT_EQ(manager->Glyph.Get()->GetSprite(), manager->HasFiltersGlyph);
    EXPECT_TRUE(manager->CreateFilterStack());
    EXPECT_EQ(manager->filterStack.Size(), 1u);  // owner only
}

}  // namespace
}  // namespace scrivora

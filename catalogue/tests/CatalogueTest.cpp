// The catalogue's tables, the shipped data file, the free character of a user name, dates,
// prices and the checks the file's entries go through.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/text/Localisation.h"
#include "core/DeterministicHasher.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CatalogueFile.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using A = CharacterObject::Availability;

// The catalogue's Sprite, BigAvatar and SkeletonDataAssetRef hold paths relative to this folder,
// so they are joined to it before they are looked up.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

// The skin name decides the type: an empty one gives a Character, any other a Skin. Entry("c",
// "Bramble", ...) is a base, and the same call with "Thorn" at the end is a skin of it. The
// skeleton reference only has to be filled in so that Validate() can pass; no test here loads that
// file. Rarity keeps its default.
CharacterObject Entry(std::string id, std::string name, A availability, std::string skin = {}) {
    CharacterObject entry;
    entry.PlayfabCatalogID = std::move(id);
    entry.Name = std::move(name);
    entry.SkinName = std::move(skin);
    entry.ObjectType = entry.SkinName.empty() ? CharacterObject::Type::Character : CharacterObject::Type::Skin;
    entry.CharAvailability = availability;
    entry.SkeletonDataAssetRef = "characters/skeletons/x.json";
    return entry;
}

// This checks the data file as much as the loader. The exact counts below follow the shipped
// entries, so a change to the data that adds a base character, a fallback or a new availability
// has to change them too.
TEST(CatalogueFileTest, ShippedCatalogueLoadsWholeAndCoversEveryRule) {
    testsupport::ScopedLogCapture capture;
    CatalogueLoadReport report;
    const auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets), &report);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(report.skipped, 0u);
    EXPECT_EQ(catalogue->BaseCharacterObjectsList().size(), 12u);
    // The table holds bases and skins together. A difference here means that an entry was counted
    // as loaded but cannot be found under an id of its own.
    EXPECT_EQ(report.loaded, catalogue->CharObjectById().Count());
    // Not one line may be logged, which also catches an entry that loads with a complaint while
    // skipped stays 0. The capture has to exist before the load for this to mean anything.
    EXPECT_TRUE(capture.recorder->lines.empty()) << capture.recorder->Text();

    // Being found is not enough for these two ids: an entry that became purchasable would drop out
    // of the free table, and one that became a skin would drop out of the base table.
    for (const char* id : {CharacterCatalogue::RIRAVE_ID, CharacterCatalogue::DEFAULT_EQUIPPED_ID}) {
        ASSERT_NE(catalogue->Find(id), nullptr) << id;
        EXPECT_TRUE(catalogue->FreeCharObjectById().Contains(std::string(id))) << id;
        EXPECT_TRUE(catalogue->BaseCharactersById().Contains(std::string(id))) << id;
    }
    // The unlock table lives in code and the entries in the data file. This loop keeps the two in
    // step: each row must name an existing entry that is marked as unlocked by a quest.
    for (const auto& unlock : AvatarUnlockHelper::kUnlocks) {
        const CharacterObject* entry = catalogue->Find(unlock.catalogueId);
        ASSERT_NE(entry, nullptr) << unlock.label;
        EXPECT_EQ(entry->CharAvailability, A::UnlockedByQuest);
    }
    // Sets keep one copy of each value, so their sizes tell how many different rules the data
    // uses, however many entries share one.
    std::set<A> availabilities;
    std::set<CharacterObject::SkinRarity> rarities;
    int started = 0, expiring = 0, fallbacks = 0, recent = 0;
    for (const auto& [id, entry] : catalogue->CharObjectById()) {
        availabilities.insert(entry->CharAvailability);
        // Base characters carry a Rarity field as well, so without this filter a base's value
        // could stand in for a rarity that no skin has.
        if (entry->ObjectType == CharacterObject::Type::Skin) rarities.insert(entry->Rarity);
        started += entry->HasStartDate;
        expiring += entry->HasExpirationDate;
        fallbacks += entry->IsFallbackCharacter;
        recent += entry->WasRecentlyAdded;
        EXPECT_TRUE(std::filesystem::exists(kAssets / entry->Sprite)) << entry->Sprite;
        EXPECT_TRUE(std::filesystem::exists(kAssets / entry->BigAvatar)) << entry->BigAvatar;
        EXPECT_TRUE(std::filesystem::exists(kAssets / entry->SkeletonDataAssetRef)) << entry->SkeletonDataAssetRef;
    }
    // The two set sizes and the fallback count are exact, while dated and recent entries only have
    // a lower bound, so more of those can be shipped without touching the test.
    EXPECT_EQ(availabilities.size(), 6u);
    EXPECT_EQ(rarities.size(), 2u);
    EXPECT_GE(started, 3);
    EXPECT_GE(expiring, 3);
    EXPECT_EQ(fallbacks, 2);
    EXPECT_GE(recent, 1);
}

TEST(CatalogueFileTest, EveryShippedNameHasAnEnglishText) {
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables(Localisation::LocaleCodes());
    tables.Start(kAssets / "texts");
    Localisation loc(store, tables);
    const auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    ASSERT_NE(catalogue, nullptr);
    const auto* english = tables.GetTable("en", "Characters");
    ASSERT_NE(english, nullptr);
    for (const auto& [id, entry] : catalogue->CharObjectById()) {
        // A text key is "Char." plus the bare name, and a skin needs two of them: Rirave's
        // Midnight skin is put together from "Char.Rirave" and "Char.Midnight".
        EXPECT_TRUE(english->contains("Char." + entry->Name)) << entry->Name;
        if (!entry->SkinName.empty()) {
            EXPECT_TRUE(english->contains("Char." + entry->SkinName)) << entry->SkinName;
        }
    }
    const CharacterObject* midnight = nullptr;
    for (const auto& [id, entry] : catalogue->SkinById())
        if (entry->SkinName == "Midnight") midnight = entry;
    ASSERT_NE(midnight, nullptr);
    // The localised form puts the skin in front of the character. CombinedName() orders the same
    // parts differently, as in "Rirave (Sunny)".
    EXPECT_EQ(midnight->CombinedLocalised(loc), "Midnight Rirave");
    EXPECT_EQ(midnight->GetCharName(loc), "Midnight Rirave");
    EXPECT_EQ(catalogue->Find(CharacterCatalogue::RIRAVE_ID)->GetCharName(loc), "Rirave");

    // The unlock text counts down the games still to play.
    GamesPlayedTracker games(store);
    AvatarUnlockHelper unlocks(games, store);
    const CharacterObject* flute = catalogue->Find(AvatarUnlockHelper::kUnlocks[0].catalogueId);
    // The count is set after the helper was built, so the text has to read it at the time of the
    // call. With 9 games finished it says "1 more", which puts the goal at 10.
    games.Set(GamesPlayedTracker::GamesFinished_Chain, 9);
    EXPECT_EQ(flute->LocalisedUnlockText(loc, unlocks), "Unlock Flute: 1 more Chain games to finish");
    // An entry without an unlock rule gives an empty text, not an error.
    EXPECT_EQ(catalogue->Find(CharacterCatalogue::RIRAVE_ID)->LocalisedUnlockText(loc, unlocks), "");
}

TEST(CatalogueFileTest, BadEntriesAreLoggedAndSkipped) {
    testsupport::ScopedLogCapture capture;
    // Seven entries are refused: s1 for the blank in its skin name, s3 because it expires at 100
    // but starts at 200, the one with the blank id, c2 without a skeleton, c3 with an unknown
    // availability, c4 with a date that is no number, and the bare 7. Rirave, s2 and c5 remain,
    // which makes the 3 loaded. s4 appears in neither count.
    const char* text = R"({"BaseCharacters":[
      {"PlayfabCatalogID":"2699d71d-815c-484e-9a25-77b51dddcbde","Name":"Rirave","CharAvailability":"FreeForEveryone",
       "SkeletonDataAssetRef":"a.json","AvailableSkins":[
         {"PlayfabCatalogID":"s1","Name":"Rirave","SkinName":"Two Words","SkeletonDataAssetRef":"b.json"},
         {"PlayfabCatalogID":"s2","Name":"Rirave","SkinName":"Fine","Rarity":"Epic","SkeletonDataAssetRef":"c.json"},
         {"PlayfabCatalogID":"s3","Name":"Rirave","SkinName":"Late","SkeletonDataAssetRef":"d.json",
          "StartDate":200,"Expiration":100}]},
      {"PlayfabCatalogID":"  ","Name":"NoId","SkeletonDataAssetRef":"e.json",
       "AvailableSkins":[{"PlayfabCatalogID":"s4","Name":"NoId","SkinName":"Lost","SkeletonDataAssetRef":"f.json"}]},
      {"PlayfabCatalogID":"c2","Name":"NoSkeleton"},
      {"PlayfabCatalogID":"c3","Name":"Odd","CharAvailability":"Sometimes","SkeletonDataAssetRef":"g.json"},
      {"PlayfabCatalogID":"c4","Name":"BadDate","StartDate":"tomorrow","SkeletonDataAssetRef":"h.json"},
      7,
      {"PlayfabCatalogID":"c5","Name":"Good","CharAvailability":"Purchasable","SkeletonDataAssetRef":"i.json"}]})";
    CatalogueLoadReport report;
    const auto catalogue = ParseCatalogue(text, &report);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(report.loaded, 3u);
    EXPECT_EQ(report.skipped, 7u);  // the skin of a refused base is not read at all
    EXPECT_NE(catalogue->Find("s2"), nullptr);
    EXPECT_NE(catalogue->Find("c5"), nullptr);
    EXPECT_EQ(catalogue->Find("s4"), nullptr);  // went with its base
    const std::string log = capture.recorder->Text();
    EXPECT_NE(log.find("PlayfabCatalogID is required!"), std::string::npos);
    EXPECT_NE(log.find("SkeletonDataAssetRef is required!"), std::string::npos);
    EXPECT_NE(log.find("Rirave (Two Words) contains whitespace in skinname"), std::string::npos);
    EXPECT_NE(log.find("Rirave (Late) expires before it's start date!"), std::string::npos);

    // A bad entry costs only itself, but a text whose root is not an object, or whose
    // BaseCharacters is not an array, gives no catalogue at all. The report may be left out, as
    // here.
    for (const char* broken : {"", "not json", "[]", R"({"BaseCharacters":{}})"})
        EXPECT_EQ(ParseCatalogue(broken), nullptr) << broken;
}

TEST(CatalogueTablesTest, FillOrderSkinsListedTwiceAndEmptySlots) {
    CatalogueContent content;
    // Add returns a reference that must stay valid through later Adds and through the move of
    // content into the catalogue, because the checks below compare these very addresses.
    CharacterObject& shared = content.Add(Entry("shared", "A", A::FreeForEveryone, "Twice"));
    CharacterObject& paid = content.Add(Entry("paid", "A", A::Purchasable, "Gold"));
    CharacterObject& a = content.Add(Entry(CharacterCatalogue::RIRAVE_ID, "A", A::FreeForEveryone));
    CharacterObject& b = content.Add(Entry("b", "B", A::Purchasable));
    CharacterObject& c = content.Add(Entry("c", "C", A::FreeForEveryone));
    // The null stands for an empty slot and must be passed over: the table ends up with five
    // entries, the three bases plus shared and paid.
    a.AvailableSkins = {&shared, nullptr, &paid};
    b.AvailableSkins = {&shared};
    content.baseCharacters = {&a, &b, &c};
    const CharacterCatalogue catalogue(std::move(content));

    EXPECT_EQ(catalogue.BaseCharacterObjectsList(), (std::vector<const CharacterObject*>{&a, &b, &c}));
    EXPECT_EQ(catalogue.CharObjectById().Count(), 5u);
    EXPECT_EQ(catalogue.SkinToBaseChar().at(&shared), &b);  // the later base wins
    // The list is filled base by base, each followed by its own skins. a and shared are free and
    // paid is not; b is not free but lists shared again; then comes c. The repeat stays in the
    // list, because a name's character is chosen by position and dropping it would shift the later
    // ones. The table by id holds shared once, hence 3.
    EXPECT_EQ(catalogue.FreeCharObjects(), (std::vector<const CharacterObject*>{&a, &shared, &shared, &c}));
    EXPECT_EQ(catalogue.FreeCharObjectById().Count(), 3u);

    EXPECT_EQ(shared.GetBaseId(catalogue), "b");
    EXPECT_EQ(paid.GetBaseChar(catalogue), &a);
    EXPECT_EQ(a.GetBaseChar(catalogue), &a);
    // A skin the catalogue does not know has no base, so the lookup gives null and the id falls
    // back to the entry's own.
    const CharacterObject stranger = Entry("elsewhere", "X", A::Purchasable, "Y");
    EXPECT_EQ(stranger.GetBaseChar(catalogue), nullptr);
    EXPECT_EQ(stranger.GetBaseId(catalogue), "elsewhere");

    // The draws are random, so the loop checks only what must hold for each of them, not which
    // entry comes up.
    for (int i = 0; i < 20; ++i) {
        const CharacterObject* drawn = catalogue.GetRandomCharacterObject();
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->CharAvailability == A::FreeForEveryone || drawn->CharAvailability == A::Purchasable);
        EXPECT_EQ(catalogue.GetRandomFreeBaseChar()->CharAvailability, A::FreeForEveryone);
    }
}

TEST(CatalogueTablesTest, SafeRetrieveFallsBackToTheDefaultCharacter) {
    CatalogueContent content;
    CharacterObject& rirave = content.Add(Entry(CharacterCatalogue::RIRAVE_ID, "Rirave", A::FreeForEveryone));
    content.baseCharacters = {&rirave};
    const CharacterCatalogue catalogue(std::move(content));
    testsupport::ScopedLogCapture capture;
    EXPECT_EQ(catalogue.SafeRetrieve(CharacterCatalogue::RIRAVE_ID), &rirave);
    EXPECT_EQ(capture.recorder->Single(), "");
    // An unknown id still gives a usable character, at the cost of one warning that names the id.
    // The known id above logs nothing.
    EXPECT_EQ(catalogue.SafeRetrieve("unknown-id"), &rirave);
    EXPECT_EQ(capture.recorder->Single(),
              "W:[Character Dictionary] Could not retrieve id 'unknown-id' so falling back to tomoko");

    // With no entries even the fallback is missing, so SafeRetrieve can return null and callers
    // cannot take its result for granted.
    const CharacterCatalogue empty{CatalogueContent{}};
    capture.recorder->Clear();
    EXPECT_EQ(empty.SafeRetrieve("x"), nullptr);
    EXPECT_NE(capture.recorder->Text().find("nor fallback 'Rirave' - crash!"), std::string::npos);
    // An empty free list has to be answered before any index is computed, since a remainder by
    // zero is undefined.
    EXPECT_EQ(empty.FreeCharFor("anyone"), nullptr);
    EXPECT_EQ(empty.GetRandomCharacterObject(), nullptr);
}

// The hash is a rule peers share: these values must never change.
TEST(FreeCharacterTest, HashFixturesAndTheIndexRule) {
    EXPECT_EQ(FixedStringHash(std::u16string_view()), 371857150);
    EXPECT_EQ(FixedStringHash(std::string_view("")), 371857150);
    // Hashing stops at the first zero unit.
    EXPECT_EQ(FixedStringHash(std::u16string_view(u"ab\0cd", 5)), FixedStringHash(std::u16string_view(u"ab")));
    // The length is given by hand because a string_view made from the bare literal would end at
    // the zero, and the test would compare "ab" with itself.
    EXPECT_EQ(FixedStringHash(std::string_view("ab\0cd", 5)), FixedStringHash(std::string_view("ab")));
    // Without this check a hash that reads just the first two units would pass the comparisons
    // above.
    EXPECT_NE(FixedStringHash(std::u16string_view(u"abcd")), FixedStringHash(std::u16string_view(u"ab")));

    // 371857150 is a multiple of 7, so the empty name takes index 0 here.
    EXPECT_EQ(CharacterCatalogue::FreeCharIndex("", 7), static_cast<std::size_t>(371857150 % 7));
    // A negative hash still gives an index in range: |h mod n| with the remainder's sign.
    for (const char* name : {"Anna", "bob", "Zoë", "名前", "xX_Pro_Xx", "a"}) {
        const std::int64_t h = FixedStringHash(std::string_view(name));
        for (std::size_t n : {1u, 3u, 5u, 13u}) {
            const std::size_t index = CharacterCatalogue::FreeCharIndex(name, n);
            EXPECT_LT(index, n);
            // C++ gives the remainder the sign of the hash: with h = -7 and n = 5 it is -2, and
            // the index becomes 2. With n = 1 the index is 0 for each name.
            EXPECT_EQ(static_cast<std::int64_t>(index), std::llabs(h % static_cast<std::int64_t>(n))) << name;
        }
    }
}

TEST(FreeCharacterTest, SameNameSameCharacterWithTheShippedCatalogue) {
    const auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    ASSERT_NE(catalogue, nullptr);
    // Free entries in fill order: Rirave, Rirave (Sunny), Pip, Tomble.
    ASSERT_EQ(catalogue->FreeCharObjects().size(), 4u);
    // A free skin takes a slot of its own right after its base. A further free entry would change
    // both the order and the divisor, and so move names to other characters.
    EXPECT_EQ(catalogue->FreeCharObjects()[1]->CombinedName(), "Rirave (Sunny)");
    // 371857150 % 4 is 2, so the empty name gets Pip.
    EXPECT_EQ(catalogue->FreeCharFor("")->CombinedName(), catalogue->FreeCharObjects()[371857150 % 4]->CombinedName());
    EXPECT_EQ(catalogue->FreeCharFor("Anna"), catalogue->FreeCharFor("Anna"));
}

TEST(CharacterObjectTest, AvailabilityAtTheDateBounds) {
    CharacterObject entry = Entry("x", "X", A::Purchasable);
    entry.HasStartDate = true;
    entry.StartDate = 1000;
    entry.HasExpirationDate = true;
    entry.Expiration = 2000;
    struct Case {
        std::int64_t now;
        bool notYet, expired, purchasable;
    };
    // The start counts as available and the expiration does not: the entry is on sale from 1000 up
    // to and including 1999, and at 2000 it has expired.
    for (const Case& c : {Case{999, true, false, false}, Case{1000, false, false, true}, Case{1999, false, false, true},
                          Case{2000, false, true, false}, Case{2001, false, true, false}}) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(entry.NotYetAvailable(c.now), c.notYet);
        EXPECT_EQ(entry.IsExpired(c.now), c.expired);
        EXPECT_EQ(entry.IsAvailableForPurchase(c.now), c.purchasable);
    }
    // The dates themselves stay at 1000 and 2000. Only the flags make them count, so without them
    // time 0 is fine for a purchase.
    entry.HasStartDate = entry.HasExpirationDate = false;
    EXPECT_TRUE(entry.IsAvailableForPurchase(0));
    // 1500 lies inside the old dates, so the refusal comes from the availability alone.
    entry.CharAvailability = A::FreeForEveryone;
    EXPECT_FALSE(entry.IsAvailableForPurchase(1500));

    // The local clock reads ticks since year 1: after 2020-01-01 and before 2200.
    const std::int64_t now = LocalTicksNow();
    // The constants are Unix seconds, so they are scaled to ticks and then moved by the ticks
    // between year 1 and 1970.
    EXPECT_GT(now, kUnixEpochTicks + 1577836800LL * kTicksPerSecond);
    EXPECT_LT(now, kUnixEpochTicks + 7258118400LL * kTicksPerSecond);
}

TEST(CharacterObjectTest, PricesNamesAndChecks) {
    CharacterObject character = Entry("c", "Bramble", A::Purchasable);
    CharacterObject rare = Entry("r", "Bramble", A::Purchasable, "Thorn");
    CharacterObject epic = Entry("e", "Bramble", A::Purchasable, "Night Sky");
    epic.Rarity = CharacterObject::SkinRarity::Epic;
    CharacterObject odd = Entry("o", "Bramble", A::Purchasable, "Odd");
    // A rarity outside the known values takes the branch without a price: the answer is 0 and one
    // error is logged, naming the character but not the skin.
    odd.Rarity = static_cast<CharacterObject::SkinRarity>(7);
    EXPECT_EQ(character.GetPrice(), 350);
    EXPECT_EQ(rare.GetPrice(), 350);
    EXPECT_EQ(epic.GetPrice(), 650);
    testsupport::ScopedLogCapture capture;
    EXPECT_EQ(odd.GetPrice(), 0);
    EXPECT_EQ(capture.recorder->Single(), "E:undefined price for Bramble");

    EXPECT_EQ(character.CombinedName(), "Bramble");
    EXPECT_EQ(epic.CombinedName(), "Bramble (Night Sky)");
    // The part after the colon is "Base" for a character without a skin, otherwise the skin name
    // with its blanks taken out.
    EXPECT_EQ(character.AnalyticsName(), "Bramble:Base");
    EXPECT_EQ(epic.AnalyticsName(), "Bramble:NightSky");
    EXPECT_EQ(epic.ToString(), "Character (Name: Bramble (Night Sky), Type:Skin)");
    EXPECT_TRUE(character.Validate());
    capture.recorder->Clear();
    EXPECT_FALSE(epic.Validate());  // a blank in a skin name breaks its text key
    // The copy keeps the blank in "Night Sky" and also gets a blank id, so two checks could
    // complain. The single log line shows that the id is checked first and ends the run.
    CharacterObject both = epic;
    both.PlayfabCatalogID = " ";
    capture.recorder->Clear();
    EXPECT_FALSE(both.Validate());
    EXPECT_EQ(capture.recorder->Entries().size(), 1u);  // a missing id ends the checks
}

}  // namespace
}  // namespace scrivora

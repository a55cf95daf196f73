#pragma once
// The filters of the saved-match browser, the skin shop and the local word-list browser.
// Their screens live above the menus (sketchbook, characters), so each list is filtered
// as plain records the screen fills from its rows: the fields the filters read and
// nothing else. Every filter follows the contract: a neutral parameter returns the list
// unchanged, otherwise the kept records in input order.
#include <cstdint>
#include <string>
#include <vector>

#include "menus/filters/EntityFilter.h"
#include "net/party/MatchEnums.h"

namespace scrivora {

// A saved match of the browser (its entry in the saved-match meta table).
struct SavedMatchListing {
    GameMode Mode = GameMode::Chain;
    bool Favorited = false;
    std::string Wordlist;    // may be blank
    std::int64_t rowId = 0;  // which row of the screen it stands for
};

// A tile of the skin shop. The enumerations number as the catalogue's.
struct SkinListing {
    enum class SkinRarity : std::int32_t { Rare = 0, Epic = 1 };
    enum class Availability : std::int32_t {
        NotAvailable = 0,
        FreeForEveryone = 1,
        Purchasable = 2,
        UnlockedByQuest = 3,
        UnlockedByEvent = 4,
        Hidden = 5
    };
    bool IsOwned = false;
    std::string Name;  // the character's name
    SkinRarity Rarity = SkinRarity::Rare;
    Availability CharAvailability = Availability::NotAvailable;
    bool AvailableForPurchase = false;  // the catalogue's IsAvailableForPurchase, now
    std::int64_t rowId = 0;
};

// A local word list.
struct WordlistListing {
    std::string Name;
    std::string CreatedByNick;
    Language Lang = Language::English;
    std::uint32_t WordCount = 0;
    std::int64_t rowId = 0;
};

class SavedMatchModeFilter final : public EntityFilter<SavedMatchListing> {
public:
    std::vector<GameMode> GameModes;
    std::vector<SavedMatchListing> Filter(std::vector<SavedMatchListing> listings) override;
};

class SavedMatchTaggedFilter final : public EntityFilter<SavedMatchListing> {
public:
    bool Tagged = false;
    std::vector<SavedMatchListing> Filter(std::vector<SavedMatchListing> listings) override;
};

// A match without a word-list name never passes a filter with text.
class SavedMatchWordlistFilter final : public EntityFilter<SavedMatchListing> {
public:
    std::string TitlePart;
    std::vector<SavedMatchListing> Filter(std::vector<SavedMatchListing> listings) override;
};

// Hidden skins always go; then, unless AlsoShowUnavailable, only skins for sale stay
// (and owned ones with KeepOwned).
class SkinUnavailableFilter final : public EntityFilter<SkinListing> {
public:
    bool AlsoShowUnavailable = false;
    bool KeepOwned = false;
    std::vector<SkinListing> Filter(std::vector<SkinListing> listings) override;
};

class SkinShowOwnedFilter final : public EntityFilter<SkinListing> {
public:
    bool AlsoShowOwned = false;
    std::vector<SkinListing> Filter(std::vector<SkinListing> listings) override;
};

// The characters' declared names; a skin's name matches one ignoring case.
class SkinCharacterFilter final : public EntityFilter<SkinListing> {
public:
    std::vector<std::string> Characters;
    std::vector<SkinListing> Filter(std::vector<SkinListing> listings) override;
};

class SkinRarityFilter final : public EntityFilter<SkinListing> {
public:
    std::vector<SkinListing::SkinRarity> Rarities;
    std::vector<SkinListing> Filter(std::vector<SkinListing> listings) override;
};

class WordlistAuthorFilter final : public EntityFilter<WordlistListing> {
public:
    std::string AuthorPart;
    std::vector<WordlistListing> Filter(std::vector<WordlistListing> listings) override;
};

class WordlistLanguageFilter final : public EntityFilter<WordlistListing> {
public:
    std::vector<Language> Languages;
    std::vector<WordlistListing> Filter(std::vector<WordlistListing> listings) override;
};

class WordlistTitleFilter final : public EntityFilter<WordlistListing> {
public:
    std::string TitlePart;
    std::vector<WordlistListing> Filter(std::vector<WordlistListing> listings) override;
};

// Off while MinWords is at most NoApplyWords; else a list needs more than MinWords words.
class WordlistWordCountFilter final : public EntityFilter<WordlistListing> {
public:
    std::uint32_t MinWords = 0;
    std::uint32_t NoApplyWords = 80;
    std::vector<WordlistListing> Filter(std::vector<WordlistListing> listings) override;
};

}  // namespace scrivora

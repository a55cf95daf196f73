// The filters of the saved-match browser, the skin shop and the local word-list browser.
#include "menus/filters/entities/ListingFilters.h"

#include <algorithm>

#include "menus/filters/TextMatch.h"
#include "menus/widgets/MenuText.h"
#include "platform/text/CaseMapping.h"

namespace scrivora {

namespace {

// Each filter takes its list by value, hands it straight back when its parameter is neutral, and
// otherwise moves it through KeepIf with a predicate for the records to keep. Empty lists and
// blank texts are neutral, while the flags and the word count have their own neutral settings.
// SkinUnavailableFilter differs in that it drops hidden skins whatever its flags say. The filters
// only read their parameters and keep nothing between calls, so the output of one can be the input
// of the next for the same record type.
template <typename T, typename Keep>
std::vector<T> KeepIf(std::vector<T> listings, Keep keep) {
    // erase_if removes what its predicate accepts, hence the negation; the survivors keep their
    // relative order.
    std::erase_if(listings, [&](const T& entry) { return !keep(entry); });
    return listings;
}

template <typename T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

std::vector<SavedMatchListing> SavedMatchModeFilter::Filter(std::vector<SavedMatchListing> listings) {
    // Without this exit an empty choice would match no mode and empty the whole list.
    if (GameModes.empty()) return listings;
    return KeepIf(std::move(listings), [&](const SavedMatchListing& m) { return Contains(GameModes, m.Mode); });
}

std::vector<SavedMatchListing> SavedMatchTaggedFilter::Filter(std::vector<SavedMatchListing> listings) {
    if (!Tagged) return listings;
    return KeepIf(std::move(listings), [](const SavedMatchListing& m) { return m.Favorited; });
}

std::vector<SavedMatchListing> SavedMatchWordlistFilter::Filter(std::vector<SavedMatchListing> listings) {
    if (IsBlank(TitlePart)) return listings;
    return KeepIf(std::move(listings), [&](const SavedMatchListing& m) {
        // IsBlank only decides whether to filter; the text itself is matched untrimmed, so "fox "
        // with a trailing blank does not find "Fox".
        return !IsBlank(m.Wordlist) && ContainsIgnoringCase(m.Wordlist, TitlePart);
    });
}

std::vector<SkinListing> SkinUnavailableFilter::Filter(std::vector<SkinListing> listings) {
    // Runs before either flag is looked at, so a hidden skin goes even when it is owned and
    // KeepOwned is set.
    listings = KeepIf(std::move(listings),
                      [](const SkinListing& s) { return s.CharAvailability != SkinListing::Availability::Hidden; });
    if (AlsoShowUnavailable) return listings;
    // A skin that is owned but not for sale stays only with KeepOwned; one that is for sale stays
    // whether owned or not.
    return KeepIf(std::move(listings),
                  [&](const SkinListing& s) { return s.AvailableForPurchase || (KeepOwned && s.IsOwned); });
}

std::vector<SkinListing> SkinShowOwnedFilter::Filter(std::vector<SkinListing> listings) {
    if (AlsoShowOwned) return listings;
    return KeepIf(std::move(listings), [](const SkinListing& s) { return !s.IsOwned; });
}

std::vector<SkinListing> SkinCharacterFilter::Filter(std::vector<SkinListing> listings) {
    if (Characters.empty()) return listings;
    std::vector<std::string> names;
    // The chosen names are lower-cased once here instead of once per listing. Contains then
    // compares whole names, so "ann" does not select "Anna".
    for (const auto& c : Characters) names.push_back(platform::ToLower(c));
    return KeepIf(std::move(listings),
                  [&](const SkinListing& s) { return Contains(names, platform::ToLower(s.Name)); });
}

std::vector<SkinListing> SkinRarityFilter::Filter(std::vector<SkinListing> listings) {
    if (Rarities.empty()) return listings;
    return KeepIf(std::move(listings), [&](const SkinListing& s) { return Contains(Rarities, s.Rarity); });
}

std::vector<WordlistListing> WordlistAuthorFilter::Filter(std::vector<WordlistListing> listings) {
    if (IsBlank(AuthorPart)) return listings;
    return KeepIf(std::move(listings),
                  [&](const WordlistListing& w) { return ContainsIgnoringCase(w.CreatedByNick, AuthorPart); });
}

std::vector<WordlistListing> WordlistLanguageFilter::Filter(std::vector<WordlistListing> listings) {
    if (Languages.empty()) return listings;
    return KeepIf(std::move(listings), [&](const WordlistListing& w) { return Contains(Languages, w.Lang); });
}

std::vector<WordlistListing> WordlistTitleFilter::Filter(std::vector<WordlistListing> listings) {
    if (IsBlank(TitlePart)) return listings;
    return KeepIf(std::move(listings),
                  [&](const WordlistListing& w) { return ContainsIgnoringCase(w.Name, TitlePart); });
}

std::vector<WordlistListing> WordlistWordCountFilter::Filter(std::vector<WordlistListing> listings) {
    // The threshold itself is excluded on both sides. With NoApplyWords at 80, MinWords 80 leaves
    // the filter off and a 10-word list stays; MinWords 81 turns it on, and a list of 81 words
    // goes while one of 82 stays.
    if (MinWords <= NoApplyWords) return listings;
    return KeepIf(std::move(listings), [&](const WordlistListing& w) { return w.WordCount > MinWords; });
}

}  // namespace scrivora

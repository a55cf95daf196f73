// The lobby browser's desktop and phone filter managers, running the browser's filters from their
// controls.
#include "menus/lobbies/LobbyFilterManager.h"

#include <algorithm>
#include <limits>

#include "app/text/Language.h"
#include "core/log/LogHelper.h"
#include "menus/lobbies/LobbyList.h"
#include "menus/widgets/MenuText.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {

namespace {

// Takes its argument by value, so sorting leaves the caller's order alone.
std::vector<Language> Sorted(std::vector<Language> languages) {
    std::sort(languages.begin(), languages.end());
    return languages;
}

// A row without values and a row with an empty list both give nothing; of several values only the
// first counts.
std::optional<std::string> FirstValue(ActivatableLabeledElement& row) {
    const auto values = row.SelectedValues();
    if (!values || values->empty()) return std::nullopt;
    return values->front();
}

template <typename T>
std::vector<T> PopupValues(ActivatableLabeledElement& row) {
    // The cast gives null for a missing element as well as for one of another type, and both yield
    // an empty selection.
    auto* popup = dynamic_cast<ActivatableLabeledElementPopup*>(row.ValueElem.Get());
    return popup ? popup->GetSelectedValuesAs<T>() : std::vector<T>{};
}

}  // namespace

std::vector<Language> AbstractLobbyFilterManager::GetSelectedLanguages() const {
    // An empty selection means no restriction, so the result is never empty as long as
    // kLanguageRows has rows.
    if (!SelectedLobbyLanguages.empty()) return SelectedLobbyLanguages;
    std::vector<Language> all;
    for (const auto& row : kLanguageRows) all.push_back(row.language);
    return all;
}

bool AbstractLobbyFilterManager::LanguagesChanged(std::vector<Language> languages) {
    // Order is ignored but duplicates are not: {A, B} equals {B, A}, while {A, A} differs from
    // {A}. Returning early for an equal selection is what keeps each filter run from starting
    // another refresh.
    if (Sorted(languages) == Sorted(SelectedLobbyLanguages)) return false;
    // Stored before Refresh, so that GetSelectedLanguages already answers with the new selection
    // during the refresh.
    SelectedLobbyLanguages = std::move(languages);
    if (auto* list = LobbyList.Get()) list->Refresh(false);
    return true;
}

// --- desktop ---

void LobbyFilterManager::OnEnabled() {
    // The control is optional; with an empty handle this does nothing.
    if (auto* trust = MinTrustFilter.Get()) trust->Object().SetActive(true);
}

void LobbyFilterManager::ApplyFilters() {
    auto* list = LobbyList.Get();
    // Until a first listing has arrived there is nothing to filter, and the list is left as it is.
    if (!list || !list->RecentLobbyListings) return;
    // The slider is limited to the player's own rank before CreateFilterStack reads its notch.
    if (auto* trust = MinTrustFilter.Get())
        if (auto* slider = trust->Slider.Get()) slider->SetAvailableButtons(OwnRank());
    LobbyListing listings = InSelectedRegion(*list->RecentLobbyListings);
    CreateFilterStack();
    listings = filterStack.Run(std::move(listings));
    // Compares with the full listing, so lobbies dropped by the region count too: with 40 received
    // and 25 in the region, 25 survivors are still logged.
    if (listings.size() != list->RecentLobbyListings->size())
        LogHelper::Debug("After filtering by user preferences, we have " + std::to_string(listings.size()) +
                         " lobbies left");
    // An empty result bypasses sorting and goes straight to the list, which must still replace its
    // old entries. The same path serves when no sorting is set.
    if (!listings.empty() && services_.applySorting) services_.applySorting(std::move(listings));
    else
        list->CreateLobbyEntries(listings);
}

bool LobbyFilterManager::CreateFilterStack() {
    // A changed language selection starts a refresh and returns before Clear, so the filters of
    // the previous run stay in the stack.
    if (auto* languages = LanguageFilter.Get())
        if (LanguagesChanged(languages->GetSelectedValuesAs<Language>())) return false;
    filterStack.Clear();
    std::vector<GameMode> modes;
    if (auto* f = GameModeFilter.Get()) modes = f->GetSelectedValuesAs<GameMode>();
    // Each filter captures its value by copy, because the stack outlives these locals. It is a
    // snapshot: a control changed later takes effect only when the stack is built again.
    filterStack.Add([modes](LobbyListing l) {
        GameModeLobbyFilter f;
        f.SelectedGameModes = modes;
        return f.Filter(std::move(l));
    });
    std::vector<GameSpecialMode> modifiers;
    if (auto* f = ModifierFilter.Get()) modifiers = f->GetSelectedValuesAs<GameSpecialMode>();
    filterStack.Add([modifiers](LobbyListing l) {
        GameModifierLobbyFilter f;
        f.SpecialModes = modifiers;
        return f.Filter(std::move(l));
    });
    const std::string wordlist = WordlistFilter ? WordlistFilter.Get()->Value : std::string();
    filterStack.Add([wordlist](LobbyListing l) {
        WordlistLobbyFilter f;
        f.WordlistSubstring = wordlist;
        return f.Filter(std::move(l));
    });
    std::int32_t maxDrawTime = -1;
    // Blank text and text that is not a number both leave -1, while "90" gives 90.
    if (auto* f = DrawTimeFilter.Get(); f && !IsBlank(f->Value)) maxDrawTime = TryParseInt(f->Value).value_or(-1);
    filterStack.Add([maxDrawTime](LobbyListing l) {
        DrawTimeLobbyFilter f;
        f.MaxDrawTime = maxDrawTime;
        return f.Filter(std::move(l));
    });
    const std::string owner = OwnerFilter ? OwnerFilter.Get()->Value : std::string();
    filterStack.Add([owner](LobbyListing l) {
        HostLobbyFilter f;
        f.HostNameSubstring = owner;
        return f.Filter(std::move(l));
    });
    // Without the control the player count does not limit.
    const std::int32_t maxPlayers = PlayerFilter ? PlayerFilter.Get()->Value : std::numeric_limits<std::int32_t>::max();
    filterStack.Add([maxPlayers](LobbyListing l) {
        PlayerCountLobbyFilter f;
        f.MaxPlayers = maxPlayers;
        return f.Filter(std::move(l));
    });
    const std::string name = LobbyName ? LobbyName.Get()->Value : std::string();
    filterStack.Add([name](LobbyListing l) {
        LobbyNameFilter f;
        f.LobbyName = name;
        return f.Filter(std::move(l));
    });
    // Notch 0 stands for trust rank 1.
    const std::int32_t minTrust = MinTrustFilter ? MinTrustFilter.Get()->Value + 1 : 0;
    // Without the control the minimum is 0, one below the rank of the lowest notch; notch 2 gives
    // 3.
    filterStack.Add([minTrust](LobbyListing l) {
        MinTrustLobbyFilter f;
        f.MinTrust = minTrust;
        return f.Filter(std::move(l));
    });
    return true;
}

// --- phone ---

void LobbyFilterManager_M::OnEnabled() {
    if (auto* trust = MinTrustFilter.Get()) trust->Object().SetActive(true);
}

void LobbyFilterManager_M::ApplyFilters() {
    // Runs ahead of the listing check, so the button is right even before lobbies arrive. It also
    // calls LoadPersistentValue on each row present, before CreateFilterStack reads those rows.
    SetFilterButtonText();
    auto* list = LobbyList.Get();
    if (!list || !list->RecentLobbyListings) return;
    LobbyListing listings = InSelectedRegion(*list->RecentLobbyListings);
    const std::uint8_t own = OwnRank();
    if (auto* dialogue = MinTrustDialogue.Get()) dialogue->SetAvailableUntil(own);
    // Removes lobbies that demand more than the player's own rank, whatever the trust row says.
    // With rank 2, a lobby asking for 2 stays and one asking for 3 goes.
    std::erase_if(listings, [own](const TrackedLobby& l) { return l.MinTrust > own; });
    CreateFilterStack();
    list->CreateLobbyEntries(filterStack.Run(std::move(listings)));
}

bool LobbyFilterManager_M::CreateFilterStack() {
    if (auto* languages = LanguageFilter.Get()) {
        if (languages->Enabled) {
            // An enabled row follows the same path as on the desktop: a new selection starts a
            // refresh and leaves the stack untouched.
            if (LanguagesChanged(PopupValues<Language>(*languages))) return false;
        } else if (!SelectedLobbyLanguages.empty()) {
            // A disabled row means all languages, which is stored as an empty selection. When it
            // is already empty the code goes on to build the stack; otherwise every run would
            // refresh again.
            SelectedLobbyLanguages.clear();
            if (auto* list = LobbyList.Get()) list->Refresh(false);
            return false;
        }
    }
    filterStack.Clear();
    // A row counts only if it exists, is enabled and holds a value. Unlike on the desktop, an
    // inactive row adds no filter at all, so no neutral value is needed for it.
    auto active = [](platform::Handle<ActivatableLabeledElement>& row) -> ActivatableLabeledElement* {
        auto* r = row.Get();
        return r && r->Enabled && r->HasSelectedValues() ? r : nullptr;
    };
    if (auto* row = active(GameModeFilter))
        filterStack.Add([modes = PopupValues<GameMode>(*row)](LobbyListing l) {
            GameModeLobbyFilter f;
            f.SelectedGameModes = modes;
            return f.Filter(std::move(l));
        });
    if (auto* row = active(ModifierFilter))
        filterStack.Add([modes = PopupValues<GameSpecialMode>(*row)](LobbyListing l) {
            GameModifierLobbyFilter f;
            f.SpecialModes = modes;
            return f.Filter(std::move(l));
        });
    if (auto* row = active(WordlistFilter))
        filterStack.Add([text = FirstValue(*row).value_or("")](LobbyListing l) {
            WordlistLobbyFilter f;
            f.WordlistSubstring = text;
            return f.Filter(std::move(l));
        });
    if (auto* row = active(OwnerFilter))
        filterStack.Add([text = FirstValue(*row).value_or("")](LobbyListing l) {
            HostLobbyFilter f;
            f.HostNameSubstring = text;
            return f.Filter(std::move(l));
        });
    // A row value that is not a number is ignored (the row does not filter).
    if (auto* row = active(PlayerFilter))
        if (const auto max = TryParseInt(FirstValue(*row).value_or("")))
            filterStack.Add([max = *max](LobbyListing l) {
                PlayerCountLobbyFilter f;
                f.MaxPlayers = max;
                return f.Filter(std::move(l));
            });
    if (auto* row = active(LobbyName))
        filterStack.Add([text = FirstValue(*row).value_or("")](LobbyListing l) {
            LobbyNameFilter f;
            f.LobbyName = text;
            return f.Filter(std::move(l));
        });
    // The row stores the notch, one below the rank: "2" demands at least rank 3. Text that is not
    // a number adds no filter.
    if (auto* row = active(MinTrustFilter))
        if (const auto notch = TryParseInt(FirstValue(*row).value_or("")))
            filterStack.Add([min = *notch + 1](LobbyListing l) {
                MinTrustLobbyFilter f;
                f.MinTrust = min;
                return f.Filter(std::move(l));
            });
    return true;
}

// Counts the rows with a stored value and shows the number on the button: three give "(3)" and the
// glyph for set filters, none gives an empty text and the other glyph. LoadPersistentValue must
// come before HasSelectedValues in the condition, so that the row is asked after loading.
int LobbyFilterManager_M::SetFilterButtonText() {
    int count = 0;
    for (auto* handle : {&LanguageFilter, &GameModeFilter, &ModifierFilter, &WordlistFilter, &OwnerFilter, &LobbyName,
                         &PlayerFilter, &MinTrustFilter})
        if (auto* row = handle->Get(); row && row->LoadPersistentValue() && row->HasSelectedValues()) ++count;
    if (auto* glyph = Glyph.Get()) glyph->SetSprite(count > 0 ? HasFiltersGlyph : HasNoFiltersGlyph);
    if (auto* text = FilterButtonText.Get()) {
        text->SetText(count > 0 ? "(" + std::to_string(count) + ")" : std::string());
        // Switched off and on again after the text is set, so the label ends up enabled even if it
        // was disabled before.
        text->SetEnabled(false);
        text->SetEnabled(true);
    }
    return count;
}

}  // namespace scrivora

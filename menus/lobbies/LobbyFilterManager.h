#pragma once
// The lobby browser's filter managers: the desktop one over filter controls, the phone
// one over activatable rows. Both run the browser's recent listings through the region
// choice, their stack of lobby filters and then the sorting (desktop) or straight into
// the browser's rows. The language choice decides which lobbies are fetched at all: a
// new set of languages starts a refetch and leaves the stack as it is, so the apply in
// progress runs with the previous filters until the refetched lobbies arrive.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
#include "menus/filters/FilterControls.h"
#include "menus/filters/FilterManager.h"
#include "menus/lobbies/LobbyFilters.h"
#include "menus/selectors/ActivatableLabeledElement.h"
#include "menus/selectors/PopupDialogues.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class LobbyList;

// What the managers reach outside the menus.
struct LobbyFilterServices {
    // Required: the trust filter starts at the player's own rank (TrustManager.OwnRank).
    RequiredHook<std::uint8_t()> ownTrustRank{"LobbyFilterServices", "ownTrustRank"};
    // Optional: only a browser with a server region panel (LobbyRegionSetting) narrows by
    // region; empty: every region's lobbies.
    OptionalHook<LobbyListing(const LobbyListing&)> lobbiesInSelectedRegion;
    // Required: the lobby sorting (LobbySortingManager.ApplySorting) hands the filtered
    // list to the browser's rows itself; the screen builder connects it.
    RequiredHook<void(LobbyListing)> applySorting{"LobbyFilterServices", "applySorting"};
};

class AbstractLobbyFilterManager : public FilterManager {
public:
    explicit AbstractLobbyFilterManager(LobbyFilterServices services) : services_(std::move(services)) {}

    platform::Handle<scrivora::LobbyList> LobbyList;
    FilterStack<TrackedLobby> filterStack;
    std::vector<Language> SelectedLobbyLanguages;

    // SelectedLobbyLanguages, or all twelve languages while it is empty.
    virtual std::vector<Language> GetSelectedLanguages() const;

protected:
    std::uint8_t OwnRank() const { return services_.ownTrustRank ? services_.ownTrustRank() : 1; }
    LobbyListing InSelectedRegion(const LobbyListing& listings) const {
        return services_.lobbiesInSelectedRegion ? services_.lobbiesInSelectedRegion(listings) : listings;
    }
    // True (and a refetch started) when `languages` differ from the selected ones as sets.
    bool LanguagesChanged(std::vector<Language> languages);

    LobbyFilterServices services_;
};

class LobbyFilterManager final : public AbstractLobbyFilterManager {
public:
    using AbstractLobbyFilterManager::AbstractLobbyFilterManager;

    platform::Handle<ToggleFilterControl> LanguageFilter, GameModeFilter, ModifierFilter;
    platform::Handle<TextFilterControl> WordlistFilter, OwnerFilter, LobbyName;
    platform::Handle<NumberFilterControl> PlayerFilter;
    platform::Handle<PartialNumberFilterControl> MinTrustFilter;
    platform::Handle<InputfieldNumberFilterControl> DrawTimeFilter;

    void ApplyFilters() override;
    // False when the stack was left alone because a refetch started.
    bool CreateFilterStack();

protected:
    void OnEnabled() override;
};

class LobbyFilterManager_M final : public AbstractLobbyFilterManager {
public:
    using AbstractLobbyFilterManager::AbstractLobbyFilterManager;

    platform::Handle<platform::Label> FilterButtonText;
    platform::Handle<PU_ChooseItemDialogue> MinTrustDialogue;
    platform::Handle<ActivatableLabeledElement> LanguageFilter, GameModeFilter, ModifierFilter, WordlistFilter,
        OwnerFilter, LobbyName, PlayerFilter, MinTrustFilter;
    platform::Handle<platform::Image> Glyph;
    std::shared_ptr<const platform::Sprite> HasFiltersGlyph, HasNoFiltersGlyph;

    void ApplyFilters() override;
    bool CreateFilterStack();
    // Counts the enabled rows with values and shows "(n)" and the glyph; returns the count.
    int SetFilterButtonText();

protected:
    void OnEnabled() override;
    void OnStarted() override { SetFilterButtonText(); }
};

}  // namespace scrivora

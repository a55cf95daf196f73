#pragma once
// One row of the lobby browser: owner, name, players, mode, word list, draw time, the
// modifier icons, the host's language flag and the minimum trust. Texts from other players
// (the lobby's name, its owner and its word list) are sanitised before they reach the rich
// text. The phone row adds a details window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "lobby/LobbyModels.h"
#include "lobby/trust/TrustIcon.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/forms/rows/SelectableZoRow.h"

namespace scrivora {

class LobbyList;

// What rows show that the menus do not own.
struct LobbyRowServices {
    // Required: a row names its lobby's mode in the player's language (the scene tables'
    // mode names sit above the menus).
    RequiredHook<std::string(GameMode)> modeName{"LobbyRowServices", "modeName"};
    // Required: a row shows the host language's flag (the scene tables' flag pictures);
    // a language without a flag answers null and the row hides its flag.
    RequiredHook<std::shared_ptr<const platform::Sprite>(scrivora::Language)> flagFor{"LobbyRowServices", "flagFor"};
    // The client's UI texts (the draw time's unit, "ShortSeconds"); none: the key itself.
    const TextLookup* uiTexts = nullptr;
};

class LobbyListEntry : public SelectableZoRow {
public:
    explicit LobbyListEntry(LobbyRowServices services) : services_(std::move(services)) {}

    platform::Handle<platform::Label> Owner, PlayerCount, ChosenWordlist, GameModeText, LobbyNameText, DrawTimeText;
    platform::Handle<platform::Image> ModifierPixelArt, ModifierGravity, ModifierInvis, Language;
    platform::Handle<scrivora::TrustIcon> TrustIcon;
    TrackedLobby Data;
    platform::Handle<scrivora::LobbyList> LobbyListContainer;

    virtual void Initialise(scrivora::LobbyList& container, const TrackedLobby& lobby);
    // The host language of a lobby record.
    static scrivora::Language LobbyLanguage(const TrackedLobby& lobby);

protected:
    void OnClick() override;
    void Confirm() override;
    bool ExitCondition() override;

    LobbyRowServices services_;
};

class LobbyListEntry_M final : public LobbyListEntry {
public:
    using LobbyListEntry::LobbyListEntry;

    platform::Handle<platform::SceneObject> DetailsWindow, Det_ModifierPixelArt, Det_ModifierGravity, Det_ModifierInvis;
    platform::Handle<platform::Label> Det_Wordlist, Det_Rounds, Det_Time, Det_Name;
    // Required: whoever makes the phone row connects the menu's button sounds.
    RequiredHook<void()> clickSound{"LobbyListEntry_M", "clickSound"};
    RequiredHook<void()> backSound{"LobbyListEntry_M", "backSound"};

    void Initialise(scrivora::LobbyList& container, const TrackedLobby& lobby) override;
    void OpenDetails();
    void CloseDetails();

protected:
    void OnClick() override;
};

}  // namespace scrivora

#pragma once
// One row of the lobby browser: owner, name, players, mode, word list, draw time, the
// modifier icons, the host's language flag and the minimum trust. Texts from other players
// (the lobby's name, its owner and its word list) are sanitised before they reach the rich
// text. The phone row adds a details window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lobby/LobbyModels.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/forms/rows/SelectableZoRow.h"

namespace scrivora {

class LobbyList;

// What rows show that the menus do not own.
struct LobbyRowServices {
    // The localised mode name (GameModeDictionary). Empty: the mode's enumeration name.
    std::function<std::string(GameMode)> modeName;
    // The host language's flag (LanguageFlagSpriteDictionary). Empty: no picture.
    std::function<std::shared_ptr<const platform::Sprite>(Language)> flagFor;
    // TrustIcon.SetRank. Empty: the icon only shows.
    std::function<void(platform::SceneObject& icon, std::uint8_t rank)> setIconRank;
    // The ShortSeconds text. Empty: "s".
    std::function<std::string()> shortSeconds;
};

class LobbyListEntry : public SelectableZoRow {
public:
    explicit LobbyListEntry(LobbyRowServices services) : services_(std::move(services)) {}

    platform::Handle<platform::Label> Owner, PlayerCount, ChosenWordlist, GameModeText, LobbyNameText, DrawTimeText;
    platform::Handle<platform::Image> ModifierPixelArt, ModifierGravity, ModifierInvis, Language;
    platform::Handle<platform::SceneObject> TrustIcon;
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
    std::function<void()> clickSound, backSound;

    void Initialise(scrivora::LobbyList& container, const TrackedLobby& lobby) override;
    void OpenDetails();
    void CloseDetails();

protected:
    void OnClick() override;
};

}  // namespace scrivora

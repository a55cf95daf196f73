#pragma once
// What the lobby controller shows on its screen: the player list, the ready buttons and
// their shaker, the canvas ready toggle, the word-list area, the modifier label, the
// mode-dependent objects, the settings window and the phone's black cover. The lobby
// screen fills it; headless clients use HeadlessLobbyScreen, which shows nothing.
#include <cstdint>
#include <string>

#include "net/party/GameSpecRecord.h"

namespace scrivora {

struct LobbyWordlistView {
    std::string name;              // the list's name, or the text of "DefaultWordlist"
    bool showArea = true;          // hidden in the ML mode
    bool showViewButton = true;    // no own words
    bool showPlayerWords = false;  // own words
};

class ILobbyManagerScreen {
public:
    virtual ~ILobbyManagerScreen() = default;
    virtual void ShowPlayers(const GameSpec&) {}
    // Ready shown when not ready, unready when ready.
    virtual void ConfigureLocalUserReady(bool /*ready*/) {}
    virtual void SetReadyButtonsInteractable(bool /*interactable*/) {}
    virtual void SetReadyShaking(bool /*shaking*/) {}
    // The canvas ready toggle's "{ready}/{total}".
    virtual void ShowReadyCount(int /*ready*/, int /*total*/) {}
    virtual void ShowWordlist(const LobbyWordlistView&) {}
    virtual void ShowModifier(GameSpecialMode) {}
    virtual void RefreshModeObjects(const GameSpec&) {}
    // The host's match settings window: opened, restored from the host's settings, reloaded.
    virtual void OpenSettingsWindow() {}
    virtual void RestoreHostSettings() {}
    virtual void ReloadSettings(const GameSpec&) {}
    virtual void ShowWordlistChooser() {}
    virtual void ViewWordlist(const std::string& /*wordlistId*/) {}
    virtual void ShowBlackCover() {}
};

// The screen of a client without one.
class HeadlessLobbyScreen final : public ILobbyManagerScreen {};

}  // namespace scrivora

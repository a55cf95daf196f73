#pragma once
// The lobby's widgets that only some game modes use, on the UI kit's conditional hides: the
// lobby view they read (this client's lobby controller, record and settings page) and the
// hides of the match settings window's word source and topic rows.
//
//   LobbyModeHideContext context(party, state, [&] { return manager != nullptr; });
//   kit.lobby = &context;                        // while the lobby flow lives
//   PlaceLobbyModeHides(screen, kit);            // in every lobby scene build
//
// Main thread of the client only.
#include <functional>

#include "lobby/screen/LobbyScreen.h"
#include "lobby/settings/MatchSettingsServices.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "ui/helpers/GameModeConditionalHide.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class LobbyModeHideContext final : public IGameModeHideContext {
public:
    LobbyModeHideContext(LobbyPartyContext& party, MatchSettingsState& state, std::function<bool()> hasLobbyManager)
        : party_(party), state_(state), hasLobbyManager_(std::move(hasLobbyManager)) {}

    bool HasLobbyManager() const override { return hasLobbyManager_ && hasLobbyManager_(); }
    bool HasSyncController() const override { return party_.Sync() != nullptr; }
    const GameSpec* CurrentSpec() const override { return party_.GameSpec().get(); }
    bool IsHost() const override { return party_.LocalUserIsHost(); }
    GameMode SelectedMode() const override { return state_.SelectedMode; }
    bool LobbySettingsOpen() const override { return state_.LobbySettingsOpen; }

private:
    LobbyPartyContext& party_;
    MatchSettingsState& state_;
    std::function<bool()> hasLobbyManager_;
};

// The hides of the lobby scene's mode-dependent widgets; registered at once, as the
// settings window starts hidden. Returns how many it placed.
int PlaceLobbyModeHides(LobbyScreen& screen, UiKitContext& kit);

}  // namespace scrivora

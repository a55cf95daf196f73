#pragma once
// What one client's match settings page reaches outside the lobby networking. The lobby
// screen fills it per lobby scene; the composition root adds the classifier's check and the
// battle royale's availability (required), the other hooks may stay empty (nothing happens,
// or the answer named beside it). Also the page's shared state that other widgets read (the
// mode shown, own words chosen, page open) — one per client, not process-wide.
#include "core/RequiredHook.h"
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/TextLookup.h"
#include "lobby/settings/LobbyMatchSettings.h"
#include "lobby/sync/LobbyRouterPartners.h"
#include "platform/runtime/Event.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

struct MatchSettingsState {
    GameMode SelectedMode = GameMode::Chain;  // the mode last shown on the page
    bool LocalPlayerWords = false;            // own words chosen on the page
    platform::Event<> OnLocalPlayerWordsChanged;
    bool LobbySettingsOpen = false;  // the mode section is enabled
    platform::Event<const GameSpec&> OnNewGameSpec;
};

struct MatchSettingsServices {
    LobbyMatchSettings* settings = nullptr;  // required
    MatchSettingsState* state = nullptr;     // required
    UiSounds* sounds = nullptr;
    UiClip forceUnreadyAllClip;
    ILobbyChat* chat = nullptr;
    // The lobby controller's ready toggle (LobbyManager::TogglePlayerReady).
    std::function<void()> togglePlayerReady;
    // GameModeConditionalHide::Refresh of this client with a mode.
    std::function<void(GameMode)> refreshModeObjects;
    // The player-limit control's floor (LobbyPlayerLimitInfo::SetMin).
    std::function<void(int)> setPlayerLimitMin;
    // The UI language's change (Localisation::OnLanguageChanged); none: texts never change.
    platform::Event<>* languageChanged = nullptr;
    // A UI text; empty: the key itself.
    const TextLookup* uiTexts = nullptr;
    // A smart UI text with named values; empty: the key itself.
    std::function<std::string(const std::string& key, const std::map<std::string, std::string>&)> localiseSmart;
    // The classifier's probe passed on this device (MLClassifierRoot); the battle-royale
    // service can be joined (BattleRoyaleRoot).
    RequiredHook<bool()> mlCapable{"MatchSettingsServices", "mlCapable"};
    RequiredHook<bool()> battleRoyaleAvailable{"MatchSettingsServices", "battleRoyaleAvailable"};
    // Optional: a streaming chat exists only once the player links one; empty: none.
    OptionalHook<bool()> streamingConnected;
    OptionalHook<void()> disconnectStreaming;
    // A low-priority prompt with OK and cancel; returns its close action. Empty: no prompt.
    std::function<std::function<void()>(const std::string& text, std::function<void()> ok)> showPrompt;

    std::string Text(const std::string& key) const { return UiTextOf(uiTexts, key); }
    bool MlCapable() const { return mlCapable && mlCapable(); }
    bool BattleRoyaleAvailable() const { return battleRoyaleAvailable && battleRoyaleAvailable(); }
    bool StreamingConnected() const { return streamingConnected && streamingConnected(); }
    void Click() const {
        if (sounds) sounds->ButtonClick();
    }
    void Back() const {
        if (sounds) sounds->ButtonBack();
    }
};

}  // namespace scrivora

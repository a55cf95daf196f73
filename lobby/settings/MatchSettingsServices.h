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
#include "platform/runtime/Callback.h"
#include "lobby/settings/LobbyMatchSettings.h"
#include "lobby/sync/LobbyRouterPartners.h"
#include "net/party/WordListSelection.h"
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
    // The client's word-list choice (its match context's); none: the base, which names no list.
    WordListSelection* words = nullptr;
    // Required: the lobby controller's ready toggle (LobbyManager::TogglePlayerReady).
    RequiredHook<void()> togglePlayerReady{"MatchSettingsServices", "togglePlayerReady"};
    // Required: GameModeConditionalHide::Refresh of this client with a mode.
    RequiredHook<void(GameMode)> refreshModeObjects{"MatchSettingsServices", "refreshModeObjects"};
    // Required: the player-limit control's floor, the shown mode's minimum (the lobby
    // screen's LobbyPlayerLimit::SetMin).
    RequiredHook<void(int)> setPlayerLimitMin{"MatchSettingsServices", "setPlayerLimitMin"};
    // The UI language's change (Localisation::OnLanguageChanged); none: texts never change.
    platform::Event<>* languageChanged = nullptr;
    // A UI text; empty: the key itself.
    const TextLookup* uiTexts = nullptr;
    // Required: a smart UI text with named values (the estimate, the time picker's seconds).
    RequiredHook<std::string(const std::string& key, const std::map<std::string, std::string>&)> localiseSmart{
        "MatchSettingsServices", "localiseSmart"};
    // The classifier's probe passed on this device (MLClassifierRoot); the battle-royale
    // service can be joined (BattleRoyaleRoot).
    RequiredHook<bool()> mlCapable{"MatchSettingsServices", "mlCapable"};
    RequiredHook<bool()> battleRoyaleAvailable{"MatchSettingsServices", "battleRoyaleAvailable"};
    // Optional: a streaming chat exists only once the player links one; empty: none.
    OptionalHook<bool()> streamingConnected;
    OptionalHook<void()> disconnectStreaming;
    // Required: a low-priority prompt with OK and cancel (the ML mode's question to a
    // streamer); returns its close action.
    RequiredHook<Callback<void()>(const std::string& text, Callback<void()> ok)> showPrompt{"MatchSettingsServices",
                                                                                            "showPrompt"};

    std::string Text(const std::string& key) const { return UiTextOf(uiTexts, key); }
    bool MlCapable() const { return mlCapable && mlCapable(); }
    bool BattleRoyaleAvailable() const { return battleRoyaleAvailable && battleRoyaleAvailable(); }
    bool StreamingConnected() const { return streamingConnected && streamingConnected(); }
    WordListSelection& Words() const { return words != nullptr ? *words : noWords_; }
    void Click() const {
        if (sounds) sounds->ButtonClick();
    }
    void Back() const {
        if (sounds) sounds->ButtonBack();
    }

private:
    mutable WordListSelection noWords_;
};

}  // namespace scrivora

#pragma once
// What the match framework keeps "once" for one client: its chain store, its accolade
// definitions and candidates, its word loader, its replacement names, its safety settings,
// its per-match trackers, its chat log and chat panels, its player lists, and its client's match state (start
// message, running controller) and preference store, which the client context owns. The composition root makes one
// per client over the client context and hands it to what it builds, so several clients in one process (tests,
// bots, a second window) never share a match's state; nothing looks it up on the thread:
//
//   MatchContext match(client.Match(), client.Preferences(), client.Shortcuts());  // per client
//   match.LoadAssets(assetsFolder);                            // definitions, word lists, names
//   RegisterChainMatchScene(runtime, match, config);           // its match objects get it handed in
//
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <typeindex>

#include "core/KeyboardShortcuts.h"
#include "match/accolades/AccoladeDictionary.h"
#include "match/accolades/AccoladeTracker.h"
#include "match/accolades/parsing/MLAccoladeParser.h"
#include "match/accolades/parsing/SyncAccoladeParser.h"
#include "match/chain/GameChainLookup.h"
#include "match/chat/ChatManager.h"
#include "match/chatui/ChatPanels.h"
#include "match/moderation/ModerationStore.h"
#include "match/pause/GamePause.h"
#include "match/playerlist/PlayerListRegistry.h"
#include "match/round/RoundSession.h"
#include "match/safety/NameHasher.h"
#include "match/safety/SafetySettings.h"
#include "match/trackers/MatchTrackers.h"
#include "match/widgets/MatchWidgets.h"
#include "match/words/WordLoader.h"
#include "net/sync/ClientMatchState.h"
#include "platform/runtime/KeyValueStore.h"
#include "match/words/WordLoaderSelection.h"

namespace scrivora {

class MatchContext {
public:
    // Over the client's match state, preference store (ClientContext::Match, Preferences),
    // where the safety settings and the moderation panel's placement are kept, and keyboard
    // shortcuts (ClientContext::Shortcuts).
    MatchContext(ClientMatchState& client, platform::KeyValueStore& preferences, KeyboardShortcuts& shortcuts);
    // With a match state and drawing store of its own, over `preferences` (tests, benchmarks).
    explicit MatchContext(platform::KeyValueStore& preferences);
    // Also with a preference store of its own, in memory (tests, benchmarks).
    MatchContext();
    ~MatchContext();
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;

    // The client's start message and running match controller.
    ClientMatchState& ClientMatch() { return *client_; }
    GameChainLookup& Chains() { return chains_; }
    AccoladeDictionary& Accolades() { return accolades_; }
    AccoladeTracker& AccoladeCandidates() { return tracker_; }
    WordLoader& Words() { return words_; }
    // The word loader as the lobby and the match settings reach it (below the framework).
    WordListSelection& WordSelection() { return wordSelection_; }
    NameHasher& Names() { return names_; }
    SafetySettings& Safety() { return safety_; }
    AnnouncedDisconnectTracker& AnnouncedDisconnects() { return announced_; }
    GameRoundTimeTracker& RoundTimes() { return roundTimes_; }
    FocusLossCounter& FocusLosses() { return focusLosses_; }
    // The round framework's per-client values and hooks.
    RoundSession& Round() { return round_; }
    // The match pause: its reasons, the time scale and the block screens.
    GamePause& Pause() { return pause_; }
    // The chat log of the lobby, the match and the ending.
    ChatManager& Chat() { return chat_; }
    // The chat panels' services and the active panel.
    ChatPanels& Panels() { return panels_; }
    // The in-match player lists up in this client's scenes and the services they are built with.
    PlayerListRegistry& PlayerLists() { return playerLists_; }
    // Content moderation: the accepted texts and drawings, the manager, the classifier hook.
    ModerationStore& Moderation() { return moderation_; }
    // The client's keyboard shortcuts, for the match objects that listen or show a key;
    // the named null for a match context of a test or benchmark.
    KeyboardShortcuts& Shortcuts() const { return *shortcuts_; }
    // The small widgets the client publishes (its round counter).
    MatchWidgets& Widgets() { return widgets_; }
    // The accolade parsers' records of the Sync and ML modes (the match data reset empties them).
    SyncAccoladeParser& SyncAccolades() { return syncAccolades_; }
    MLAccoladeParser& MLAccolades() { return mlAccolades_; }
    // A store of a layer above the framework (a mode's accolade parser), one per client:
    // made on first use, and emptied by the match data reset through its ResetData.
    template <class TStore>
    TStore& ModeStore() {
        auto found = modeStores_.find(typeid(TStore));
        if (found == modeStores_.end()) {
            auto store = std::make_shared<TStore>();
            round_.AddResetHook(std::string(TStore::kStoreName), [raw = store.get()] { raw->ResetData(); });
            found = modeStores_.emplace(typeid(TStore), std::move(store)).first;
        }
        return *std::static_pointer_cast<TStore>(found->second);
    }

    // The shipped data under the assets folder: the accolade definitions, the built-in
    // word lists and the replacement names. Failures are logged; false when any failed.
    bool LoadAssets(const std::filesystem::path& assetsFolder);
    // Empties the trackers (the match data reset).
    void ResetTrackers();

private:
    // Over a preference store it keeps.
    explicit MatchContext(std::unique_ptr<platform::KeyValueStore> preferences);
    // The hooks between its own parts.
    void Wire();

    std::unique_ptr<platform::KeyValueStore> ownPreferences_;
    std::unique_ptr<DrawingContainerLookup> ownDrawings_;
    std::unique_ptr<ClientMatchState> ownClient_;
    ClientMatchState* client_;
    GameChainLookup chains_;
    AccoladeDictionary accolades_;
    AccoladeTracker tracker_{accolades_};
    WordLoader words_;
    WordLoaderSelection wordSelection_{words_};
    NameHasher names_;
    SafetySettings safety_;  // over the client's preference store
    AnnouncedDisconnectTracker announced_;
    GameRoundTimeTracker roundTimes_;
    FocusLossCounter focusLosses_;
    RoundSession round_;
    ChatManager chat_{round_};
    ChatPanels panels_;
    PlayerListRegistry playerLists_;
    ModerationStore moderation_;
    MatchWidgets widgets_;
    GamePause pause_;
    SyncAccoladeParser syncAccolades_;
    MLAccoladeParser mlAccolades_;
    std::map<std::type_index, std::shared_ptr<void>> modeStores_;
    NoKeyboardShortcuts noShortcuts_;
    KeyboardShortcuts* shortcuts_ = &noShortcuts_;
};

}  // namespace scrivora

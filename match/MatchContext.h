#pragma once
// What the match framework keeps "once" for one client: its chain store, its accolade
// definitions and candidates, its word loader, its replacement names, its safety settings,
// its per-match trackers and its chat log. The composition root makes one per client beside the client context and
// hands it to what it builds, so several clients in one process (tests, bots, a second window) never share a match's
// state; nothing looks it up on the thread:
//
//   MatchContext match;                                  // per client
//   match.LoadAssets(assetsFolder);                      // definitions, word lists, names
//   match.InstallClientHooks();                          // with the client bound, once
//   RegisterChainMatchScene(runtime, match, config);     // its match objects get it handed in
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
#include "match/moderation/ModerationStore.h"
#include "match/pause/GamePause.h"
#include "match/round/RoundSession.h"
#include "match/safety/NameHasher.h"
#include "match/safety/SafetySettings.h"
#include "match/trackers/MatchTrackers.h"
#include "match/widgets/MatchWidgets.h"
#include "match/words/WordLoader.h"

namespace scrivora {

class MatchContext {
public:
    MatchContext();
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;

    GameChainLookup& Chains() { return chains_; }
    AccoladeDictionary& Accolades() { return accolades_; }
    AccoladeTracker& AccoladeCandidates() { return tracker_; }
    WordLoader& Words() { return words_; }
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
    // Content moderation: the accepted texts and drawings, the manager, the classifier hook.
    ModerationStore& Moderation() { return moderation_; }
    // The client's keyboard shortcuts, for the match objects that listen or show a key;
    // the named null until the root hands the client's in (UseShortcuts).
    KeyboardShortcuts& Shortcuts() const { return *shortcuts_; }
    void UseShortcuts(KeyboardShortcuts& shortcuts) { shortcuts_ = &shortcuts; }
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
    // Installs, for the client bound on this thread, what lower layers reach through
    // hooks: the word loader behind WordListSelection and the replacement names behind
    // HashedNames. This context must outlive the client's use of them.
    void InstallClientHooks();
    // Empties the trackers (the match data reset).
    void ResetTrackers();

private:
    GameChainLookup chains_;
    AccoladeDictionary accolades_;
    AccoladeTracker tracker_{accolades_};
    WordLoader words_;
    NameHasher names_;
    SafetySettings safety_;
    AnnouncedDisconnectTracker announced_;
    GameRoundTimeTracker roundTimes_;
    FocusLossCounter focusLosses_;
    RoundSession round_;
    ChatManager chat_{round_};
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

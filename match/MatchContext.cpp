// Builds one client's match framework state, loads its assets and resets its trackers between
// matches.
#include "match/MatchContext.h"

#include "drawing/DrawingContainerLookup.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {

// Assembles a client's match parts, either over state it owns or over state handed in, and
// connects them with hooks. Each construction path ends in Wire, so the parts are linked before
// use. The owned drawing store is built before the match state that refers to it.
MatchContext::MatchContext(platform::KeyValueStore& preferences)
    : ownDrawings_(std::make_unique<DrawingContainerLookup>()),
      ownClient_(std::make_unique<ClientMatchState>(*ownDrawings_)),
      client_(ownClient_.get()),
      safety_(preferences),
      moderation_(preferences) {
    Wire();
}

MatchContext::MatchContext() : MatchContext(std::make_unique<platform::MemoryKeyValueStore>()) {}

MatchContext::MatchContext(std::unique_ptr<platform::KeyValueStore> preferences) : MatchContext(*preferences) {
    // Moving the pointer leaves the store at its address, so the references taken during
    // delegation stay good.
    ownPreferences_ = std::move(preferences);
}

MatchContext::MatchContext(ClientMatchState& client, platform::KeyValueStore& preferences, KeyboardShortcuts& shortcuts)
    : client_(&client), safety_(preferences), moderation_(preferences), shortcuts_(&shortcuts) {
    Wire();
}

// Defined here because destroying the owned drawing store needs its complete type.
MatchContext::~MatchContext() = default;

void MatchContext::Wire() {
    chat_.Hooks().hideIncomingChat = [this] { return safety_.HideIncomingChat.Value(); };
    round_.hooks.clearChatLog = [this] { chat_.ClearLog(); };
    // The round's hook is looked up when the prompt closes, so it may be set after this wiring.
    pause_.Hooks().closeReconnectPrompt = [this] { round_.hooks.closeReconnectPrompt(); };
    round_.AddResetHook("SyncAccoladeParser", [this] { syncAccolades_.ResetData(); });
    round_.AddResetHook("MLAccoladeParser", [this] { mlAccolades_.ResetData(); });
}

bool MatchContext::LoadAssets(const std::filesystem::path& assetsFolder) {
    // Each result is kept in a variable, so a failed load does not skip the later ones.
    const bool accolades = accolades_.LoadDefinitionsFile(AccoladeDictionary::DefinitionsPath(assetsFolder));
    words_.LoadDefaultWordlistsFrom(assetsFolder);
    const bool names = names_.LoadNamesFrom(assetsFolder);
    return accolades && names && words_.DefaultWordlist(Language::English) != nullptr;
}

void MatchContext::ResetTrackers() {
    announced_.Reset();
    roundTimes_.ResetData();
    focusLosses_.ResetCount();
}

}  // namespace scrivora

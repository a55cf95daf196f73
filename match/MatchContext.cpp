// Builds one client's match framework state, loads its assets and resets its trackers between
// matches.
#include "match/MatchContext.h"

#include "drawing/DrawingContainerLookup.h"

namespace scrivora {

MatchContext::MatchContext()
    : ownDrawings_(std::make_unique<DrawingContainerLookup>()),
      ownClient_(std::make_unique<ClientMatchState>(*ownDrawings_)),
      client_(ownClient_.get()) {
    Wire();
}

MatchContext::MatchContext(ClientMatchState& client) : client_(&client) { Wire(); }

MatchContext::~MatchContext() = default;

void MatchContext::Wire() {
    chat_.Hooks().hideIncomingChat = [this] { return safety_.HideIncomingChat.Value(); };
    round_.hooks.clearChatLog = [this] { chat_.ClearLog(); };
    pause_.Hooks().closeReconnectPrompt = [this] { round_.hooks.closeReconnectPrompt(); };
    round_.AddResetHook("SyncAccoladeParser", [this] { syncAccolades_.ResetData(); });
    round_.AddResetHook("MLAccoladeParser", [this] { mlAccolades_.ResetData(); });
}

bool MatchContext::LoadAssets(const std::filesystem::path& assetsFolder) {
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

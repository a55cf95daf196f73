// Connects the round hooks that ask about streaming, the character catalogue and the test client.
#include "client/MatchRoundSeams.h"

#include <string>

#include "app/startup/ClientStartup.h"
#include "catalogue/CharacterDictionary.h"
#include "match/MatchContext.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/StreamingBridge.h"

namespace scrivora {

MatchRoundSeams::MatchRoundSeams(MatchContext& match, const CharacterDictionary* characters, ClientStartup& startup,
                                 StreamingBridge& streaming)
    : match_(match) {
    MatchRoundHooks& round = match.Round().hooks;
    // This hook and hostIsStreaming give the same answer from the same hub. They are separate
    // because the round asks them as separate questions, so a change to one may need the other.
    round.streamingConnected = [&streaming] { return streaming.AnyConnected(); };
    round.disconnectStreaming = [&streaming] { streaming.Disconnect(); };
    round.hostIsStreaming = [&streaming] { return streaming.AnyConnected(); };
    // Two cases end in "Default": no dictionary at all, and an id for which SafeRetrieve gives
    // null. The pointer is captured by value and used at each call.
    round.characterName = [characters](const std::string& avatarId) -> std::string {
        const CharacterObject* character = characters != nullptr ? characters->SafeRetrieve(avatarId) : nullptr;
        return character != nullptr ? character->CombinedName() : std::string("Default");
    };
    // Reads the startup state when asked, not when connected.
    round.isTestClient = [&startup] { return startup.State().IsTestClient; };
}

// Clears each hook the constructor set, through `match_`, which must therefore still exist.
MatchRoundSeams::~MatchRoundSeams() {
    MatchRoundHooks& round = match_.Round().hooks;
    round.streamingConnected = nullptr;
    round.disconnectStreaming = nullptr;
    round.hostIsStreaming = nullptr;
    round.characterName = nullptr;
    round.isTestClient = nullptr;
}

}  // namespace scrivora

#pragma once
// The options of one attempt to get into a lobby or match: as host or client, whether the
// lobby scene loads by itself once the client may enter, what runs then, and whether the
// attempt was cancelled. Shared between the connection handler and whoever started the
// attempt, so a cancel is seen by both. Main thread only.
#include <memory>
#include <string>

#include "platform/runtime/Callback.h"

namespace scrivora {

class PartyJoinContext {
public:
    bool JoinPartyAsHost = false;
    bool AutoLoadLobby = false;
    // Runs once the client may enter (the reconnection's match set-up, for instance).
    Callback<void()> JoinedCallback;
    bool IsCancelled = false;

    void Cancel() { IsCancelled = true; }

    static std::shared_ptr<PartyJoinContext> JoinLobbyAsHost() { return Make(true, true); }
    static std::shared_ptr<PartyJoinContext> JoinLobbyAsClient() { return Make(false, true); }
    // Joins as client and loads nothing; the caller adds its own joined callback.
    static std::shared_ptr<PartyJoinContext> DontJoinAnything() { return Make(false, false); }

    // "JoinPartyAsHost: True, AutoLoadLobby: True, JoinedCallback available: False, IsCancelled: False"
    std::string ToString() const;

private:
    static std::shared_ptr<PartyJoinContext> Make(bool host, bool autoLoad) {
        auto context = std::make_shared<PartyJoinContext>();
        context->JoinPartyAsHost = host;
        context->AutoLoadLobby = autoLoad;
        return context;
    }
};

// Where one of the two host requests of a joining client stands.
enum class FetchState { RetriesLeft = 0, Received = 1, Timeout = 2 };

}  // namespace scrivora

#pragma once
// What one client keeps for its matches: its drawing store, the start message the lobby
// leaves for the next match scene, and the controller of the running match. The game's
// code reaches them as MatchSyncController::Instance(), ::StartMessageToLoadOnStart() and
// the controller's Drawings(); the client context owns one state and binds it on the
// client's thread, so two clients never see each other's match.
// Main thread only.
#include <memory>

#include "net/sync/CommonMessages.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora {

class DrawingContainerLookup;
class MatchSyncController;

struct ClientMatchState {
    using Scope = platform::ThreadBound<ClientMatchState>::Scope;

    explicit ClientMatchState(DrawingContainerLookup& drawingStore) : drawings(drawingStore) {}
    ClientMatchState(const ClientMatchState&) = delete;
    ClientMatchState& operator=(const ClientMatchState&) = delete;

    // The state bound on this thread, or nullptr.
    static ClientMatchState* Current() { return platform::ThreadBound<ClientMatchState>::Current(); }

    DrawingContainerLookup& drawings;
    // Stored by the lobby before the match scene loads; the next controller takes its Spec.
    std::shared_ptr<CommonMessages::StartMatchMsg> startMessageToLoadOnStart;
    // The controller of the running match; it keeps pointing at a destroyed controller
    // until the next match's controller replaces it, and is cleared when it is freed.
    MatchSyncController* running = nullptr;
};

}  // namespace scrivora

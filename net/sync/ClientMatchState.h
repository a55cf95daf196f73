#pragma once
// What one client keeps for its matches: its drawing store, the start message the lobby
// leaves for the next match scene, and the controller of the running match. The client
// context owns one state and hands it to what needs it (the match context, the lobby's
// hooks, the roots), so two clients never see each other's match. Main thread only.
#include <memory>

#include "net/sync/CommonMessages.h"

namespace scrivora {

class DrawingContainerLookup;
class MatchSyncController;

struct ClientMatchState {
    explicit ClientMatchState(DrawingContainerLookup& drawingStore) : drawings(drawingStore) {}
    ClientMatchState(const ClientMatchState&) = delete;
    ClientMatchState& operator=(const ClientMatchState&) = delete;

    DrawingContainerLookup& drawings;
    // Stored by the lobby before the match scene loads; the next controller takes its Spec.
    std::shared_ptr<CommonMessages::StartMatchMsg> startMessageToLoadOnStart;
    // The controller of the running match; it keeps pointing at a destroyed controller
    // until the next match's controller replaces it, and is cleared when it is freed.
    MatchSyncController* running = nullptr;
};

}  // namespace scrivora

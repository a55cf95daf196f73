#pragma once
// The match router's scene partner every mode shares: SetPause goes to the client's pause
// (with this peer's host and connection flags), and the ways back to the lobby to the
// leave helper. Confetti stays with the modes' scenes (they derive from this). Main
// thread only.
#include "net/sync/MatchRouterPartners.h"

namespace scrivora {

class RoundManager;

class MatchScenePartner : public IMatchScene {
public:
    explicit MatchScenePartner(RoundManager& roundManager) : roundManager_(roundManager) {}

    void SetPauseLocally(const PauseChange& change) override;
    void ReturnLobby() override;
    void ReturnLobbyByHost() override;

private:
    RoundManager& roundManager_;
};

}  // namespace scrivora

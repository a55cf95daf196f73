#pragma once
// The match router's scene partner every mode shares: SetPause goes to the client's pause
// (with this peer's host and connection flags), and the ways back to the lobby to the
// leave helper. Confetti goes to whatever the match scene's ending installed (nothing
// until then). Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "net/sync/MatchRouterPartners.h"

namespace scrivora {

class RoundManager;

class MatchScenePartner : public IMatchScene {
public:
    explicit MatchScenePartner(RoundManager& roundManager) : roundManager_(roundManager) {}

    // The ending's confetti: another player's tap with the sender's id, and the host's bombs.
    // Optional: only the ending screen takes confetti; none outside it.
    OptionalHook<void(const SerializableV2& viewPosition, const std::string& senderId)> onConfetti;
    // Optional: only the ending screen takes confetti; none outside it.
    OptionalHook<void(const WireOrderedMap<Platform, std::int32_t>& bursts)> onConfettiBomb;

    void SpawnConfettiFrom(const SerializableV2& viewPosition, const SkiffPresence& from) override {
        if (onConfetti) onConfetti(viewPosition, from.PlayfabUserId);
    }
    void SpawnConfetti(const SerializableV2& viewPosition) override {
        if (onConfetti) onConfetti(viewPosition, std::string());
    }
    void SpawnConfettiBomb(const WireOrderedMap<Platform, std::int32_t>& bursts) override {
        if (onConfettiBomb) onConfettiBomb(bursts);
    }
    void SetPauseLocally(const PauseChange& change) override;
    void ReturnLobby() override;
    void ReturnLobbyByHost() override;

private:
    RoundManager& roundManager_;
};

}  // namespace scrivora

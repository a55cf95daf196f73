#pragma once
// The round manager of a mode with its own player class: what Chain, Sync and ML share
// above the generic one. TPlayer is the mode's player component (it holds `Screens` and
// `PlayerHooks`), TScreens and TPlayerHooks what the match scene hands the local one. The
// typed lookups cast the spawned players, so a caller must see TPlayer's definition.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "match/round/RoundManagerOf.h"

namespace scrivora {

template <class TState, class TSync, class TPlayer, class TScreens, class TPlayerHooks>
class ModeRoundManager : public RoundManagerOf<TState, TSync> {
    using Base = RoundManagerOf<TState, TSync>;

public:
    using Base::Base;

    // The local player's screens and services, handed to it when the players are spawned
    // (the match scene sets them; null screens are skipped).
    TScreens LocalScreens;
    TPlayerHooks LocalPlayerHooks;

    // Every mode's phases start with the wait for the players' connections.
    bool WaitingForConnect() const override {
        return this->SyncedState->RoundPhase == decltype(TState::RoundPhase)::WaitForConnect;
    }

    // One line "playerIdx {0}: {1}" per submission entry (modes whose state keeps
    // PlayerSubmittedByIdx).
    std::string SubmissionStateAsString() const {
        std::string text;
        for (const auto& [idx, submitted] : this->SyncedState->PlayerSubmittedByIdx) {
            if (!text.empty()) text += "\n";
            text += "playerIdx " + std::to_string(idx) + ": " + (submitted ? "True" : "False");
        }
        return text;
    }

    // Hands LocalScreens and LocalPlayerHooks to the local player, when it exists.
    void EquipLocalPlayer() {
        if (TPlayer* local = PlayerIdToPlayer(this->SyncController->Match().LocalPlayerId())) {
            local->Screens = LocalScreens;
            local->PlayerHooks = LocalPlayerHooks;
        }
    }

    // ---- the spawned players as the mode's class (null or left out when not one)
    TPlayer* PlayerIdToPlayer(const std::string& id) const { return this->template SpawnedPlayerAs<TPlayer>(id); }
    TPlayer* PlayerIndexToPlayer(std::uint8_t idx) const { return this->template SpawnedPlayerAs<TPlayer>(idx); }
    std::vector<TPlayer*> StartingPlayersTyped() const {
        return Base::template PlayersAs<TPlayer>(this->StartingPlayers());
    }
    std::vector<TPlayer*> RegisteredAndNotBootedPlayersTyped() const {
        return Base::template PlayersAs<TPlayer>(this->RegisteredAndNotBootedPlayers());
    }
};

}  // namespace scrivora

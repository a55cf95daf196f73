#pragma once
// The host's side of waiting for dropped players: the match pauses (reason Reconnect)
// while the mode state's ReconnectingIDs is not empty, the host's prompt lists them, a
// returning player ends its wait (the first of several is welcomed back), and the host may
// give up (its cancel button or the prompt's timer), booting every awaited player.
//
// Giving up in the round end or match end goes through every awaited player, empties the
// waiting set and lifts the pause even when too few players are left (the mode ends the
// match at its next round check); in the other phases it stops at the first removal that
// leaves too few players, whose NotEnoughPlayers sends everyone back to the lobby. One per
// round manager. Main thread only.
namespace scrivora {

class ModeState;
class RoundManager;
class ZoPlayer;

class RCController {
public:
    explicit RCController(RoundManager& roundManager) : roundManager_(roundManager) {}

    // The state names a new awaited player: pause everybody, show the host's prompt.
    void StartWaitingForRemotePlayerLocallyOnHost(const ModeState& state);
    // A reintegrated player (or none) ends its wait.
    void OnEndWaitForReconnectOnHost(ZoPlayer* newPlayer);
    // After a change of the waiting set: resume when nobody is awaited, else stay paused.
    void TryEndPause(const ModeState& state);
    // The host stops waiting (the prompt's cancel button or its timer; the composition
    // root connects ReconnectionUI.OnWaitCancelledByHost here).
    void CancelWaitingForReconnectsOnHost();

private:
    RoundManager& roundManager_;
};

}  // namespace scrivora

#pragma once
// The match pause of one client: a set of reasons (the host's User pause, the Reconnect
// wait), the match being paused while the set is not empty. Applying a change sets the
// runtime's time scale (0 paused, 1 running), so phase timers, cutoffs and game-time waits
// stand still while unscaled work goes on; it shows or hides the block screens, pauses the
// music and raises OnPauseStateChanged when the applied state changes. The sends to
// everybody are host-only sends of the match's controller: on a client they send nothing.
// The client's MatchContext holds one; the router's scene partner applies SetPause with
// it. Main thread only.
#include <functional>
#include <set>

#include "core/RequiredHook.h"
#include "net/sync/SyncEnums.h"
#include "platform/runtime/Event.h"

namespace scrivora {

namespace platform {
class Runtime;
}
class MatchSyncController;
class RoundManager;

// The sounds, music and prompt the pause reaches, each required: the music pauses with the
// match and a returning peer's prompt closes.
struct GamePauseHooks {
    RequiredHook<void()> playButtonClick{"GamePauseHooks", "playButtonClick"};  // pause button
    RequiredHook<void()> playBack{"GamePauseHooks", "playBack"};                // play button
    RequiredHook<void()> pauseAllBgm{"GamePauseHooks", "pauseAllBgm"};
    RequiredHook<void()> unpauseAllBgm{"GamePauseHooks", "unpauseAllBgm"};
    // ReconnectionUI.StopTimerAndCloseWaitPrompt.
    RequiredHook<void()> closeReconnectPrompt{"GamePauseHooks", "closeReconnectPrompt"};
};

class GamePause {
public:
    // Paused while the time scale is at most this.
    static constexpr double kPausedTimeScale = 0.2;

    GamePauseHooks& Hooks() { return hooks_; }
    // The runtime whose time scale the pause sets (the client's); none: only the reasons.
    void AttachRuntime(platform::Runtime* runtime) { runtime_ = runtime; }

    // The attached runtime's time scale is at most 0.2.
    bool Paused() const;
    bool IsPausedDueTo(PauseReason reason) const { return pauseReasons_.contains(reason); }
    const std::set<PauseReason>& PauseReasons() const { return pauseReasons_; }

    // Applies one change on this peer (the SetPause handler). The connection and host
    // flags decide which block screen shows.
    void SetPauseLocally(bool paused, bool setVisuals, PauseReason reason, bool isHost, bool isConnected);

    // Host sends (nothing on a client). The state goes out at once after a pause, and is
    // marked for broadcast after a resume.
    void PauseForEveryone(MatchSyncController& controller, RoundManager* roundManager);
    void ResumeForEveryone(MatchSyncController& controller, RoundManager* roundManager);
    void ResumeForEveryoneAfterReconnect(MatchSyncController& controller, RoundManager* roundManager);
    void PauseNoVisualsForEveryone(MatchSyncController& controller, RoundManager* roundManager);

    // Leaving the match: no reason, time scale 1, not paused; raises nothing.
    void HandleLeavingGame();

    // What the block screens show.
    bool BlockScreenHostShown() const { return blockScreenHost_; }
    bool BlockScreenClientShown() const { return blockScreenClient_; }
    bool PausedLocally() const { return pausedLocally_; }

    platform::Event<bool> OnPauseStateChanged;

private:
    void SetTimeScale(double scale);

    GamePauseHooks hooks_;
    platform::Runtime* runtime_ = nullptr;
    std::set<PauseReason> pauseReasons_;
    bool pausedLocally_ = false;
    bool blockScreenHost_ = false;
    bool blockScreenClient_ = false;
};

}  // namespace scrivora

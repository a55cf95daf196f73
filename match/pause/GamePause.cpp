// The match pause: a set of reasons, the time scale while paused, and the host's pause for
// everyone.
#include "match/pause/GamePause.h"

#include "core/log/LogHelper.h"
#include "match/round/RoundManager.h"
#include "net/sync/MatchSyncController.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// Without a runtime the last applied flag answers. With one, only the time scale counts: a scale
// of 0.2 reads as paused even when no reason is held.
bool GamePause::Paused() const {
    if (runtime_ == nullptr) return pausedLocally_;
    return runtime_->TimeScale() <= kPausedTimeScale;
}

void GamePause::SetTimeScale(double scale) {
    if (runtime_ != nullptr) runtime_->SetTimeScale(scale);
}

// With User and Reconnect both held, resuming User leaves Reconnect in the set, so the match stays
// paused and no event is raised. Adding a held reason again changes nothing, and one resume
// removes it.
void GamePause::SetPauseLocally(bool paused, bool setVisuals, PauseReason reason, bool isHost, bool isConnected) {
    if (paused) {
        pauseReasons_.insert(reason);
    } else {
        pauseReasons_.erase(reason);
    }
    const bool nowPaused = !pauseReasons_.empty();
    // Must be worked out before pausedLocally_ is overwritten below, or no change would be seen.
    const bool changed = nowPaused != pausedLocally_;
    if (changed) {
        LogHelper::Debug(std::string("Setting paused: ") + TrueFalse(nowPaused) + " [IsHost: " + TrueFalse(isHost) +
                         " | IsConnected: " + TrueFalse(isConnected) + "]");
    }
    SetTimeScale(nowPaused ? 0.0 : 1.0);
    pausedLocally_ = nowPaused;
    // Without visuals the block screens keep their current state, on a resume as well as on a
    // pause.
    if (setVisuals) {
        const bool connectedHost = isHost && isConnected;
        blockScreenHost_ = nowPaused && connectedHost;
        blockScreenClient_ = nowPaused && !connectedHost;
    }
    // The music hooks run on each call, not just on a change, while the reconnect prompt closes
    // only once no reason is left.
    if (nowPaused) {
        if (hooks_.pauseAllBgm) hooks_.pauseAllBgm();
    } else {
        if (hooks_.unpauseAllBgm) hooks_.unpauseAllBgm();
        if (hooks_.closeReconnectPrompt) hooks_.closeReconnectPrompt();
    }
    // Raised last, so listeners already see the new time scale, flags and block screens.
    if (changed) OnPauseStateChanged.Invoke(nowPaused);
}

void GamePause::PauseForEveryone(MatchSyncController& controller, RoundManager* roundManager) {
    hooks_.playButtonClick();
    controller.SetPause(true, true, PauseReason::User);
    if (roundManager != nullptr) roundManager->DoSyncStateNow();
}

void GamePause::ResumeForEveryone(MatchSyncController& controller, RoundManager* roundManager) {
    hooks_.playBack();
    controller.SetPause(false, true, PauseReason::User);
    if (roundManager != nullptr) roundManager->SetStateDirtyAsHost();
}

void GamePause::ResumeForEveryoneAfterReconnect(MatchSyncController& controller, RoundManager* roundManager) {
    controller.SetPause(false, true, PauseReason::Reconnect);
    if (roundManager != nullptr) roundManager->SetStateDirtyAsHost();
}

// Holds the Reconnect reason, so ResumeForEveryoneAfterReconnect lifts it while a User pause stays
// in force.
void GamePause::PauseNoVisualsForEveryone(MatchSyncController& controller, RoundManager* roundManager) {
    controller.SetPause(true, false, PauseReason::Reconnect);
    if (roundManager != nullptr) roundManager->DoSyncStateNow();
}

// Drops all reasons at once, whoever set them. The music and prompt hooks are not called here.
void GamePause::HandleLeavingGame() {
    pauseReasons_.clear();
    SetTimeScale(1.0);
    pausedLocally_ = false;
    blockScreenHost_ = false;
    blockScreenClient_ = false;
}

}  // namespace scrivora

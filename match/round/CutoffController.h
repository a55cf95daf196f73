#pragma once
// Phase cutoffs: each timed phase's timer plus a grace period, after which only the host
// forces the phase to end with the mode's action, once. Every peer watches, so a peer
// promoted to host can take over a half-elapsed cutoff. The mode's subclass picks, per
// phase, the grace period and the action (StartNewTimerForChangedState). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/log/LogHelper.h"
#include "net/sync/SyncController.h"

namespace scrivora {

template <class TState>
class CutoffTimer {
public:
    CutoffTimer(std::shared_ptr<TState> state, const SyncController& sync, float gracePeriod,
                std::function<void()> onExpired)
        : Sync(sync), OnExpired(std::move(onExpired)), GracePeriod(gracePeriod), ModeState(std::move(state)) {}

    const SyncController& Sync;
    // Optional: given at construction; a timer without one only marks itself expired.
    OptionalHook<void()> OnExpired;
    float GracePeriod = 0.0f;
    std::shared_ptr<TState> ModeState;
    bool DidExecuteCallback = false;

    float TimeUntilGracePeriod() const { return ModeState->Timer ? ModeState->Timer->DistanceToExpiry() : 0.0f; }
    bool IsExpired() const { return TimeUntilGracePeriod() + GracePeriod < 0.0f; }
    void UpdateTimer(std::shared_ptr<TState> newer) { ModeState = std::move(newer); }
    void InvokeCallbackIfExpired() {
        if (!IsExpired() || !Sync.IsHost() || DidExecuteCallback) return;
        DidExecuteCallback = true;
        if (OnExpired) OnExpired();
    }
    void ResetExecutionState() { DidExecuteCallback = false; }

    std::string ToString() const {
        std::string text = "CutoffTimer [Phase: " + ModeState->PhaseName() +
                           ", TimeUntilGracePeriod: " + std::to_string(TimeUntilGracePeriod()) +
                           ", GracePeriod: " + std::to_string(GracePeriod) +
                           ", IsExpired: " + (IsExpired() ? "True" : "False") + ", ";
        if (!OnExpired) return text + "CallbackSet: false]";
        return text + "CallbackSet: true, CallbackExecuted: " + (DidExecuteCallback ? "True" : "False") + "]";
    }
};

template <class TState>
class CutoffController {
public:
    explicit CutoffController(const SyncController& sync) : sync_(sync) {}
    virtual ~CutoffController() = default;

    const std::string& PrevPhaseName() const { return prevPhaseName_; }

    // The player indices whose submission entry is false, in the map's order: whom a
    // cutoff fills in for (modes whose state keeps PlayerSubmittedByIdx).
    static std::vector<std::uint8_t> GetPlayersWithoutSubmission(const TState& state) {
        std::vector<std::uint8_t> missing;
        for (const auto& [idx, submitted] : state.PlayerSubmittedByIdx) {
            if (!submitted) missing.push_back(idx);
        }
        return missing;
    }
    const CutoffTimer<TState>* Timer() const { return cutoff_ ? &*cutoff_ : nullptr; }

    // Each frame while the game is not paused, with the current state.
    void Update(const std::shared_ptr<TState>& newState) {
        if (!newState || !newState->IsValid()) {
            ClearTimer();
            return;
        }
        const std::string phase = newState->PhaseName();
        if (phase == prevPhaseName_) {
            if (newState->IsMatchEnd()) return;
            if (newState->Timer && cutoff_) cutoff_->UpdateTimer(newState);
        } else {
            StartNewTimerForChangedState(newState);
            prevPhaseName_ = phase;
        }
        if (cutoff_) cutoff_->InvokeCallbackIfExpired();
    }

    void SetNewCutoffTimer(const std::shared_ptr<TState>& newState, float gracePeriod, std::function<void()> onExpiry) {
        if (!newState->Timer) {
            LogHelper::Warn("Unable to set new CutoffTimer: State does not contain any timer!");
            return;
        }
        cutoff_.emplace(newState, sync_, gracePeriod, std::move(onExpiry));
    }
    void ClearTimer() { cutoff_.reset(); }

    // After a host change: an expired cutoff may fire again (on this new host).
    void RestartCutoffOnHostPromoIfExpired() {
        if (!cutoff_) {
            LogHelper::Warn("We don't have a cutoff timer but we should have!");
            return;
        }
        if (cutoff_->IsExpired()) {
            LogHelper::Warn(
                "The CutoffTimer was already expired when we became host! Resetting execution state so that it "
                "triggers...");
            cutoff_->ResetExecutionState();
        }
    }

protected:
    // The phase name changed: arm a cutoff (SetNewCutoffTimer) or drop it (ClearTimer).
    virtual void StartNewTimerForChangedState(const std::shared_ptr<TState>& newState) = 0;

private:
    const SyncController& sync_;
    std::string prevPhaseName_;
    std::optional<CutoffTimer<TState>> cutoff_;
};

}  // namespace scrivora

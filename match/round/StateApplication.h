#pragma once
// One application of a host state by the local player object of a mode (ML, Sync): the
// state, the round manager, the state applied fully before (null at first), whether the
// own connection had dropped before it, and whether it shows the same screen as that one
// (Matches). Starting one makes the state the one under application and takes the
// own-disconnect flag (cleared). Main thread only.
#include <memory>

#include "match/round/RoundSession.h"
#include "net/party/SyncedTimerState.h"

namespace scrivora {

template <class TState, class TRoundManager>
struct StateApplication {
    StateApplication(const std::shared_ptr<TState>& next, TRoundManager& roundManager,
                     std::shared_ptr<TState>& applying, const std::shared_ptr<TState>& lastHandled)
        : state(*next),
          rm(roundManager),
          last(lastHandled.get()),
          wasDisconnected(roundManager.Session().isDisconnected),
          same(next->Matches(last)) {
        applying = next;
        roundManager.Session().isDisconnected = false;
    }

    TState& state;
    TRoundManager& rm;
    const TState* last = nullptr;
    bool wasDisconnected = false;
    bool same = false;
};

// Small steps every mode's state application takes.
namespace state_steps {

// A screen the scene may not have built (null: nothing to hide).
template <class Screen>
void Hide(Screen* screen) {
    if (screen != nullptr) screen->Hide();
}

// The state's phase timer, else a stopped one.
template <class TState>
SyncedTimerState TimerOf(const TState& state) {
    return state.Timer ? *state.Timer : SyncedTimerState();
}

}  // namespace state_steps

}  // namespace scrivora

#pragma once
// The host's per-second steps of a streamed match's audience polls, alike in every mode that
// streams: the streamer's modifier vote, a tick a second, and the confetti the viewers
// threw. Main thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "net/party/ModeState.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/SyncController.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

// A second of the modifier vote: the state shows the vote ongoing with the votes so far
// (`adapter` null: none counted).
template <class TState, class TAdapter>
void TickModifierVote(TState& state, const TAdapter* adapter) {
    auto& vote = state.StreamerModifierVoteState;
    if (!vote) vote = std::make_shared<ModeState::StreamModifierVoteState>();
    vote->State = PollState::Ongoing;
    if (adapter != nullptr) vote->NumberOfVotes = adapter->ModeVoteCount();
}

// The host's modifier vote: a tick a second while `voting` holds, `evaluate` once `seconds`
// passed. One compiled coroutine for every mode (a coroutine template breaks clang 14's
// sanitizer builds).
platform::TimedStep ModifierVoteTicks(std::function<bool()> voting, std::function<void()> tick,
                                      std::function<void()> evaluate, std::int32_t seconds);

// The host's modifier vote of `rm` (its state, streaming adapter, evaluation and dirty
// mark): a tick a second while the state stays in the vote, evaluated once `seconds` passed.
template <class TRoundManager>
platform::TimedStep ModifierVoteTicks(TRoundManager& rm, std::int32_t seconds) {
    return ModifierVoteTicks(
        [&rm] { return rm.SyncedState->RoundPhase == decltype(rm.SyncedState->RoundPhase)::StreamVoteModifiers; },
        [&rm] {
            TickModifierVote(*rm.SyncedState, rm._streamingAdapter.get());
            rm.SetStateDirtyAsHost();
        },
        [&rm] { rm.EndModifierPollAndEvaluate(); }, seconds);
}

// Sends everybody, the host too, the confetti the viewers threw since the last call;
// nothing when they threw none.
template <class TAdapter>
void SendAudienceConfetti(TAdapter& adapter, SyncController& sync) {
    const auto counts = adapter.GetConfettiCountAndReset();
    const bool any = std::any_of(counts.begin(), counts.end(), [](const auto& e) { return e.second > 0; });
    if (!any) return;
    auto bomb = std::make_shared<CommonGameModeMessages::ConfettiBombMsg>();
    bomb->Count = counts;
    sync.SendToEveryoneIncludingSelf(bomb, false);
}

}  // namespace scrivora

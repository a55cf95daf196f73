#pragma once
// The audience displays as the Chain and Sync match screens drive them: each mode's player
// talks to its own display interface, and these put that on the streaming vote box, hat,
// word-match bar and guess counter. Each lives on an overlay canvas of its own over the
// mode's match screen (desktop only: phones show none of them). Main thread only.
#include <cstdint>

#include "modes/chain/player/ChainPlayerScreens.h"
#include "modes/sync/player/SyncPlayerScreens.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "streaming/AudienceVoteDisplays.h"

namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

class ChainPresentationManager;

// Chain: the modifier vote box and the suggestion hat of the stream-vote phases, and the
// word-match bar inside the round end's vote box.
class ChainStreamVoteScreens final : public platform::Component, public IStreamVoteDisplays {
public:
    // Builds the box and the hat, hidden, on a new overlay canvas of `runtime`.
    static ChainStreamVoteScreens& Build(platform::Runtime& runtime, const AudienceDisplayServices& services);

    platform::Handle<StreamVoteBox> Box;
    platform::Handle<StreamVoteHat> Hat;
    platform::Handle<StreamWordMatchVoteDisplay> WordMatch;

    // Puts the word-match bar into the presentation's vote box, in place of its plain
    // counts, and has the vote box's audience hooks drive it: the counts show it (its
    // vote notes for the streaming host), the result finalises it and hiding hides it.
    void AttachWordMatch(ChainPresentationManager& manager);

    // IStreamVoteDisplays
    void ShowModeVote(std::int32_t numberOfVotes) override;
    void FinaliseModeVote(std::int32_t winner) override;
    void HideModeVoteBox() override;
    void ShowSuggestHat(std::int32_t numberOfSuggestedWords, bool isHost) override;
    void HideSuggestHat() override;
    void ShowModeVoteCounts(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes) override;

private:
    AudienceDisplayServices services_;
};

// Sync: the modifier vote chart and the counter of audience guessers and guesses.
class SyncStreamVoteScreens final : public platform::Component, public ISyncStreamDisplays {
public:
    // Builds the chart and the counter, hidden, on a new overlay canvas of `runtime`; the
    // counter is published as the guess counter's instance.
    static SyncStreamVoteScreens& Build(platform::Runtime& runtime, const AudienceDisplayServices& services);

    platform::Handle<StreamVoteBox> Box;
    platform::Handle<StreamGuessCounter> Counter;

    // ISyncStreamDisplays
    void DisplayVotes(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes) override;
    void FinaliseVote(GameSpecialMode winner) override;
    void HideVoteBox() override;
    void ShowGuessCounter(std::int32_t engaged, std::int32_t total, std::int32_t correct) override;
    void HideGuessCounter() override;
};

}  // namespace scrivora

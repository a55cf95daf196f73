#pragma once
// The Chain player's round counter over the match framework's RoundInfoDisplay: the round
// text and the counter's timer on a copy of the phase timer. A destroyed counter makes
// every call do nothing. Main thread only.
#include "match/widgets/RoundInfoDisplay.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ChainRoundInfoDisplay final : public IRoundInfoDisplay {
public:
    explicit ChainRoundInfoDisplay(RoundInfoDisplay& display) : display_(&display) {}

    void Show() override;
    void SetRound(std::uint32_t currentRound, std::uint32_t roundCount) override;
    void StartTimer(const SyncedTimerState& timer, std::function<void()> onExpiry) override;
    void RemoveTimerAction() override;
    void Deactivate() override;

private:
    platform::Handle<RoundInfoDisplay> display_;
};

}  // namespace scrivora

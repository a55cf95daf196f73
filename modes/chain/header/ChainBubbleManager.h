#pragma once
// A row of chain bubbles: one per turn of the round (index = turn - 1), drawing bubbles at
// even indices, guessing bubbles at odd ones. At most MaxBubbles show at once: past the
// limit the oldest past bubbles hide first (never the one right before the active bubble),
// then the last future ones, and counter bubbles in front and behind read "+n" for the
// hidden ones. The Chain player's header uses it above the canvas; the presentation uses a
// second row with presentation bubbles. A shrinking row destroys its surplus bubbles.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modes/chain/header/BubblePopper.h"
#include "modes/chain/header/ChainBubble.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ChainBubbleManager final : public platform::Component, public IChainBubbleManager {
public:
    // Makes one bubble inside the container (the templates of the row).
    using Template = Callback<ChainBubble*(platform::SceneObject& container)>;

    Template DrawBubbleTemplate, GuessBubbleTemplate, NumberBubbleTemplate;
    platform::Handle<platform::SceneObject> BubbleContainer;
    int MaxBubbles = 10;
    std::vector<platform::Handle<ChainBubble>> Bubbles;
    platform::Handle<ChainBubbleNumber> CountBubblePast, CountBubbleFuture;
    platform::Handle<BubblePopper> bubblePopper;

    int BubbleCount() const { return static_cast<int>(Bubbles.size()); }
    ChainBubble* GetActiveBubble() const { return GetBubbleViaIdx(activeBubbleIdx_); }
    ChainBubble* GetBubbleViaIdx(int i) const;
    void GoToNextBubble() { GoToBubble(activeBubbleIdx_ + 1, true); }
    void GoToFirstBubble() { GoToBubble(0, true); }
    void SetAllBubblesDone(bool withAnim);
    void Clear();
    // The active bubble as a guess bubble, or null.
    ChainHeaderBubbleGuess* ActiveGuessBubble() const;
    ChainHeaderBubbleDraw* ActiveDrawBubble() const;

    // IChainBubbleManager
    void SetNrOfBubbles(std::uint32_t targetNrOfBubbles, bool expandFirst) override;
    std::int32_t ActiveBubbleIndex() const override { return activeBubbleIdx_; }
    bool HasHeaderBubble(std::int32_t index) const override;
    void SetUpPlayers(std::int32_t index, const ChainHeaderHeads& heads) override;
    void ShowSpine() override;
    void GoToBubble(std::int32_t bubbleIdxToActivate, bool disableIfSameIdx) override;
    void SetBubblesDone(std::int32_t startIdx, std::int32_t endIdx, bool withAnim) override;
    void ClearAndHide() override;
    void Hide() override;
    bool IsGuessInputActiveAndSelected() const override;

private:
    ChainBubbleNumber* MakeCounter(bool past);
    void Relayout();
    int activeBubbleIdx_ = -1;
};

PromptHead ToPromptHead(const ChainPlayerHead& head);

}  // namespace scrivora

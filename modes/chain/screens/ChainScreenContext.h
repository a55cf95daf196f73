#pragma once
// What the Chain turn screens share: the application's screen services, the local Chain
// player's actions and please-wait overlay, the header row, the chat panel's state, the
// player lists' ready mark, the prompt box and the drawing store. The composition root
// (or the Chain scene builder) fills it; the player and header are set once they exist.
// Every hook left empty does nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "match/prompts/PromptServices.h"
#include "modes/chain/header/ChainBubbleManager.h"
#include "modes/chain/header/ChainChatHooks.h"
#include "modes/chain/player/ChainPlayerScreens.h"

namespace scrivora {

struct ChainScreenContext {
    const MatchScreenServices* services = nullptr;
    IChainPlayerActions* player = nullptr;
    ChainBubbleManager* header = nullptr;
    ChainChatHooks chat;
    // ZoPlayer.SetPleaseWait of the local player.
    std::function<void(bool)> setPleaseWait;
    // PlayerListScreen.SetLocalReady.
    std::function<void()> setLocalReady;
    // BoxManager.ShowPromptBox at low priority: the text, then accept or cancel.
    std::function<void(const std::string& text, std::function<void()> accept, std::function<void()> cancel)>
        showPromptBox;
    // The drawing id the local player guesses in this turn (false: none assigned), and
    // dropping the drawing store's callbacks for it.
    std::function<bool(std::int32_t& drawingId)> assignedGuessDrawing;
    std::function<void(std::int32_t drawingId)> dropDrawingCallbacks;
    // The match's pixel grid granularity.
    std::function<int()> pixelGranularity;

    const MatchScreenServices& Services() const {
        static const MatchScreenServices none;
        return services != nullptr ? *services : none;
    }
    void PleaseWait(bool on) const {
        if (setPleaseWait) setPleaseWait(on);
    }
    int Granularity() const { return pixelGranularity ? pixelGranularity() : 1; }
};

}  // namespace scrivora

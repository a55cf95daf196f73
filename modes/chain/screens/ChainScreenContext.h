#pragma once
// What the Chain turn screens share: the application's screen services, the local Chain
// player's actions and please-wait overlay, the header row, the chat panel's state, the
// player lists' ready mark, the prompt box and the drawing store. The composition root
// (or the Chain scene builder) fills it; the player and header are set once they exist.
// Its hooks are required: one left empty is reported when called (and by ListWiring) and
// does nothing. Main thread only.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/RequiredHook.h"
#include "match/prompts/PromptServices.h"
#include "platform/runtime/Callback.h"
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
    RequiredHook<void(bool)> setPleaseWait{"ChainScreenContext", "setPleaseWait"};
    // PlayerListScreen.SetLocalReady.
    RequiredHook<void()> setLocalReady{"ChainScreenContext", "setLocalReady"};
    // BoxManager.ShowPromptBox at low priority: the text, then accept or cancel.
    RequiredHook<void(const std::string& text, Callback<void()> accept, Callback<void()> cancel)> showPromptBox{
        "ChainScreenContext", "showPromptBox"};
    // The drawing id the local player guesses in this turn (false: none assigned), and
    // dropping the drawing store's callbacks for it.
    RequiredHook<bool(std::int32_t& drawingId)> assignedGuessDrawing{"ChainScreenContext", "assignedGuessDrawing"};
    RequiredHook<void(std::int32_t drawingId)> dropDrawingCallbacks{"ChainScreenContext", "dropDrawingCallbacks"};
    // The match's pixel grid granularity.
    RequiredHook<int()> pixelGranularity{"ChainScreenContext", "pixelGranularity"};

    const MatchScreenServices& Services() const {
        static const MatchScreenServices none;
        return services != nullptr ? *services : none;
    }
    void PleaseWait(bool on) const { setPleaseWait(on); }
    // At least 1: an empty hook's 0 would make a grid without cells.
    int Granularity() const { return std::max(1, pixelGranularity()); }

    void ListWiring(WiringGaps& gaps) const {
        gaps.Check(setPleaseWait, setLocalReady, showPromptBox, assignedGuessDrawing, dropDrawingCallbacks,
                   pixelGranularity);
        chat.ListWiring(gaps);
    }
};

}  // namespace scrivora

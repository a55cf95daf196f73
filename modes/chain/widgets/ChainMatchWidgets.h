#pragma once
// The Chain match screen's small widgets: the round counter with the phase timer (top
// right) and the row of heads of the players still choosing or accepting a word (bottom
// centre), built on the screen canvas and handed to the local player as its screens.
//
//   ChainMatchWidgets widgets = BuildChainMatchWidgets(canvas, services.localiseSmart, &views);
//   screens.RoundInfoDisplay = widgets.roundInfo;
//   screens.WaitForPlayersCharHeadRow = widgets.headRow;
//
// The adapters live on the widgets' objects and go with the canvas. Main thread only.
#include <functional>
#include <vector>

#include "lobby/cards/WaitForPlayersCharHeadRow.h"
#include "match/widgets/RoundInfoDisplay.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {

class ChainRoundManager;

struct ChainMatchWidgets {
    IRoundInfoDisplay* roundInfo = nullptr;
    IWaitForPlayersCharHeadRow* headRow = nullptr;
};

// The players of the given indices, in that order (the heads' characters and names).
using WaitingPlayersOf = std::function<std::vector<WaitingPlayer>(const std::vector<std::uint8_t>& playerIdx)>;

// The spawned players of `roundManager`'s match while it lives.
WaitingPlayersOf PlayersOfMatch(ChainRoundManager& roundManager);

// `characters` null: the row shows no heads. `players` empty: nobody (no heads). The round
// counter is published in `publishTo`, the client's widgets (none: not published).
ChainMatchWidgets BuildChainMatchWidgets(platform::SceneObject& canvas, SmartTextFn smartText,
                                         ICharacterViews* characters, WaitingPlayersOf players = {},
                                         MatchWidgets* publishTo = nullptr);

}  // namespace scrivora

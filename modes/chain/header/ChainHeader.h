#pragma once
// Builds the Chain player's header row above the canvas: the bubble manager with its
// drawing, guessing and number bubble templates and the button popper. The guessing
// bubble's input and submit button carry the names the bots drive ("ChainGuess.Input",
// "ChainGuess.Submit"). Main thread only.
#include "match/prompts/PromptServices.h"
#include "modes/chain/header/ChainBubbleManager.h"
#include "modes/chain/header/ChainChatHooks.h"

namespace scrivora {

struct ChainHeaderOptions {
    int maxBubbles = 10;
    bool desktop = true;
    const ChainChatHooks* chat = nullptr;
};

ChainBubbleManager* BuildChainHeader(platform::SceneObject& parent, const MatchScreenServices& services,
                                     const ChainHeaderOptions& options);

}  // namespace scrivora

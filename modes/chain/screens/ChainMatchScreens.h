#pragma once
// The Chain screens of the local player's match screen, built together: the header row,
// the word prompts, the drawing and guessing screens and the get-ready sequence, with the
// set of interfaces the Chain player drives (ChainPlayerScreens). The round counter, the
// player lists, the presentation and the audience displays come with their own builders
// and are left null here for the caller to fill. Keep this object alive as long as the
// screens: it owns the adapters. Main thread only.
#include <memory>

#include "modes/chain/header/ChainHeader.h"
#include "modes/chain/prompts/ChainPromptAdapters.h"
#include "modes/chain/screens/ChainTurnScreens.h"

namespace scrivora {

struct ChainMatchScreens {
    ChainPlayerScreens screens;
    ChainBubbleManager* header = nullptr;
    ChooseWordModule* chooseWord = nullptr;
    TypeWordPrompt* typeWord = nullptr;
    AcceptCustomWordPrompt* acceptWord = nullptr;
    ChainTurnScreens turn;

    std::unique_ptr<ChainChooseWordAdapter> chooseAdapter;
    std::unique_ptr<ChainTypeWordAdapter> typeAdapter;
    std::unique_ptr<ChainAcceptWordAdapter> acceptAdapter;
    std::unique_ptr<ChainGetReadyAdapter> getReadyAdapter;
};

// `context` must outlive the screens; its header is set to the new row.
std::unique_ptr<ChainMatchScreens> BuildChainMatchScreens(platform::SceneObject& matchScreen,
                                                          const ChainTurnScreenDeps& deps, ChainScreenContext& context,
                                                          const ChainHeaderOptions& headerOptions);

}  // namespace scrivora

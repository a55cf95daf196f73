// Builds the Chain screens back to front: turn screens, the header over them, the prompts on top.
#include "modes/chain/screens/ChainMatchScreens.h"

namespace scrivora {

std::unique_ptr<ChainMatchScreens> BuildChainMatchScreens(platform::SceneObject& matchScreen,
                                                          const ChainTurnScreenDeps& deps, ChainScreenContext& context,
                                                          const ChainHeaderOptions& headerOptions) {
    auto set = std::make_unique<ChainMatchScreens>();
    const MatchScreenServices& services = context.Services();
    // Built back to front: the turn screens, the header over them, the prompts on top.
    set->turn = BuildChainTurnScreens(matchScreen, deps);
    ChainHeaderOptions options = headerOptions;
    if (options.chat == nullptr) options.chat = &context.chat;
    set->header = BuildChainHeader(matchScreen, services, options);
    context.header = set->header;
    set->chooseWord = ChooseWordModule::Build(matchScreen, services);
    set->typeWord = TypeWordPrompt::Build(matchScreen, services);
    set->acceptWord = AcceptCustomWordPrompt::Build(matchScreen, services);

    set->chooseAdapter = std::make_unique<ChainChooseWordAdapter>(*set->chooseWord, context);
    set->typeAdapter = std::make_unique<ChainTypeWordAdapter>(*set->typeWord);
    set->acceptAdapter = std::make_unique<ChainAcceptWordAdapter>(*set->acceptWord);
    set->getReadyAdapter = std::make_unique<ChainGetReadyAdapter>(*set->turn.getReady);

    ChainPlayerScreens& s = set->screens;
    s.ChainHeader = set->header;
    s.ChooseWordModule = set->chooseAdapter.get();
    s.TypeWordPrompt = set->typeAdapter.get();
    s.AcceptWordPrompt = set->acceptAdapter.get();
    s.DrawModule = &set->turn.draw->Screen();
    s.GuessModule = set->turn.guess;
    s.GetReadyPrompt = set->getReadyAdapter.get();
    return set;
}

}  // namespace scrivora

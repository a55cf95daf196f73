#pragma once
// The match framework's word prompts and get-ready sequence as the Chain player drives
// them (its screen interfaces): the choice goes to the player's SendOwnWord with the
// please-wait overlay, the choice countdown starts the Chain choice music, heads are
// converted to the prompts' form. Each adapter holds a weak handle: a destroyed screen
// makes its calls do nothing. Main thread only.
#include "match/getready/GetReady.h"
#include "match/prompts/AcceptCustomWordPrompt.h"
#include "match/prompts/ChooseWordModule.h"
#include "match/prompts/TypeWordPrompt.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "modes/chain/screens/ChainScreenContext.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ChainChooseWordAdapter final : public IChooseWordModule {
public:
    ChainChooseWordAdapter(ChooseWordModule& module, const ChainScreenContext& context);
    void Activate(const std::vector<std::string>& words, const SyncedTimerState& timer, bool roundChanged) override;
    void Hide() override;
    bool HasSubmitted() const override;
    void SetSubmitted() override;
    void ResendToHost() override;

private:
    platform::Handle<ChooseWordModule> module_;
    const ChainScreenContext& context_;
};

class ChainTypeWordAdapter final : public ITypeWordPrompt {
public:
    explicit ChainTypeWordAdapter(TypeWordPrompt& prompt) : prompt_(&prompt) {}
    void ActivateForNeighbour(const ChainPlayerHead& me, const ChainPlayerHead& neighbour,
                              std::function<void(const std::string&)> submit,
                              std::function<std::string()> randomWord) override;
    void Hide() override;
    bool InputHasFocus() const override;

private:
    platform::Handle<TypeWordPrompt> prompt_;
};

class ChainAcceptWordAdapter final : public IAcceptWordPrompt {
public:
    explicit ChainAcceptWordAdapter(AcceptCustomWordPrompt& prompt) : prompt_(&prompt) {}
    void Activate(const ChainPlayerHead& me, const ChainPlayerHead& provider, std::function<void(bool)> decide,
                  const std::string& word) override;
    void Hide() override;

private:
    platform::Handle<AcceptCustomWordPrompt> prompt_;
};

class ChainGetReadyAdapter final : public IGetReadyPrompt {
public:
    explicit ChainGetReadyAdapter(GetReady& getReady) : getReady_(&getReady) {}
    void Hide() override;

private:
    platform::Handle<GetReady> getReady_;
};

}  // namespace scrivora

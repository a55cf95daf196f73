// Adapts the framework's word prompts and get-ready sequence to the Chain player's screen
// interfaces.
#include "modes/chain/prompts/ChainPromptAdapters.h"

namespace scrivora {

// Passes the Chain player's calls on to the prompts and turns the player's heads into the prompts'
// own form. Each call looks its prompt up again through the handle, so a query on a destroyed
// prompt answers false and an action is dropped. The word choice also runs the other way:
// callbacks set here lead from the module through the shared context to the player, so the context
// has to outlive the module's use of them.
ChainChooseWordAdapter::ChainChooseWordAdapter(ChooseWordModule& module, const ChainScreenContext& context)
    : module_(&module), context_(context) {
    // The callbacks hold the context's address, not this adapter, so they do not depend on the
    // adapter's lifetime. The player is read at each call, which lets it be set or replaced after
    // construction.
    const ChainScreenContext* c = &context_;
    module.SendOwnWord = [c](std::uint8_t index) {
        if (c->player != nullptr) c->player->SendOwnWord(index);
    };
    module.SetPleaseWait = [c](bool on) { c->PleaseWait(on); };
}

void ChainChooseWordAdapter::Activate(const std::vector<std::string>& words, const SyncedTimerState& timer,
                                      bool roundChanged) {
    ChooseWordModule* module = module_.Get();
    if (module == nullptr) return;
    const ChainScreenContext* c = &context_;
    // The music gets the timer the module hands back, not the one passed in here.
    module->Activate(words, &timer, roundChanged, true,
                     [c](const SyncedTimerState& t) { c->Services().Song("ChainChoice", t); });
}

void ChainChooseWordAdapter::Hide() {
    if (ChooseWordModule* module = module_.Get()) module->Hide();
}

bool ChainChooseWordAdapter::HasSubmitted() const {
    const ChooseWordModule* module = module_.Get();
    return module != nullptr && module->HasSubmitted();
}

void ChainChooseWordAdapter::SetSubmitted() {
    if (ChooseWordModule* module = module_.Get()) module->SetHasSubmitted();
}

void ChainChooseWordAdapter::ResendToHost() {
    if (ChooseWordModule* module = module_.Get()) module->ResendToHost();
}

void ChainTypeWordAdapter::ActivateForNeighbour(const ChainPlayerHead& me, const ChainPlayerHead& neighbour,
                                                std::function<void(const std::string&)> submit,
                                                std::function<std::string()> randomWord) {
    // With the prompt gone, neither callback is stored, so no word is submitted.
    if (TypeWordPrompt* prompt = prompt_.Get())
        prompt->ActivateForNeighbour(ToPromptHead(me), ToPromptHead(neighbour), std::move(submit),
                                     std::move(randomWord));
}

void ChainTypeWordAdapter::Hide() {
    if (TypeWordPrompt* prompt = prompt_.Get()) prompt->Hide();
}

bool ChainTypeWordAdapter::InputHasFocus() const {
    const TypeWordPrompt* prompt = prompt_.Get();
    return prompt != nullptr && prompt->InputHasFocus();
}

void ChainAcceptWordAdapter::Activate(const ChainPlayerHead& me, const ChainPlayerHead& provider,
                                      std::function<void(bool)> decide, const std::string& word) {
    if (AcceptCustomWordPrompt* prompt = prompt_.Get())
        prompt->Activate(ToPromptHead(me), ToPromptHead(provider), std::move(decide), word);
}

void ChainAcceptWordAdapter::Hide() {
    if (AcceptCustomWordPrompt* prompt = prompt_.Get()) prompt->Hide();
}

void ChainGetReadyAdapter::Hide() {
    if (GetReady* getReady = getReady_.Get()) getReady->Hide();
}

}  // namespace scrivora

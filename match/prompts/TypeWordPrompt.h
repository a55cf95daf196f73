#pragma once
// Type a start word: for oneself (own words) or for the neighbour who draws it next. The
// submit button is enabled only for a text that is not blank; the dice button fills in a
// random word. A submitted word goes to the stored action exactly as typed (the host trims
// and cuts it), the panel hides, and the own word is greenlit so it never shows blocked.
// The controls are bound once when the component is made, so however often the prompt is
// activated, one use sends once. Main thread only.
#include <functional>
#include <string>

#include "match/prompts/PromptHeadView.h"
#include "match/prompts/PromptServices.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

class TypeWordPrompt final : public platform::Component {
public:
    using SubmitAction = Callback<void(const std::string&)>;
    using RandomWordFunc = Callback<std::string()>;

    platform::Handle<platform::SceneObject> Prompt;
    platform::Handle<platform::Label> PromptText;
    platform::Handle<platform::InputField> InputField;
    platform::Handle<platform::Button> ShuffleButton;
    platform::Handle<platform::Button> SubmitButton;
    platform::Handle<PromptHeadView> Me;
    platform::Handle<PromptHeadView> Neighbour;
    const MatchScreenServices* Services = nullptr;

    void ActivateForSelf(SubmitAction submitAction, RandomWordFunc getRandomWordFunc, const PromptHead& me);
    void ActivateForNeighbour(const PromptHead& me, const PromptHead& wordReceiver, SubmitAction submitAction,
                              RandomWordFunc getRandomWordFunc);
    void Hide();
    bool InputHasFocus() const;
    bool Showing() const;
    // Binds the input, submit and dice controls once (set the references first).
    void BindControls();

    // Builds the prompt under `parent` (the match screen), hidden.
    static TypeWordPrompt* Build(platform::SceneObject& parent, const MatchScreenServices& services);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Activate(SubmitAction submitAction, RandomWordFunc getRandomWordFunc);
    void RefreshSubmit();
    void Shuffle();
    void Submit();

    SubmitAction sendWordAction_;
    RandomWordFunc getRandomWordFunc_;
    std::size_t changed_ = 0, entered_ = 0, clicked_ = 0, shuffled_ = 0;
    bool bound_ = false;
};

}  // namespace scrivora

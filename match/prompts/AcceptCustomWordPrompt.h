#pragma once
// The chain starter accepts or turns down the word a neighbour or the stream audience
// proposed. The background shows whose word it is: the audience colour when the provider
// comes from a stream. The decision goes to the stored action (Chain mode sends it to the
// host); a missing action is skipped. Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "match/prompts/PromptHeadView.h"
#include "match/prompts/PromptServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class AcceptCustomWordPrompt final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> Prompt;
    platform::Handle<platform::Label> PromptWordSuggestion;
    platform::Handle<platform::Image> BackgroundImg;
    platform::Color BgColorNormal{0.99f, 0.95f, 0.82f, 1};
    platform::Color BgColorStream{0.86f, 0.80f, 0.97f, 1};
    platform::Handle<platform::Button> AcceptWordButton;
    platform::Handle<platform::Button> RejectWordButton;
    platform::Handle<PromptHeadView> Neighbour;
    platform::Handle<PromptHeadView> Me;

    void Activate(const PromptHead& me, const PromptHead& wordProvider, std::function<void(bool)> acceptAction,
                  const std::string& word);
    void AcceptWord();
    void RejectWord();
    void Hide();
    bool Showing() const;
    // Binds the two buttons once (set the references first).
    void BindControls();

    static AcceptCustomWordPrompt* Build(platform::SceneObject& parent, const MatchScreenServices& services);

protected:
    void OnCreated() override { BindControls(); }

private:
    void Decide(bool accept);
    MatchContext* match_ = nullptr;  // the word is moderated through it; none: shown unmasked
    // Optional: the answer given to Show; none: the prompt only closes.
    OptionalHook<void(bool)> acceptAction_;
    bool bound_ = false;
};

}  // namespace scrivora

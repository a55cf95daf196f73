// The starter accepts or refuses a proposed word; a second click after hiding decides nothing.
#include "match/prompts/AcceptCustomWordPrompt.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Binds only once the accept button is set, so a call made before the references are filled leaves
// bound_ false and a later call can still do the work. The reject button is looked up only in that
// one successful pass, so both references must be set beforehand.
void AcceptCustomWordPrompt::BindControls() {
    if (bound_ || AcceptWordButton.Get() == nullptr) return;
    bound_ = true;
    AcceptWordButton.Get()->onClick.Subscribe([this] { AcceptWord(); });
    if (auto* reject = RejectWordButton.Get()) reject->onClick.Subscribe([this] { RejectWord(); });
}

// Stores the answer callback and fills the prompt before making it visible. Each widget is
// optional and skipped when its handle is empty. Calling it again replaces the callback and the
// displayed word.
void AcceptCustomWordPrompt::Activate(const PromptHead& me, const PromptHead& wordProvider,
                                      std::function<void(bool)> acceptAction, const std::string& word) {
    acceptAction_ = std::move(acceptAction);
    if (auto* text = PromptWordSuggestion.Get()) ShowModeratedText(*text, word, match_);
    if (auto* neighbour = Neighbour.Get()) neighbour->Show(wordProvider, true, false);
    if (auto* head = Me.Get()) head->Show(me, true, false);
    // The provider's StreamerService alone selects the colour: None gives BgColorNormal, any other
    // platform gives BgColorStream.
    if (auto* background = BackgroundImg.Get())
        background->color = wordProvider.StreamerService != Platform::None ? BgColorStream : BgColorNormal;
    if (auto* prompt = Prompt.Get()) prompt->SetActive(true);
}

void AcceptCustomWordPrompt::Decide(bool accept) {
    // A click after the prompt hid (a double click) decides nothing a second time.
    if (!Showing()) return;
    // Runs a local copy, so the callable stays alive even if the call leads to Activate and
    // acceptAction_ is replaced meanwhile.
    std::function<void(bool)> action = acceptAction_;
    if (action) action(accept);
    Hide();
}

void AcceptCustomWordPrompt::AcceptWord() { Decide(true); }
void AcceptCustomWordPrompt::RejectWord() { Decide(false); }

// Only the panel is switched off. The stored action stays, and it is the Showing test in Decide
// that keeps it from running again.
void AcceptCustomWordPrompt::Hide() {
    if (auto* prompt = Prompt.Get()) prompt->SetActive(false);
}

bool AcceptCustomWordPrompt::Showing() const {
    const auto* prompt = Prompt.Get();
    return prompt != nullptr && prompt->ActiveInHierarchy();
}

// The component sits on the holder while Prompt is the child panel, so Hide turns off the panel
// and leaves the component's own object active. Of the services only the match pointer is kept.
AcceptCustomWordPrompt* AcceptCustomWordPrompt::Build(platform::SceneObject& parent,
                                                      const MatchScreenServices& services) {
    using namespace boxwidgets;
    auto& holder = Place(parent, "AcceptCustomWordPrompt", {0, 0}, {1280, 720});
    auto* component = holder.Object().AddComponent<AcceptCustomWordPrompt>();
    component->match_ = services.match;
    auto* background = Panel(holder.Object(), "AcceptWord", {0, 0}, {720, 360}, component->BgColorNormal);
    auto& prompt = background->Object();
    auto* word = Text(prompt, "PromptWordSuggestion", {0, 120}, {640, 60}, "", 40);
    word->color = InkColour();
    // Provider on the left, starter on the right, with the arrow between them: the word travels
    // from the neighbour to this player.
    component->Neighbour = PromptHeadView::Build(prompt, "Neighbour", {-270, 10}, 90, services.match);
    component->Me = PromptHeadView::Build(prompt, "Me", {270, 10}, 90, services.match);
    Text(prompt, "Arrow", {0, 20}, {120, 50}, ">", 44)->color = InkColour();
    auto* accept = TextButton(prompt, "AcceptWord.Accept", {-130, -130}, {230, 56}, "OK", {});
    platform::Label* rejectCaption = nullptr;
    auto* reject = TextButton(prompt, "AcceptWord.Reject", {130, -130}, {230, 56}, services.Loc("RejectGivenWord"), {},
                              &rejectCaption);
    // "Reject this word" is too long for the button at the button size: one smaller line.
    ShrinkToFit(*rejectCaption);
    component->Prompt = &prompt;
    component->PromptWordSuggestion = word;
    component->BackgroundImg = background;
    component->AcceptWordButton = accept;
    component->RejectWordButton = reject;
    // Needed although OnCreated also binds: when the component was added its button handles were
    // still empty, so that attempt had returned early.
    component->BindControls();
    prompt.SetActive(false);
    return component;
}

}  // namespace scrivora

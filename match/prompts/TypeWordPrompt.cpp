// Type a start word for oneself or the neighbour; an empty field or a late press sends nothing.
#include "match/prompts/TypeWordPrompt.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/scene/UiObjectExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace scrivora {
namespace {

// Tests for the six ASCII whitespace characters only. An empty string counts as blank and so does
// a tab followed by a space, while " a" does not. Any byte of a multi-byte character counts as
// content, so a non-ASCII space is not blank.
bool Blank(const std::string& text) {
    for (unsigned char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

}  // namespace

void TypeWordPrompt::OnCreated() { BindControls(); }

// Waits for the input field, then subscribes once and keeps each subscription token for
// OnDestroyed. The buttons are optional but must be set before the successful call, since later
// calls return at once. Enter in the field and the submit button both lead to Submit.
void TypeWordPrompt::BindControls() {
    if (bound_ || InputField.Get() == nullptr) return;
    bound_ = true;
    if (auto* input = InputField.Get()) {
        changed_ = input->onValueChanged.Subscribe([this](const std::string&) { RefreshSubmit(); });
        entered_ = input->onSubmit.Subscribe([this](const std::string&) { Submit(); });
    }
    if (auto* submit = SubmitButton.Get()) clicked_ = submit->onClick.Subscribe([this] { Submit(); });
    if (auto* shuffle = ShuffleButton.Get()) shuffled_ = shuffle->onClick.Subscribe([this] { Shuffle(); });
    // Sets the starting state of the submit button, as no change event has arrived yet.
    RefreshSubmit();
}

// The handlers capture this, so they must be removed from widgets that may outlive the prompt. A
// widget that is already gone is skipped through its empty handle.
void TypeWordPrompt::OnDestroyed() {
    if (!bound_) return;
    if (auto* input = InputField.Get()) {
        input->onValueChanged.Unsubscribe(changed_);
        input->onSubmit.Unsubscribe(entered_);
    }
    if (auto* submit = SubmitButton.Get()) submit->onClick.Unsubscribe(clicked_);
    if (auto* shuffle = ShuffleButton.Get()) shuffle->onClick.Unsubscribe(shuffled_);
}

void TypeWordPrompt::ActivateForSelf(SubmitAction submitAction, RandomWordFunc getRandomWordFunc,
                                     const PromptHead& me) {
    if (auto* text = PromptText.Get()) text->SetText(Services ? Services->Loc("PleaseTypeOwnWord") : "");
    if (auto* neighbour = Neighbour.Get()) neighbour->Hide();
    // Passes on the avatar and nick but drops the streaming service, so the head is painted in its
    // character colour and not in the audience colour.
    if (auto* head = Me.Get()) head->Show({me.Avatar, me.Nick, Platform::None}, true, false);
    Activate(std::move(submitAction), std::move(getRandomWordFunc));
}

// Shows both heads: the player's own without a nick, the receiver's with one. Without services the
// prompt line falls back to the cleaned nick alone.
void TypeWordPrompt::ActivateForNeighbour(const PromptHead& me, const PromptHead& wordReceiver,
                                          SubmitAction submitAction, RandomWordFunc getRandomWordFunc) {
    if (auto* text = PromptText.Get()) {
        // The nick is a peer's text: it reaches the line without markup.
        const std::string nick = TalvenStringExt::SanitizeChat(wordReceiver.Nick);
        text->SetText(Services ? Services->Smart("PleaseTypeNeighbourWord", {{"nick", nick}}) : nick);
    }
    if (auto* head = Me.Get()) head->Show(me, true, true);
    if (auto* neighbour = Neighbour.Get()) neighbour->Show(wordReceiver, true, false);
    Activate(std::move(submitAction), std::move(getRandomWordFunc));
}

// Shared end of both entry points. The panel is made active before the field is selected and
// focused, because a field under an inactive object cannot take input.
void TypeWordPrompt::Activate(SubmitAction submitAction, RandomWordFunc getRandomWordFunc) {
    sendWordAction_ = std::move(submitAction);
    getRandomWordFunc_ = std::move(getRandomWordFunc);
    if (auto* prompt = Prompt.Get()) prompt->SetActive(true);
    if (auto* input = InputField.Get()) {
        // Each opening starts with an empty field, so a word from an earlier prompt cannot be sent
        // by accident.
        input->SetText("");
        if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&input->Object());
        input->ActivateInputField();
    }
    // Called directly so that the button state does not depend on SetText raising a change event.
    RefreshSubmit();
}

// Leaves the text and both callbacks in place; Submit and Shuffle check Showing, so they stay
// inert until the next activation.
void TypeWordPrompt::Hide() {
    if (auto* prompt = Prompt.Get()) prompt->SetActive(false);
}

bool TypeWordPrompt::Showing() const {
    const auto* prompt = Prompt.Get();
    return prompt != nullptr && prompt->ActiveInHierarchy();
}

bool TypeWordPrompt::InputHasFocus() const { return RichTextInputExtensions::IsActiveAndSelected(InputField.Get()); }

// Uses the same test as Submit, so the button can be pressed only when the text would be accepted.
// Submit still checks for itself, because Enter does not pass through the button.
void TypeWordPrompt::RefreshSubmit() {
    auto* submit = SubmitButton.Get();
    const auto* input = InputField.Get();
    if (submit != nullptr) submit->SetInteractable(input != nullptr && !input->Text().empty() && !Blank(input->Text()));
}

// Replaces whatever was typed with a random word but does not send it; the player can edit it or
// shuffle again.
void TypeWordPrompt::Shuffle() {
    if (!Showing() || !getRandomWordFunc_) return;
    if (auto* input = InputField.Get()) input->SetText(getRandomWordFunc_());
}

// Sends the text exactly as typed: Blank only decides whether there is something to send, so " cat
// " keeps its spaces.
void TypeWordPrompt::Submit() {
    auto* input = InputField.Get();
    // Enter on an empty field, or a second press after the panel hid, sends nothing.
    if (!Showing() || input == nullptr || input->Text().empty() || Blank(input->Text())) return;
    const std::string word = input->Text();
    if (Services) Services->Click();
    // The action is copied and the panel hidden before the call. An action that opens this prompt
    // again can therefore replace sendWordAction_ safely, and the new prompt stays visible because
    // no Hide follows.
    SubmitAction action = sendWordAction_;
    Hide();
    if (action) action(word);
    if (Services) Services->GreenLight(word);
}

// Creates the widgets first and hands them to the component afterwards. The services are kept by
// pointer and must outlive the prompt.
TypeWordPrompt* TypeWordPrompt::Build(platform::SceneObject& parent, const MatchScreenServices& services) {
    using namespace boxwidgets;
    auto& holder = Place(parent, "TypeWordPrompt", {0, 0}, {1280, 720});
    auto* panel = Panel(holder.Object(), "TypeWord", {0, 0}, {720, 360}, {0.99f, 0.95f, 0.82f, 1});
    auto& prompt = panel->Object();
    auto* text = Text(prompt, "PromptText", {0, 130}, {660, 50}, "", 30);
    text->color = InkColour();
    // The player is on the left and the receiver on the right, the reverse of the accept prompt,
    // because here the word goes out to the neighbour.
    auto* me = PromptHeadView::Build(prompt, "Me", {-270, 20}, 90, services.match);
    auto* neighbour = PromptHeadView::Build(prompt, "Neighbour", {270, 20}, 90, services.match);
    Text(prompt, "Arrow", {0, 30}, {120, 50}, ">", 44)->color = InkColour();
    auto* input = TextInput(prompt, "TypeWord.Input", {-40, -80}, {420, 56});
    auto* shuffle = TextButton(prompt, "TypeWord.Shuffle", {220, -80}, {70, 56}, "?", {});
    auto* submit = TextButton(prompt, "TypeWord.Submit", {0, -150}, {260, 52}, "OK", {});

    auto* component = holder.Object().AddComponent<TypeWordPrompt>();
    component->Services = &services;
    component->Prompt = &prompt;
    component->PromptText = text;
    component->InputField = input;
    component->ShuffleButton = shuffle;
    component->SubmitButton = submit;
    component->Me = me;
    component->Neighbour = neighbour;
    // The handles were still empty when the component was added, so this call is the one that
    // attaches the handlers. It comes after all references are set.
    component->BindControls();
    prompt.SetActive(false);
    return component;
}

}  // namespace scrivora

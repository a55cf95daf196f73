// The chain's progress bubbles: header bubbles that grow during their turn, with a guess bubble
// that submits once even after a reconnection.
#include "modes/chain/header/ChainBubble.h"

#include <stdexcept>

#include "core/scene/UiObjectExtensions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

std::string HeadText(const PromptHead& head) {
    return "{Avatar: " + head.Avatar + ", Nick: " + head.Nick +
           ", StreamerService: " + std::to_string(static_cast<int>(head.StreamerService)) + "}";
}

}  // namespace

std::string PlayerHeadData::ToString() const {
    return "Me: " + HeadText(Me) + "\n Prev: " + HeadText(Prev) + "\n Next: " + HeadText(Next);
}

// IsDraw() is virtual and pure in this class, so it cannot be asked from the constructor; the
// answer is cached here once. Spawn and SetUpPlayers both call this, so either may come first.
void ChainHeaderBubble::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    isDrawBubble_ = IsDraw();
}

void ChainHeaderBubble::Spawn() {
    // isDrawBubble_ has to be set before SetState, because Paint tints an active bubble by it.
    Initialise();
    const State first = SpawnExpanded ? State::IsActive : State::IsFuture;
    myState_ = first == State::IsActive ? State::IsFuture : State::IsActive;  // so the first call plays
    SetState(first, false);
}

// A draw bubble passes true to From and false to To, a guess bubble the reverse; ConfigureDrawMode
// and ConfigureGuessMode later send the same pairs through TransitionTo.
void ChainHeaderBubble::SetUpPlayers(const PlayerHeadData& headData) {
    Initialise();
    if (auto* me = Me.Get()) me->Show(headData.Me, true, true);
    if (auto* from = From.Get()) from->Show(headData.Prev, isDrawBubble_, false);
    if (auto* to = To.Get()) to->Show(headData.Next, !isDrawBubble_, false);
}

// A repeat of the current state plays nothing, so GoToBubble can call this on each shown bubble at
// every step and only those that change are animated. myState_ is stored before Paint, which reads
// it directly and through RowWidth. IsFuture has a single clip and ignores withAnim.
void ChainHeaderBubble::SetState(State state, bool withAnim) {
    if (state == myState_) return;
    myState_ = state;
    switch (state) {
        case State::IsFuture: Play(SetSmallFutureClip); break;
        case State::IsActive: Play(withAnim ? SmallToLargeClip : SetLargeClip); break;
        case State::IsPast: Play(withAnim ? LargeToSmallClip : SetSmallPastClip); break;
    }
    Paint();
}

// Active gives 440 by 120 with the large content shown; past and future give 56 by 50 with it
// hidden. Draw and guess bubbles differ in tint only while large.
void ChainHeaderBubble::Paint() {
    const bool large = myState_ == State::IsActive;
    platform::RectTransform::Of(Object()).SetSizeDelta({RowWidth(), large ? 120.0f : 50.0f});
    if (auto* content = LargeContent.Get()) content->SetActive(large);
    if (auto* background = Background.Get()) {
        static constexpr platform::Color kPast{0.55f, 0.70f, 0.55f, 1}, kFuture{0.82f, 0.82f, 0.84f, 1};
        static constexpr platform::Color kDraw{1.0f, 0.93f, 0.70f, 1}, kGuess{0.78f, 0.88f, 1.0f, 1};
        background->color = large ? (isDrawBubble_ ? kDraw : kGuess) : myState_ == State::IsPast ? kPast : kFuture;
    }
}

void ChainHeaderBubbleDraw::ConfigureDrawMode(const std::string& wordToDraw) {
    if (auto* word = WordToDraw.Get()) ShowModeratedText(*word, wordToDraw, Match);
    if (auto* from = From.Get()) from->TransitionTo(true);
    if (auto* to = To.Get()) to->TransitionTo(false);
}

std::string ChainHeaderBubbleGuess::GetCurrentGuessInput() const {
    const auto* input = GuessInput.Get();
    return input != nullptr ? input->Text() : std::string();
}

// An id of 0 means nothing is subscribed, so a second call does nothing. The ids are reset even
// when a widget is gone.
void ChainHeaderBubbleGuess::Unbind() {
    if (auto* input = GuessInput.Get(); input != nullptr && entered_ != 0) input->onSubmit.Unsubscribe(entered_);
    if (auto* button = SubmitGuessButton.Get(); button != nullptr && clicked_ != 0)
        button->onClick.Unsubscribe(clicked_);
    entered_ = clicked_ = 0;
}

// Reverses what SetHasSubmitted did and empties the field, so text typed before a repeated call is
// lost. Enter and the button each hold their own copy of onSubmit, and an empty one is tolerated.
void ChainHeaderBubbleGuess::ConfigureGuessMode(std::function<void()> onSubmit) {
    // One listener at a time: a turn configured again (a reconnection) submits once.
    Unbind();
    if (auto* input = GuessInput.Get()) {
        input->SetText("");
        input->SetInteractable(true);
        // Focus is taken on desktop only, and not while the chat input is selected and holds text.
        // With no Chat set, nothing holds it back.
        if (Desktop && !(Chat != nullptr && Chat->IsSelectedAndFilled())) SetInputFocus();
        entered_ = input->onSubmit.Subscribe([onSubmit](const std::string&) {
            if (onSubmit) onSubmit();
        });
    }
    if (auto* button = SubmitGuessButton.Get()) {
        clicked_ = button->onClick.Subscribe([onSubmit] {
            if (onSubmit) onSubmit();
        });
        button->Object().SetActive(true);
    }
    if (auto* from = From.Get()) from->TransitionTo(false);
    if (auto* to = To.Get()) to->TransitionTo(true);
}

// The typed text stays in the field, so GetCurrentGuessInput still returns it afterwards.
void ChainHeaderBubbleGuess::SetHasSubmitted() {
    if (auto* input = GuessInput.Get()) input->SetInteractable(false);
    Unbind();
    if (auto* button = SubmitGuessButton.Get()) button->Object().SetActive(false);
}

void ChainHeaderBubbleGuess::SetInputFocus() {
    auto* input = GuessInput.Get();
    if (input == nullptr) return;
    if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&input->Object());
    input->ActivateInputField();
}

bool ChainHeaderBubbleGuess::InputHasFocus() const {
    return RichTextInputExtensions::IsActiveAndSelected(GuessInput.Get());
}

void ChainBubbleNumber::SetCount(int number) {
    if (auto* text = CountText.Get()) text->SetText("+" + std::to_string(number));
}

// The state is checked before visibility, so a hidden counter throws on a wrong state too. A
// counter inactive in the hierarchy plays nothing, which is why callers activate it first.
void ChainBubbleNumber::SetState(State state, bool /*withAnim*/) {
    if (state == State::IsActive) throw std::logic_error("Number bubbles cant be active at the moment!");
    if (state != State::IsPast && state != State::IsFuture)
        throw std::out_of_range("ChainBubbleNumber.SetState: state " + std::to_string(static_cast<int>(state)));
    if (!Object().ActiveInHierarchy()) return;
    Play(state == State::IsPast ? SetPast : SetFuture);
}

// No state is stored here, so a repeated state plays again, unlike in a header bubble. A value
// outside the enum shows as past.
void ChainPresentationBubble::SetState(State state, bool withAnim) {
    switch (state) {
        case State::IsPast: Play(withAnim ? ActiveToPast : SetPast); return;
        case State::IsFuture: Play(SetFuture); return;
        case State::IsActive: Play(withAnim ? FutureToActive : SetActive); return;
    }
    Play(SetPast);
}

}  // namespace scrivora

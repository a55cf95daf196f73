#pragma once
// The bubbles of a chain's progress row: one per turn, alternating drawing and guessing.
// Header bubbles (above the canvas during the turns) grow large while active and show who
// handed the chain over and to whom it goes; number bubbles count the bubbles a full row
// hides; presentation bubbles mark the progress of the round-end presentation.
// Each look change is a named clip or animation state played on the bubble; the plain
// look this client draws sizes and tints the bubble by state. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "match/prompts/PromptHeadView.h"
#include "modes/chain/header/ChainChatHooks.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ChainBubble : public platform::Component {
public:
    enum class State : std::int32_t { IsPast = 0, IsActive = 1, IsFuture = 2 };

    virtual void SetState(State state, bool withAnim) = 0;
    // The clip or animation state played last ("" before the first).
    const std::string& LastPlayed() const { return lastPlayed_; }
    // Width of the bubble in the row for the state it shows.
    virtual float RowWidth() const { return 60; }

protected:
    void Play(const std::string& clip) { lastPlayed_ = clip; }

private:
    std::string lastPlayed_;
};

// The three heads of a header bubble.
struct PlayerHeadData {
    PromptHead Me, Prev, Next;
    std::string ToString() const;
};

class ChainHeaderBubble : public ChainBubble {
public:
    bool SpawnExpanded = false;
    std::string SmallToLargeClip = "SmallToLarge", LargeToSmallClip = "LargeToSmall", SetLargeClip = "SetLarge",
                SetSmallFutureClip = "SetSmallFuture", SetSmallPastClip = "SetSmallPast";
    platform::Handle<PromptHeadView> From, Me, To;
    platform::Handle<platform::Image> Background;
    platform::Handle<platform::SceneObject> LargeContent;  // shown while active

    void Initialise();
    // Takes the first state without animation: active when SpawnExpanded, else future
    // (the builder calls it once the references are set).
    void Spawn();
    void SetUpPlayers(const PlayerHeadData& headData);
    void SetState(State state, bool withAnim) override;
    State MyState() const { return myState_; }
    bool IsDrawBubble() const { return isDrawBubble_; }
    float RowWidth() const override { return myState_ == State::IsActive ? 440.0f : 56.0f; }

protected:
    virtual bool IsDraw() const = 0;

private:
    void Paint();
    State myState_ = State::IsPast;
    bool isDrawBubble_ = false;
    bool initialised_ = false;
};

class ChainHeaderBubbleDraw final : public ChainHeaderBubble {
public:
    platform::Handle<platform::Label> WordToDraw;
    // The client's match the word is moderated through; none: shown unmasked.
    MatchContext* Match = nullptr;
    void ConfigureDrawMode(const std::string& wordToDraw);

protected:
    bool IsDraw() const override { return true; }
};

class ChainHeaderBubbleGuess final : public ChainHeaderBubble {
public:
    platform::Handle<platform::InputField> GuessInput;
    platform::Handle<platform::Button> SubmitGuessButton;
    const ChainChatHooks* Chat = nullptr;
    bool Desktop = true;

    std::string GetCurrentGuessInput() const;
    void ConfigureGuessMode(std::function<void()> onSubmit);
    void SetHasSubmitted();
    void SetInputFocus();
    bool InputHasFocus() const;

protected:
    bool IsDraw() const override { return false; }

private:
    void Unbind();
    std::size_t entered_ = 0, clicked_ = 0;
};

class ChainBubbleNumber final : public ChainBubble {
public:
    platform::Handle<platform::Label> CountText;
    std::string SetFuture = "SetFuture", SetPast = "SetPast";

    void SetCount(int number);
    // IsActive is a caller's misuse (std::logic_error); an unknown value is out of range.
    void SetState(State state, bool withAnim) override;
    float RowWidth() const override { return 56; }
};

// The presentation row's bubbles, playing animation states by name.
class ChainPresentationBubble : public ChainBubble {
public:
    static constexpr const char* FutureToActive = "FromFutureToActive";
    static constexpr const char* ActiveToPast = "FromActiveToPast";
    static constexpr const char* SetActive = "SetIsActive";
    static constexpr const char* SetFuture = "SetIsFuture";
    static constexpr const char* SetPast = "SetIsPast";
    void SetState(State state, bool withAnim) override;
};
class ChainPresentationBubbleDraw final : public ChainPresentationBubble {};
class ChainPresentationBubbleGuess final : public ChainPresentationBubble {};

}  // namespace scrivora

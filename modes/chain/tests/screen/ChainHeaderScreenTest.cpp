// The header row of chain bubbles on screen: a row of 14 with room for 10 hides the
// oldest past and the last future bubbles behind "+n" counters as the active bubble
// moves; the resizing rules; the bubble states and their clips. References in
// modes/chain/tests/data.
#include <gtest/gtest.h>

#include <stdexcept>

#include "match/tests/screen/MatchScreenRig.h"
#include "modes/chain/header/ChainHeader.h"

namespace scrivora {
namespace {

using match_test::MatchScreenRig;
using State = ChainBubble::State;

// Builds the row of chain bubbles on a match screen and moves it through its indices, sizes and
// states. The tests drive the manager, run frames so that the changes settle, then read back which
// bubbles are active, what the counters say and which clip played last. Even positions hold draw
// bubbles and odd ones guess bubbles, which decides what a test can do at an index. The picture
// comparison here serves the test of the full row; the others check state alone.
void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/chain/tests/data", actual, name);
}

// Holds a header built with default options and already run for one frame, so each test starts
// from a laid-out, empty row.
struct HeaderRig : MatchScreenRig {
    ChainBubbleManager* header = nullptr;
    HeaderRig() {
        header = BuildChainHeader(*root, services, {});
        Run(1);
    }
    // Lists the indices of the switched-off bubbles in ascending order, which lets a test compare
    // them with a plain list.
    std::vector<int> Hidden() const {
        std::vector<int> hidden;
        for (int i = 0; i < header->BubbleCount(); ++i)
            if (!header->GetBubbleViaIdx(i)->Object().ActiveSelf()) hidden.push_back(i);
        return hidden;
    }
    // A counter that does not exist and one that is hidden both read as an empty text, since the
    // player sees no number in either case.
    std::string Counter(const platform::Handle<ChainBubbleNumber>& counter) const {
        const ChainBubbleNumber* c = counter.Get();
        if (c == nullptr || !c->Object().ActiveSelf()) return "";
        return c->CountText.Get()->Text();
    }
};

// Both ends are included: Range(10, 13) gives 10, 11, 12, 13.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

TEST(ChainHeaderScreen, AFullRowHidesBubblesBehindCountersAsTheActiveBubbleMoves) {
    HeaderRig rig;
    rig.header->SetNrOfBubbles(14, true);
    ChainHeaderHeads heads{{"Ann", "avatar-1"}, {"Bob", "avatar-2"}, {"Cat", "avatar-3"}};
    for (int i = 0; i < 14; ++i) rig.header->SetUpPlayers(i, heads);
    struct Case {
        int index;
        std::vector<int> hidden;
        std::string past, future;
        const char* reference;
    };
    // Ten bubbles stay visible each time. At index 2 they are 1 to 10, with one past bubble kept,
    // so 0 and 11 to 13 are hidden. At index 7 the row ends at 13, so the ten are 4 to 13 and no
    // future counter is left. The cases share one row, so each moves on from the one before.
    for (const Case& c : {Case{0, Range(10, 13), "", "+4", "header-14-at-0.png"},
                          Case{2, {0, 11, 12, 13}, "+1", "+3", "header-14-at-2.png"},
                          Case{7, Range(0, 3), "+4", "", "header-14-at-7.png"}}) {
        SCOPED_TRACE(c.index);
        rig.header->GoToBubble(c.index, true);
        // Indices 0 and 2 are draw bubbles and get a word to show; at 7 the pointer is null
        // because a guess bubble is active.
        if (auto* draw = rig.header->ActiveDrawBubble()) draw->ConfigureDrawMode("lighthouse");
        rig.Run();
        EXPECT_EQ(rig.header->ActiveBubbleIndex(), c.index);
        EXPECT_EQ(rig.Hidden(), c.hidden);
        EXPECT_EQ(rig.Counter(rig.header->CountBubblePast), c.past);
        EXPECT_EQ(rig.Counter(rig.header->CountBubbleFuture), c.future);
        ExpectScreen(rig.Render(), c.reference);
    }
    // The guess bubble at index 7 takes the player's input.
    ASSERT_NE(rig.header->ActiveGuessBubble(), nullptr);
    EXPECT_TRUE(rig.header->HasHeaderBubble(7));
    // Valid indices run from 0 to 13, so 14 is the first one outside.
    EXPECT_FALSE(rig.header->HasHeaderBubble(14));
    EXPECT_EQ(rig.header->GetBubbleViaIdx(-1), nullptr);
}

// One row goes through its whole life here: empty, six bubbles, the same size again, four bubbles
// and cleared. Each step depends on the state left by the one before.
TEST(ChainHeaderScreen, ResizingTheRow) {
    HeaderRig rig;
    rig.header->SetNrOfBubbles(0, true);  // nothing happens, the row stays hidden
    EXPECT_FALSE(rig.header->Object().ActiveSelf());
    EXPECT_EQ(rig.header->BubbleCount(), 0);

    rig.header->SetNrOfBubbles(6, true);
    EXPECT_TRUE(rig.header->Object().ActiveSelf());
    EXPECT_TRUE(rig.Hidden().empty());
    EXPECT_EQ(rig.header->CountBubblePast.Get(), nullptr);  // no counters up to MaxBubbles
    EXPECT_EQ(rig.header->CountBubbleFuture.Get(), nullptr);
    EXPECT_NE(dynamic_cast<ChainHeaderBubbleDraw*>(rig.header->GetBubbleViaIdx(0)), nullptr);
    EXPECT_NE(dynamic_cast<ChainHeaderBubbleGuess*>(rig.header->GetBubbleViaIdx(1)), nullptr);
    rig.header->GoToBubble(3, true);
    // Taken after the move to index 3, so that a replayed clip or a rebuilt bubble would show as a
    // difference.
    const std::string clip = rig.header->GetBubbleViaIdx(0)->LastPlayed();
    rig.header->SetNrOfBubbles(6, true);  // same count: nothing resets
    EXPECT_EQ(rig.header->ActiveBubbleIndex(), 3);
    EXPECT_EQ(rig.header->GetBubbleViaIdx(0)->LastPlayed(), clip);

    // A shrinking row destroys its surplus.
    const platform::Handle<ChainBubble> last(rig.header->GetBubbleViaIdx(5));
    rig.header->SetNrOfBubbles(4, false);
    // The handle to the removed bubble is checked after a frame, which gives the destruction time
    // to take effect.
    rig.Run(1);
    EXPECT_EQ(rig.header->BubbleCount(), 4);
    EXPECT_FALSE(last);

    // Past the last bubble every bubble turns past; the index stays.
    rig.header->GoToBubble(3, true);
    // Index 3 is the last of four, so there is no next bubble to activate.
    rig.header->GoToNextBubble();
    EXPECT_EQ(rig.header->ActiveBubbleIndex(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<ChainHeaderBubble*>(rig.header->GetBubbleViaIdx(i))->MyState(), State::IsPast);

    rig.header->ClearAndHide();
    rig.Run(1);
    EXPECT_EQ(rig.header->BubbleCount(), 0);
    // A cleared row has no active bubble, shown by -1, and not the index it had before.
    EXPECT_EQ(rig.header->ActiveBubbleIndex(), -1);
    EXPECT_FALSE(rig.header->Object().ActiveSelf());
}

TEST(ChainHeaderScreen, BubbleStatesPlayTheirClipsOnce) {
    HeaderRig rig;
    // More than the ten that fit, because the counter used further down exists only for a row that
    // is too long.
    rig.header->SetNrOfBubbles(12, false);
    auto* first = static_cast<ChainHeaderBubble*>(rig.header->GetBubbleViaIdx(0));
    EXPECT_EQ(first->LastPlayed(), "SetSmallFuture");  // spawned small
    // The second argument chooses between a transition and a jump: true plays SmallToLarge, while
    // false would go straight to SetLarge, as the steps below show.
    first->SetState(State::IsActive, true);
    EXPECT_EQ(first->LastPlayed(), "SmallToLarge");
    first->SetState(State::IsPast, false);
    EXPECT_EQ(first->LastPlayed(), "SetSmallPast");
    first->SetState(State::IsActive, false);
    EXPECT_EQ(first->LastPlayed(), "SetLarge");
    first->SetState(State::IsPast, true);
    EXPECT_EQ(first->LastPlayed(), "LargeToSmall");
    first->SetState(State::IsPast, false);  // a repeat plays nothing
    EXPECT_EQ(first->LastPlayed(), "LargeToSmall");

    ChainBubbleNumber* counter = rig.header->CountBubbleFuture.Get();
    ASSERT_NE(counter, nullptr);
    // A counter stands for several hidden bubbles and can only be past or future, so making it
    // active is refused with an exception.
    EXPECT_THROW(counter->SetState(State::IsActive, false), std::logic_error);
    EXPECT_THROW(counter->SetState(static_cast<State>(7), false), std::out_of_range);
    // The refused calls leave the counter usable: a valid state still plays its clip.
    counter->SetState(State::IsPast, false);
    EXPECT_EQ(counter->LastPlayed(), "SetPast");

    rig.header->ShowSpine();
    EXPECT_EQ(rig.header->bubblePopper.Get()->bubbleAnim.state, "Default");
    EXPECT_EQ(rig.header->bubblePopper.Get()->hideTag.state, "HideReturn");
}

TEST(ChainHeaderScreen, TheGuessBubbleSubmitsOnceAndLocks) {
    HeaderRig rig;
    ChainChatHooks chat;
    bool chatFilled = false;
    chat.chatIsSelectedAndFilled = [&] { return chatFilled; };
    // Empties the header that the rig built, so that the second one, which knows the chat hooks,
    // is the only row shown.
    rig.header->ClearAndHide();
    // The chat hooks are passed by address and read chatFilled by reference, so changing the flag
    // later reaches this header without building it again.
    ChainBubbleManager* header = BuildChainHeader(*rig.root, rig.services, {10, true, &chat});
    header->SetNrOfBubbles(4, true);
    // Index 1 is a guess bubble; at an even index ActiveGuessBubble would have nothing to return.
    header->GoToBubble(1, true);
    ChainHeaderBubbleGuess* guess = header->ActiveGuessBubble();
    ASSERT_NE(guess, nullptr);
    int submits = 0;
    guess->ConfigureGuessMode([&] { ++submits; });
    // If the second call added a listener instead of replacing the first, one press of Enter would
    // count two submits.
    guess->ConfigureGuessMode([&] { ++submits; });  // configured again: still one listener
    rig.Run(1);
    EXPECT_TRUE(header->IsGuessInputActiveAndSelected());
    rig.Type("sun");
    rig.PressEnter();
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(guess->GetCurrentGuessInput(), "sun");
    guess->SetHasSubmitted();
    EXPECT_FALSE(guess->SubmitGuessButton.Get()->Object().ActiveSelf());
    EXPECT_FALSE(guess->GuessInput.Get()->Interactable());
    // Fires the event directly, past the input that is no longer interactable, to show that a
    // submitted guess is also locked against the event itself.
    guess->GuessInput.Get()->onSubmit.Invoke("sun");
    EXPECT_EQ(submits, 1);
    // A chat line being typed keeps the keyboard.
    chatFilled = true;
    // Clears the selection first, so that focus on the guess input could only come from
    // configuring it again.
    platform::EventSystem::Current()->SetSelectedGameObject(nullptr);
    guess->ConfigureGuessMode([] {});
    rig.Run(1);
    EXPECT_FALSE(guess->InputHasFocus());
}

}  // namespace
}  // namespace scrivora

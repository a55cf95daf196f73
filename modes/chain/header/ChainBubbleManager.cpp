// Keeps one bubble per turn (drawing at even, guessing at odd indices) and destroys the surplus so
// it does not stay on screen.
#include "modes/chain/header/ChainBubbleManager.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using State = ChainBubble::State;

namespace {

// Hidden at once (the row lays out without it), destroyed at the end of the frame.
void Discard(platform::SceneObject& object) {
    object.SetActive(false);
    platform::SceneObject::Destroy(&object);
}

}  // namespace

PromptHead ToPromptHead(const ChainPlayerHead& head) { return {head.Character, head.Name, head.HeadPlatform}; }

// Null for an index outside the row, such as the -1 that stands for no active bubble, and also for
// an entry whose bubble is gone.
ChainBubble* ChainBubbleManager::GetBubbleViaIdx(int i) const {
    if (i < 0 || i >= BubbleCount()) return nullptr;
    return Bubbles[static_cast<std::size_t>(i)].Get();
}

ChainHeaderBubbleGuess* ChainBubbleManager::ActiveGuessBubble() const {
    return dynamic_cast<ChainHeaderBubbleGuess*>(GetActiveBubble());
}

ChainHeaderBubbleDraw* ChainBubbleManager::ActiveDrawBubble() const {
    return dynamic_cast<ChainHeaderBubbleDraw*>(GetActiveBubble());
}

// Returns null when the container is gone, no template is set or the template makes another kind
// of bubble. The sibling order matters: Relayout places children in that order, so it puts the
// past counter in front and the future one behind.
ChainBubbleNumber* ChainBubbleManager::MakeCounter(bool past) {
    platform::SceneObject* container = BubbleContainer.Get();
    if (container == nullptr || !NumberBubbleTemplate) return nullptr;
    auto* counter = dynamic_cast<ChainBubbleNumber*>(NumberBubbleTemplate(*container));
    if (counter == nullptr) return nullptr;
    if (past) {
        counter->Object().SetAsFirstSibling();
        counter->SetState(State::IsPast, false);
    } else {
        counter->Object().SetAsLastSibling();
        counter->SetState(State::IsFuture, false);
    }
    return counter;
}

// Brings the row to the wanted length. Zero leaves everything as it is, and an equal count only
// shows the row, keeping the active bubble. Growing keeps the existing bubbles but restarts at
// index 0.
void ChainBubbleManager::SetNrOfBubbles(std::uint32_t targetNrOfBubbles, bool expandFirst) {
    // The cap is applied while the value is still unsigned, so the cast to int cannot overflow.
    const int target = static_cast<int>(std::min<std::uint32_t>(targetNrOfBubbles, 1000));
    if (target == 0) return;
    Object().SetActive(true);
    if (BubbleCount() == target) return;
    if (BubbleCount() > target) {
        // The surplus is destroyed, not only dropped from the list: it would stay on screen.
        while (BubbleCount() > target) {
            if (ChainBubble* extra = Bubbles.back().Get()) Discard(extra->Object());
            Bubbles.pop_back();
        }
        // With 8 bubbles, index 6 active and a target of 5, the active index becomes 4.
        if (activeBubbleIdx_ >= target) activeBubbleIdx_ = target - 1;
        Relayout();
        return;
    }
    const int maxBubbles = std::max(1, MaxBubbles);
    if (target > maxBubbles) {
        if (!CountBubblePast) CountBubblePast = MakeCounter(true);
        if (auto* past = CountBubblePast.Get()) past->Object().SetActive(false);
    } else if (auto* past = CountBubblePast.Get()) {
        past->Object().SetActive(false);
    }
    platform::SceneObject* container = BubbleContainer.Get();
    for (int i = BubbleCount(); i < target && container != nullptr; ++i) {
        // Parity goes by the index in the whole row, so growing from 3 to 5 adds a guess bubble at
        // 3 and a draw bubble at 4. A null result is stored too, which keeps index = turn - 1 for
        // the bubbles after it.
        const Template& make = i % 2 == 0 ? DrawBubbleTemplate : GuessBubbleTemplate;
        ChainBubble* bubble = make ? make(*container) : nullptr;
        Bubbles.emplace_back(bubble);
    }
    for (int i = 0; i < BubbleCount(); ++i)
        if (ChainBubble* bubble = GetBubbleViaIdx(i)) bubble->Object().SetActive(i < maxBubbles);
    activeBubbleIdx_ = 0;
    if (expandFirst)
        if (ChainBubble* first = GetBubbleViaIdx(0)) first->SetState(State::IsActive, false);
    if (target > maxBubbles) {
        if (!CountBubblePast) CountBubblePast = MakeCounter(true);
        if (!CountBubbleFuture) CountBubbleFuture = MakeCounter(false);
        if (auto* future = CountBubbleFuture.Get()) {
            // A counter kept from an earlier growth has to move behind the bubbles just made. With
            // 13 bubbles and a limit of 10, indices 0 to 9 show and it reads "+3".
            future->Object().SetAsLastSibling();
            future->SetCount(target - maxBubbles);
            future->Object().SetActive(true);
        }
    } else if (auto* future = CountBubbleFuture.Get()) {
        future->Object().SetActive(false);
    }
    Relayout();
}

// Makes bubble t active, those before it past and those after it future, and hides as many as
// exceed MaxBubbles. Stepping beyond the last bubble marks the row done and leaves
// activeBubbleIdx_ unchanged. A bubble being hidden keeps its old state; it gets the right one
// when it is shown again.
void ChainBubbleManager::GoToBubble(std::int32_t t, bool disableIfSameIdx) {
    const int n = BubbleCount();
    if (t > n || (disableIfSameIdx && t == n)) {
        SetAllBubblesDone(true);
        return;
    }
    // The number of bubbles to hide, spent on past ones first. With 13 bubbles and a limit of 10
    // it is 3: at t = 5, indices 0 to 2 hide. At t = 2 only index 0 can hide, since 1 is right
    // before the active one, so 11 and 12 hide as well.
    const int budget = std::max(0, n - std::max(1, MaxBubbles));
    int hidden = 0, hiddenPast = 0, hiddenFuture = 0;
    for (int i = 0; i < n; ++i) {
        ChainBubble* bubble = GetBubbleViaIdx(i);
        if (bubble == nullptr) continue;
        if (i == t) {
            bubble->Object().SetActive(true);
            bubble->SetState(State::IsActive, true);
        } else if (i < t) {
            if (hidden < budget && i != t - 1) {
                bubble->Object().SetActive(false);
                ++hidden, ++hiddenPast;
            } else {
                bubble->Object().SetActive(true);
                bubble->SetState(State::IsPast, true);
            }
        } else if (hidden < budget && i > (n - 1) - budget + hidden) {
            bubble->Object().SetActive(false);
            ++hidden, ++hiddenFuture;
        } else {
            bubble->Object().SetActive(true);
            bubble->SetState(State::IsFuture, true);
        }
    }
    activeBubbleIdx_ = t;
    if (auto* past = CountBubblePast.Get()) {
        // Activation comes before SetState, which a counter ignores while inactive.
        past->Object().SetActive(hiddenPast > 0);
        past->SetState(State::IsPast, false);
        past->SetCount(hiddenPast);
    }
    if (auto* future = CountBubbleFuture.Get()) {
        future->Object().SetActive(hiddenFuture > 0);
        future->SetState(State::IsFuture, false);
        future->SetCount(hiddenFuture);
    }
    Relayout();
}

void ChainBubbleManager::SetAllBubblesDone(bool withAnim) { SetBubblesDone(0, BubbleCount() - 1, withAnim); }

// endIdx is inclusive and both ends are clamped to the row, so an empty row is fine. The active
// index and the counters stay as they are; the new layout is needed because a header bubble
// shrinks when it becomes past.
void ChainBubbleManager::SetBubblesDone(std::int32_t startIdx, std::int32_t endIdx, bool withAnim) {
    for (int i = std::max(0, startIdx); i <= endIdx && i < BubbleCount(); ++i)
        if (ChainBubble* bubble = GetBubbleViaIdx(i)) bubble->SetState(State::IsPast, withAnim);
    Relayout();
}

void ChainBubbleManager::Clear() {
    for (const auto& handle : Bubbles)
        if (ChainBubble* bubble = handle.Get()) Discard(bubble->Object());
    Bubbles.clear();
    for (auto* counter : {CountBubblePast.Get(), CountBubbleFuture.Get()})
        if (counter != nullptr) Discard(counter->Object());
    // With the handles emptied, the next SetNrOfBubbles that needs counters makes new ones.
    CountBubblePast = nullptr;
    CountBubbleFuture = nullptr;
    activeBubbleIdx_ = -1;
}

void ChainBubbleManager::ClearAndHide() {
    Clear();
    Hide();
}

void ChainBubbleManager::Hide() { Object().SetActive(false); }

bool ChainBubbleManager::HasHeaderBubble(std::int32_t index) const {
    return dynamic_cast<ChainHeaderBubble*>(GetBubbleViaIdx(index)) != nullptr;
}

void ChainBubbleManager::SetUpPlayers(std::int32_t index, const ChainHeaderHeads& heads) {
    if (auto* bubble = dynamic_cast<ChainHeaderBubble*>(GetBubbleViaIdx(index)))
        bubble->SetUpPlayers({ToPromptHead(heads.Me), ToPromptHead(heads.Prev), ToPromptHead(heads.Next)});
}

void ChainBubbleManager::ShowSpine() {
    if (auto* popper = bubblePopper.Get()) popper->ShowSpine();
}

bool ChainBubbleManager::IsGuessInputActiveAndSelected() const {
    const ChainHeaderBubbleGuess* guess = ActiveGuessBubble();
    return guess != nullptr && guess->InputHasFocus();
}

// Centres the visible children around x = 0. Widths depend on state, so this runs after the states
// are set. For widths 440, 56 and 56 the total is 564 with two gaps: x starts at -282 and the
// centres fall at -62, 192 and 254.
void ChainBubbleManager::Relayout() {
    platform::SceneObject* container = BubbleContainer.Get();
    if (container == nullptr) return;
    static constexpr float kSpacing = 6;
    std::vector<std::pair<platform::SceneObject*, float>> shown;
    float total = 0;
    for (platform::SceneObject* child : container->Children()) {
        // Discarded bubbles remain children until the frame ends and must not take up space.
        if (!child->ActiveSelf() || child->IsBeingDestroyed()) continue;
        const auto* bubble = child->GetComponent<ChainBubble>();
        const float width = bubble != nullptr ? bubble->RowWidth() : 56.0f;
        shown.emplace_back(child, width);
        total += width + (shown.size() > 1 ? kSpacing : 0);
    }
    float x = -total / 2;
    for (auto& [child, width] : shown) {
        platform::RectTransform::Of(*child).SetAnchoredPosition({x + width / 2, 0});
        x += width + kSpacing;
    }
}

}  // namespace scrivora

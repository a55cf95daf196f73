// The Chain round counter over the framework's round display, with its timer on a copy of the phase
// timer.
#include "modes/chain/widgets/ChainRoundInfoDisplay.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Forwards round and timer calls to a display held by handle, looking it up afresh on each call.
// Show and Deactivate switch the display's object on and off, and the timer calls also check that
// the display has a timer.
void ChainRoundInfoDisplay::Show() {
    if (auto* display = display_.Get()) display->Object().SetActive(true);
}

void ChainRoundInfoDisplay::SetRound(std::uint32_t currentRound, std::uint32_t roundCount) {
    // Clamps before the cast, so a count of 3,000,000,000 becomes 2,147,483,647 instead of a
    // negative number.
    const auto total = static_cast<int>(std::min<std::uint32_t>(roundCount, std::numeric_limits<int>::max()));
    if (auto* display = display_.Get()) display->SetRounds(currentRound, total);
}

void ChainRoundInfoDisplay::StartTimer(const SyncedTimerState& timer, std::function<void()> onExpiry) {
    auto* display = display_.Get();
    if (display == nullptr) return;
    // With no timer set, the expiry action is dropped without being run.
    if (auto* countdown = display->Timer.Get()) countdown->Activate(timer, std::move(onExpiry), false);
}

void ChainRoundInfoDisplay::RemoveTimerAction() {
    if (auto* display = display_.Get())
        if (auto* countdown = display->Timer.Get()) countdown->RemoveAction();
}

void ChainRoundInfoDisplay::Deactivate() {
    auto* display = display_.Get();
    if (display == nullptr) return;
    if (auto* countdown = display->Timer.Get()) countdown->Deactivate();
    display->Object().SetActive(false);
}

}  // namespace scrivora

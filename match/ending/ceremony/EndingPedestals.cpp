// The one-, two- and three-place podium animations.
#include "match/ending/ceremony/EndingPedestals.h"

#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Counts down from PlaceCount(), so derived podiums only supply places. The lights-off wait comes
// once: place 3 forces it, and otherwise waitLightsOff decides. With three places and default
// times, the reveal takes 0.5 + 3 × 3 = 9.5 seconds.
platform::TimedStep OnePlayerPedestal::Animate(bool waitLightsOff, RevealPlace reveal) {
    for (int place = PlaceCount(); place >= 1; --place) {
        if (place == 3 || waitLightsOff) co_await platform::WaitSeconds(TimeWithLightsOff);
        waitLightsOff = false;
        EndingPedestalAvatar* avatar = Avatar(place);
        if (avatar == nullptr) continue;
        if (auto* light = avatar->Spotlight.Get()) light->Object().SetActive(true);
        if (reveal) reveal(place, *avatar);
        co_await platform::WaitSeconds(TimeWithPersonInSpotlight);
    }
}

}  // namespace scrivora

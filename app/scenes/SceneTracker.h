#pragma once
// A short history of the active scenes of one client: every change of the active scene
// adds the new scene's name, and the oldest of more than 50 names drops out. Scene-
// dependent features ask where the player came from. Main thread only.
#include <string>

#include "core/collections/DropoutList.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

class SceneTracker {
public:
    static constexpr std::uint32_t kHistoryLimit = 50;

    // Follows the active scene of `scenes` from now on; `scenes` outlives the tracker.
    explicit SceneTracker(platform::SceneManager& scenes);

    // The newest name, or empty when nothing was tracked.
    std::string GetLast() const;
    // The name before the newest, or empty with fewer than two.
    std::string GetSecondToLast() const;
    // The newest or the one before it is the menu.
    bool CameFromMenu() const;

    const DropoutList<std::string>& TrackedScenes() const { return trackedScenes_; }

private:
    DropoutList<std::string> trackedScenes_{kHistoryLimit};
    platform::Event<platform::Scene*, platform::Scene*>::Scoped subscription_;
};

}  // namespace scrivora

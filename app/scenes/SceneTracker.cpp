// Keeps the last 50 active scene names as the scene manager reports changes.
#include "app/scenes/SceneTracker.h"

#include "core/GlobalVars.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Appends the name of each newly active scene to a bounded history, which the queries read from
// its newest end.
SceneTracker::SceneTracker(platform::SceneManager& scenes) {
    subscription_ = scenes.ActiveSceneChanged.SubscribeScoped([this](platform::Scene*, platform::Scene* now) {
        // A change to no scene is recorded as an empty name and takes a place in the history.
        trackedScenes_.Add(now != nullptr ? now->Name() : std::string());
    });
}

std::string SceneTracker::GetLast() const {
    const auto count = trackedScenes_.Count();
    return count == 0 ? std::string() : trackedScenes_[count - 1];
}

std::string SceneTracker::GetSecondToLast() const {
    const auto count = trackedScenes_.Count();
    // With two names this reads index 0; the check keeps the index from going below zero.
    return count < 2 ? std::string() : trackedScenes_[count - 2];
}

bool SceneTracker::CameFromMenu() const {
    const std::string menu = GlobalVars::SCENE_ACTIVE_PLATFORM_MENU();
    return GetSecondToLast() == menu || GetLast() == menu;
}

}  // namespace scrivora

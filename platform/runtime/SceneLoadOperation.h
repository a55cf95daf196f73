#pragma once
// The progress of an asynchronous scene load or unload. Progress goes from 0 to 1;
// Completed is raised once, on the main thread, when the operation is done (also when
// it failed, e.g. for a scene name nobody registered).
#include <string>

#include "platform/runtime/Event.h"

namespace scrivora::platform {

class Scene;

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && succeeded_; }
    // The loaded scene, once done (nullptr for unloads and failures).
    Scene* GetScene() const { return scene_; }

    Event<SceneLoadOperation&> Completed;

private:
    friend class SceneManager;

    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool succeeded_ = false;
    Scene* scene_ = nullptr;
};

}  // namespace scrivora::platform

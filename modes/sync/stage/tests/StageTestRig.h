#pragma once
// A headless Sync stage: a runtime on a manual clock, a root object, the stage services
// with a record of sounds, and entry builders. Frames are stepped, never slept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/sync/stage/Audience_Abstract.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/tests/UiTestScene.h"

namespace scrivora::stage_test {

struct StageRig {
    platform::testing::UiTestScene scene;
    SyncStageServices services;
    platform::SceneObject* root = nullptr;
    std::vector<std::string> sounds;  // "clip@volume"

    StageRig() {
        root = platform::SceneObject::Create(scene.runtime, "Root");
        platform::RectTransform::Of(*root).SetSizeDelta({1280, 720});
        services.playSound = [this](const std::string& clip, float volume) {
            sounds.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
        };
        services.freeCharFromUsername = [](const std::string& nick) { return "free-" + nick; };
        scene.Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    // Runs game time forward in frames of 1/60 s.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

inline AudienceSlotData Player(const std::string& id, std::int32_t score = 0, bool you = false) {
    return {id, "nick-" + id, "char-" + id, Platform::None, score, you, false};
}
inline AudienceSlotData Viewer(const std::string& id, std::int32_t score = 0) {
    return {id, "viewer-" + id, "char-" + id, Platform::Twitch, score, false, false};
}

}  // namespace scrivora::stage_test

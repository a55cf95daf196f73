// Finds the first shown object of a name in the loaded scenes, then among those kept across loads.
#include "app/testswitches/ShownWidgets.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiDriver.h"

namespace scrivora {

using platform::SceneObject;
using platform::UiDriver;

SceneObject* FindShownWidget(platform::Runtime& runtime, std::string_view name) {
    platform::SceneManager& scenes = runtime.Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        if (platform::Scene* scene = scenes.GetSceneAt(i)) {
            for (SceneObject* root : scene->RootObjects())
                if (SceneObject* found = UiDriver::FindByName(*root, name, true)) return found;
        }
    }
    for (SceneObject* root : scenes.KeepAcrossLoadsScene().RootObjects())
        if (SceneObject* found = UiDriver::FindByName(*root, name, true)) return found;
    return nullptr;
}

}  // namespace scrivora

#pragma once
// Finds what a player sees by its object name: the first shown object of that name in the
// loaded scenes, then among the objects kept across loads (depth first in child order,
// inactive objects and everything under them skipped). The input script and the bots look
// for their widgets with it. Main thread only.
#include <string_view>

namespace scrivora::platform {
class Runtime;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

// Null when none is shown.
platform::SceneObject* FindShownWidget(platform::Runtime& runtime, std::string_view name);

}  // namespace scrivora

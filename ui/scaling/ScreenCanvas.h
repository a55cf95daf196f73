#pragma once
// The canvas every screen built in code lays out in: a root canvas in 1280 x 720 reference
// units, scaled to the window with width and height weighed alike.
//
//   platform::SceneObject& root = MakeScreenCanvas(runtime, "LobbyScreen");
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

inline constexpr platform::Vector2 kScreenReferenceSize{1280, 720};

// A new object `name` (a root object, or a child of `parent`) with its RectTransform, a
// Canvas drawn at `sortingOrder` and the scaler.
platform::SceneObject& MakeScreenCanvas(platform::Runtime& runtime, const std::string& name, int sortingOrder = 0,
                                        platform::SceneObject* parent = nullptr);

}  // namespace scrivora

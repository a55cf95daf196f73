#pragma once
// Small helpers for the widgets drawing/ builds in code (palette, contributor rows): a
// child with a rectangle at a position and size in its parent (pivot and anchors at the
// parent's bottom left unless given), a filled box, a text. Main thread only.
#include <string>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::widgets {

// A child whose rectangle starts at `position` (its bottom-left corner, in the parent's
// units from the parent's bottom-left corner) with the given size.
platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name, platform::Vector2 position,
                             platform::Vector2 size);
// A child stretched over the whole parent.
platform::SceneObject& Fill(platform::SceneObject& parent, const std::string& name);
platform::Image& Box(platform::SceneObject& parent, const std::string& name, platform::Vector2 position,
                     platform::Vector2 size, platform::Color color);
platform::Label& Text(platform::SceneObject& parent, const std::string& name, platform::Vector2 position,
                      platform::Vector2 size, const std::string& text, float fontSize,
                      platform::Color color = {0.1f, 0.1f, 0.12f, 1});
// Lets a caption too long for its box shrink, down to `minSize`, until it fits with its
// words whole (a wrapped caption keeps its lines); one that fits keeps its size.
platform::Label& ShrinkCaption(platform::Label& label, float minSize = 8);

}  // namespace scrivora::widgets

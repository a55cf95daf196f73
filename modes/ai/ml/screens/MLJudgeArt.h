#pragma once
// The judge robot's generated art in the shared palette: its face for each skin and
// animation the word choice and the presentation play, the speech bubble, and the stars
// and loss mark of a verdict. Each picture is painted once per process and shared.
// Main thread only.
#include <memory>
#include <string_view>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"

namespace scrivora::mljudgeart {

// The robot as the named skin ("unselected", "normal", "difficult") and animation
// ("intro", "action", "idle", "happy", "sad") show it; an unknown name looks like the
// first of its list.
std::shared_ptr<const platform::Sprite> Robot(std::string_view skin, std::string_view animation);

// The speech bubble: a white rounded box with a tail at its left (tinted by its image).
std::shared_ptr<const platform::Sprite> Bubble();
// A five-pointed star and the loss mark (a cross), white (tinted by their images).
std::shared_ptr<const platform::Sprite> Star();
std::shared_ptr<const platform::Sprite> Loss();

// The robot's body colour of a skin: muted until a word is picked, brighter for a
// difficult one.
platform::Color SkinColour(std::string_view skin);

}  // namespace scrivora::mljudgeart

#pragma once
// Builds the layer controls of a layered canvas from platform widgets: one row of
// buttons, each an image with an outline and a number label, whose click selects its
// layer, and a visibility toggle beside it that hides or shows the selected layer.
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class Button;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class LayerButton_Simple;
class LayerDrawModule;
class LayerToolHub;

struct LayerButtonWidgets {
    LayerToolHub* hub = nullptr;
    std::vector<LayerButton_Simple*> buttons;
    std::vector<platform::Button*> selectButtons;
    std::vector<platform::Button*> visibilityButtons;
};

// A hub under `parent` (a screen rectangle in a UI canvas) with one button per layer of
// `canvas`, initialised with its start layer selected.
LayerButtonWidgets BuildLayerButtons(platform::SceneObject& parent, LayerDrawModule& canvas, int activeStartLayer = 1);

}  // namespace scrivora

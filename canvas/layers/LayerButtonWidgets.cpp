// Builds a layered canvas's row of layer buttons from platform widgets.
#include "canvas/layers/LayerButtonWidgets.h"

#include <string>

#include "canvas/layers/LayerButton_Simple.h"
#include "canvas/layers/LayerDrawModule.h"
#include "canvas/layers/LayerToolHub.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// Builds a row object that carries the layout group and the hub, then one cell per canvas layer
// with its image, outline, label and visibility toggle. Handles and click listeners are wired
// while each cell is built, and the hub's Init runs last, because it numbers the buttons and
// selects the start layer. The vectors in the returned struct are filled in layer order, so index
// i in each belongs to layer i.
constexpr float kToggleSize = 24;  // the visibility toggle, in UI units
constexpr float kSpacing = 10;

platform::SceneObject& Child(platform::SceneObject& parent, std::string name) {
    auto* object = platform::SceneObject::Create(std::move(name), &parent);
    platform::RectTransform::Of(*object);
    return *object;
}

}  // namespace

LayerButtonWidgets BuildLayerButtons(platform::SceneObject& parent, LayerDrawModule& canvas, int activeStartLayer) {
    LayerButtonWidgets widgets;
    platform::SceneObject& row = Child(parent, "LayerButtons");
    auto* layout = row.AddComponent<platform::HorizontalLayoutGroup>();
    layout->SetSpacing(kSpacing);
    widgets.hub = row.AddComponent<LayerToolHub>();
    widgets.hub->DrawModule = &canvas;
    widgets.hub->ActiveStartLayer = activeStartLayer;
    for (int i = 0; i < canvas.TotalLayers(); ++i) {
        platform::SceneObject& cell = Child(row, "Layer " + std::to_string(i + 1));
        auto* bg = cell.AddComponent<platform::Image>();
        auto* select = cell.AddComponent<platform::Button>();
        auto* button = cell.AddComponent<LayerButton>();
        platform::SceneObject& outline = Child(cell, "Outline");
        auto& outlineRect = platform::RectTransform::Of(outline);
        // Stretched over the cell, the outline stays 6 units smaller than it while the button
        // animates: 39 in a 45 cell, 49 in a 55 one.
        outlineRect.SetAnchors({0, 0}, {1, 1});
        outlineRect.SetSizeDelta({-6, -6});
        auto* outlineImage = outline.AddComponent<platform::Image>();
        // Clicks must reach the cell's select button underneath.
        outlineImage->raycastTarget = false;
        platform::SceneObject& labelObject = Child(cell, "Label");
        auto* label = labelObject.AddComponent<platform::Label>();
        label->raycastTarget = false;
        platform::SceneObject& toggleObject = Child(cell, "Visibility");
        auto& toggleRect = platform::RectTransform::Of(toggleObject);
        toggleRect.SetAnchors({1, 1}, {1, 1});
        toggleRect.SetSizeDelta({kToggleSize, kToggleSize});
        auto* glyph = toggleObject.AddComponent<platform::Image>();
        auto* toggle = toggleObject.AddComponent<platform::Button>();
        button->ButtonBG = bg;
        button->Outline = outlineImage;
        button->LayerLabel = label;
        button->Glyph = glyph;
        // One image serves both handles, so the glyph colour, written last by
        // LayerButton::ToggleVisibilityInternal, is the one that stays.
        button->DisplayButtonBG = glyph;
        button->SetVisibleButton = &toggleObject;
        // Must happen before the hub's Init, which shows the toggle of the start layer again by
        // selecting it.
        toggleObject.SetActive(false);
        select->SetOnlyListener([button] { button->SelectLayer(); });
        toggle->SetOnlyListener([button] { button->ToggleVisibility(); });
        // The position in this list becomes the button's layer number.
        widgets.hub->LayerButtons.emplace_back(button);
        widgets.buttons.push_back(button);
        widgets.selectButtons.push_back(select);
        widgets.visibilityButtons.push_back(toggle);
    }
    widgets.hub->Init();
    return widgets;
}

}  // namespace scrivora

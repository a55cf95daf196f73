// Connects the layer buttons and labels to the layered canvas.
#include "canvas/layers/LayerToolHub.h"

#include <string>

#include "canvas/layers/LayerButton_Simple.h"
#include "platform/ui/Label.h"

namespace scrivora {

// Passes selection and visibility between the buttons and the canvas, and owns the step that keeps
// a single button selected. Init numbers the buttons by list position before it selects the start
// layer, since SelectLayer calls back into ForwardSelectLayer with that number.
void LayerToolHub::Init() {
    if (DrawModule) {
        for (std::size_t i = 0; i < LayerButtons.size(); ++i) {
            if (LayerButton_Simple* b = LayerButtons[i].Get()) b->Init(static_cast<int>(i), *this);
            (*VisibleLayer)[static_cast<int>(i)] = true;
        }
    }
    for (const auto& label : LayerLabels)
        if (platform::Label* l = label.Get()) l->SetText(std::to_string(LayerButtons.size()));
    if (ActiveStartLayer >= 0 && ActiveStartLayer < static_cast<int>(LayerButtons.size()))
        if (LayerButton_Simple* b = LayerButtons[static_cast<std::size_t>(ActiveStartLayer)].Get()) b->SelectLayer();
}

void LayerToolHub::ForwardSelectLayer(int layer) {
    // The calling button is left out, as it updates itself after this returns.
    for (std::size_t i = 0; i < LayerButtons.size(); ++i)
        if (static_cast<int>(i) != layer)
            if (LayerButton_Simple* b = LayerButtons[i].Get()) b->UnselectLayer();
    if (LayerDrawModule* canvas = DrawModule.Get()) canvas->SetLayer(layer);
    for (const auto& label : SelectedLayerLabels)
        if (platform::Label* l = label.Get()) l->SetText(std::to_string(layer + 1));
}

bool LayerToolHub::ForwardSetLayerVisible(int layer) {
    // A missing entry is created as false and so becomes visible, in line with GetLayerVisible.
    bool& visible = (*VisibleLayer)[layer];
    visible = !visible;
    const bool now = visible;
    if (LayerDrawModule* canvas = DrawModule.Get()) canvas->SetLayersVisible(VisibleLayer);
    return now;
}

bool LayerToolHub::GetLayerVisible(int layer) const {
    auto it = VisibleLayer->find(layer);
    return it != VisibleLayer->end() && it->second;
}

}  // namespace scrivora

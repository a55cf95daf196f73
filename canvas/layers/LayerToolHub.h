#pragma once
// The layer controls of a layered canvas: one button per layer, the labels showing the
// number of layers and the selected layer, and the visibility map the canvas reads once
// the first toggle handed it over. Call Init once the buttons are in place.
#include <memory>
#include <vector>

#include "canvas/layers/LayerDrawModule.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora::platform {
class Label;
}

namespace scrivora {

class LayerButton_Simple;

class LayerToolHub final : public platform::Component {
public:
    platform::Handle<LayerDrawModule> DrawModule;
    std::vector<platform::Handle<LayerButton_Simple>> LayerButtons;  // button i controls layer i
    std::vector<platform::Handle<platform::Label>> LayerLabels;
    std::vector<platform::Handle<platform::Label>> SelectedLayerLabels;
    int ActiveStartLayer = 1;
    std::shared_ptr<LayerDrawModule::VisibilityMap> VisibleLayer = std::make_shared<LayerDrawModule::VisibilityMap>();

    void Init();
    void ForwardSelectLayer(int layer);
    bool ForwardSetLayerVisible(int layer);
    bool GetLayerVisible(int layer) const;
};

}  // namespace scrivora

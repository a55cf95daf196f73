// Names and registers the stroke, fill and super sorting layers.
#include "drawing/factory/DrawingSortingLayers.h"

#include "platform/render/SortingLayers.h"

namespace scrivora {

std::string DrawingSortingLayers::Name(int layer, bool isFill, bool super) {
    return "SHAPES_" + std::to_string(layer + 1) + (isFill ? "_FILL" : "") + (super ? "_SUPER" : "");
}

void DrawingSortingLayers::RegisterAll(int highestLayer) {
    for (bool super : {false, true})
        for (int layer = 0; layer <= highestLayer; ++layer)
            for (bool fill : {true, false}) platform::SortingLayers::Add(Name(layer, fill, super));
}

}  // namespace scrivora

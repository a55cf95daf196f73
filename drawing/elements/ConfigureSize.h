#pragma once
// Sizes an element's renderer and hover collider from a brush size (hundredths of a world
// unit): a line's thickness and its edge radius (clamped to MinEdgeRadius..MaxEdgeRadius),
// a disc's radius and hover radius (half the thickness). Shapes have no size.
#include <cstdint>

#include "platform/runtime/Component.h"

namespace scrivora {

class DrawableElement;

class ConfigureSize final : public platform::Component {
public:
    float MinEdgeRadius = 0.1f;
    float MaxEdgeRadius = 0.2f;

    void Configure(DrawableElement& element, std::uint8_t size);
};

}  // namespace scrivora

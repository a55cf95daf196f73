#pragma once
// The sorting layers strokes are drawn on: "SHAPES_{n}" for the stroke layer n - 1, with
// "_FILL" for fills and "_SUPER" for strokes shown above everything else. Registered once
// at start-up for every layer in use; fills of a layer lie below its other strokes, and
// every super layer above every normal one.
#include <string>

namespace scrivora {

class DrawingSortingLayers {
public:
    // Layers 0 .. highestLayer (the stroke layers the scenes use).
    static constexpr int kHighestLayer = 7;

    static std::string Name(int layer, bool isFill, bool super);
    // Adds the layers that are not registered yet (idempotent).
    static void RegisterAll(int highestLayer = kHighestLayer);
};

}  // namespace scrivora

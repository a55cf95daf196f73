#pragma once
// Named sorting layers of 2D renderers, drawn in the order they were added ("Default",
// id 0, comes first). Renderers refer to a layer by id; a name that was never added
// has id 0, the engine's answer for an unknown layer. Project configuration adds the
// layers at start-up. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora::platform {

class SortingLayers {
public:
    // Adds a layer drawn above all existing ones; returns its id (the existing id if the
    // name is known).
    static int Add(std::string_view name);
    static int NameToID(std::string_view name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    // Draw position of the layer (0 for "Default"; unknown ids sort as "Default").
    static int GetLayerValueFromID(int id);
    static bool IsValid(int id);
    static std::vector<std::string> Names();
    // Back to "Default" alone (tests).
    static void Reset();
    // Changes with every layer added and every reset: layer values stay as they were while
    // it does not.
    static std::uint64_t Version();
};

}  // namespace scrivora::platform

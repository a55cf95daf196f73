// The sorting layers in the order they were added; ids are never reused, so a renderer's id stays
// meaningful.
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace scrivora::platform {
namespace {

// Keeps one process-wide list in which an entry's index is its draw position, while the id stored
// beside the name is what callers hold. Lookups scan that list and fall back to 0, which is both
// the id and the position of "Default", so that entry has to stay first. Add and Reset change the
// list and raise the version, which tells a caller that positions it has cached may be stale.
struct LayerEntry {
    std::string name;
    int id;
};

std::vector<LayerEntry>& Layers() {
    static std::vector<LayerEntry> layers{{"Default", 0}};
    return layers;
}

std::uint64_t g_version = 0;

}  // namespace

int SortingLayers::Add(std::string_view name) {
    auto& layers = Layers();
    // NameToID gives 0 both for "Default" and for a name not found; the second test keeps
    // "Default" from being added twice.
    if (int id = NameToID(name); id != 0 || name == "Default") return id;
    // Ids are never reused, so a renderer's id stays meaningful.
    int nextId = 0;
    for (const auto& l : layers) nextId = std::max(nextId, l.id + 1);
    layers.push_back({std::string(name), nextId});
    ++g_version;
    return nextId;
}

int SortingLayers::NameToID(std::string_view name) {
    for (const auto& l : Layers())
        if (l.name == name) return l.id;
    return 0;
}

std::string SortingLayers::IDToName(int id) {
    for (const auto& l : Layers())
        if (l.id == id) return l.name;
    return {};
}

int SortingLayers::GetLayerValueFromID(int id) {
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id) return int(i);
    // An unknown id gives the same 0 as "Default"; IsValid tells the two apart.
    return 0;
}

bool SortingLayers::IsValid(int id) {
    const auto& layers = Layers();
    return std::any_of(layers.begin(), layers.end(), [id](const LayerEntry& l) { return l.id == id; });
}

std::vector<std::string> SortingLayers::Names() {
    std::vector<std::string> names;
    for (const auto& l : Layers()) names.push_back(l.name);
    return names;
}

void SortingLayers::Reset() {
    Layers() = {{"Default", 0}};
    ++g_version;
}

std::uint64_t SortingLayers::Version() { return g_version; }

}  // namespace scrivora::platform

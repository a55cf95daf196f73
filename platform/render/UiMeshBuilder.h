#pragma once
// Meshes of the UI graphics in their rect transform's local units: images (simple,
// preserved aspect, filled horizontally, vertically or radially), raw images, labels
// (highlight marks, glyphs from the font atlas, underline and strike-through) and particle
// bursts (their living quads). The scene renderer maps them to pixels.
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/ui/UiDrawList.h"

namespace scrivora::platform {

class Image;
class RawImage;
class Label;
class UiFrameKey;

struct UiMeshPart {
    Mesh mesh;
    const Texture* texture = nullptr;
    FilterMode filter = FilterMode::Bilinear;
};

class UiMeshBuilder {
public:
    // `fonts` may be null: labels then draw nothing. `pixelsPerUnit` is the graphic's
    // local-to-screen scale, so glyphs are rendered at the size they appear.
    UiMeshBuilder(FontLibrary* fonts, float pixelsPerUnit) : fonts_(fonts), pixelsPerUnit_(pixelsPerUnit) {}

    // One graphic of the UI draw list, with its final colour and local rect.
    void Build(const UiDrawItem& item, std::vector<UiMeshPart>& out) const;
    // Adds to `key` what Build reads of the item's graphic beyond the item itself (kept
    // beside Build so the two read the same fields).
    static void AddInputs(const UiDrawItem& item, UiFrameKey& key);

private:
    void BuildImage(const Image& image, const UiDrawItem& item, std::vector<UiMeshPart>& out) const;
    void BuildRawImage(const RawImage& image, const UiDrawItem& item, std::vector<UiMeshPart>& out) const;
    void BuildLabel(const Label& label, const UiDrawItem& item, std::vector<UiMeshPart>& out) const;

    FontLibrary* fonts_;
    float pixelsPerUnit_;
};

}  // namespace scrivora::platform

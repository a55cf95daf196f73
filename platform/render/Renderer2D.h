#pragma once
// Base of the world renderers (sprites and vector shapes): a colour, a sorting layer id
// (see SortingLayers.h) and a sorting order within the layer. Each renderer builds its
// mesh in local units once per change (white; the colour is applied when batching, so a
// colour change costs nothing); the scene renderer sorts by layer, then order, then
// creation, and draws neighbours with the same texture as one batch.
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"

namespace scrivora::platform {

class Renderer2D : public Component {
public:
    Renderer2D();

    Color color = Color::White();
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // The cached local mesh, rebuilt first if something changed since.
    const Mesh& LocalMesh() const {
        if (meshDirty_) Rebuild();  // inline: the renderer asks every renderer each frame
        return mesh_;
    }
    // Bounds of the local mesh's vertices (empty rect at 0 for an empty mesh).
    const Rect& LocalBounds() const {
        LocalMesh();
        return bounds_;
    }
    virtual const Texture* MeshTexture() const { return nullptr; }
    virtual FilterMode MeshFilter() const { return FilterMode::Bilinear; }
    // How many times the mesh was built (tests and statistics).
    std::uint64_t BuildCount() const { return buildCount_; }
    std::uint64_t CreationIndex() const { return creationIndex_; }

    // Enabled renderers on active objects, in creation order.
    static const std::vector<Renderer2D*>& ActiveRenderers();
    // Counts the registry's changes other than a renderer appended at its end (removals,
    // insertions before the end): while it stays the same, the registry is what it was
    // then with renderers added behind.
    static std::uint64_t RegistryReorders();

protected:
    void MarkMeshDirty() { meshDirty_ = true; }
    virtual void BuildMesh(Mesh& mesh) const = 0;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Rebuild() const;
    mutable Mesh mesh_;
    mutable Rect bounds_;
    mutable bool meshDirty_ = true;
    mutable std::uint64_t buildCount_ = 0;
    std::uint64_t creationIndex_;
};

}  // namespace scrivora::platform

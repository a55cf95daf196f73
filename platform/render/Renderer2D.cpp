#include "platform/render/Renderer2D.h"

#include <algorithm>

namespace scrivora::platform {
namespace {
std::vector<Renderer2D*>& Registry() {
    static std::vector<Renderer2D*> renderers;
    return renderers;
}
std::uint64_t g_nextCreationIndex = 0;
}  // namespace

Renderer2D::Renderer2D() : creationIndex_(g_nextCreationIndex++) {}

const Mesh& Renderer2D::LocalMesh() const {
    if (meshDirty_) {
        mesh_.Clear();
        BuildMesh(mesh_);
        bounds_ = {};
        if (!mesh_.vertices.empty()) {
            Vector2 lo = mesh_.vertices[0].position, hi = lo;
            for (const Vertex& v : mesh_.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
            }
            bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        meshDirty_ = false;
        ++buildCount_;
    }
    return mesh_;
}

const std::vector<Renderer2D*>& Renderer2D::ActiveRenderers() { return Registry(); }

void Renderer2D::OnEnabled() {
    auto& all = Registry();
    // Kept in creation order, so equal sorting keys draw in a stable order.
    auto at = std::lower_bound(all.begin(), all.end(), this, [](const Renderer2D* a, const Renderer2D* b) {
        return a->creationIndex_ < b->creationIndex_;
    });
    all.insert(at, this);
}

void Renderer2D::OnDisabled() { std::erase(Registry(), this); }

}  // namespace scrivora::platform

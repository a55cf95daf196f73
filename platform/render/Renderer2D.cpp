// The world renderers' base and their runtime's registry of them kept in creation order; meshes
// are built into reused storage.
#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <atomic>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiRegistry.h"

namespace scrivora::platform {
namespace {
std::atomic<std::uint64_t> g_nextCreationIndex{0};
const std::vector<Renderer2D*> kNoRenderers;
}  // namespace

Renderer2D::Renderer2D() : creationIndex_(g_nextCreationIndex.fetch_add(1, std::memory_order_relaxed)) {}

void Renderer2D::Rebuild() const {
    // Built into storage kept between builds, then copied at its size: grown in place, a
    // new renderer's mesh reallocated as it grew and kept up to twice the memory it
    // needs, every page of it touched for the first time during the frame that adds it.
    thread_local Mesh scratch;
    thread_local bool building = false;
    if (building) {  // a mesh built from within another's build
        mesh_.Clear();
        BuildMesh(mesh_);
    } else {
        building = true;
        scratch.Clear();
        BuildMesh(scratch);
        building = false;
        mesh_.vertices.assign(scratch.vertices.begin(), scratch.vertices.end());
        mesh_.indices.assign(scratch.indices.begin(), scratch.indices.end());
    }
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

const std::vector<Renderer2D*>& Renderer2D::ActiveRenderers() {
    UiRegistry* ui = UiRegistry::Current();
    return ui ? ui->renderers : kNoRenderers;
}

std::uint64_t Renderer2D::RegistryReorders() {
    UiRegistry* ui = UiRegistry::Current();
    return ui ? ui->rendererReorders : 0;
}

void Renderer2D::OnEnabled() {
    UiRegistry& ui = UiRegistry::Of(GetRuntime());
    auto& all = ui.renderers;
    // Kept in creation order, so equal sorting keys draw in a stable order.
    auto at = std::lower_bound(all.begin(), all.end(), this, [](const Renderer2D* a, const Renderer2D* b) {
        return a->creationIndex_ < b->creationIndex_;
    });
    if (at != all.end()) ++ui.rendererReorders;
    all.insert(at, this);
}

void Renderer2D::OnDisabled() {
    UiRegistry& ui = UiRegistry::Of(GetRuntime());
    if (std::erase(ui.renderers, this) != 0) ++ui.rendererReorders;
}

}  // namespace scrivora::platform

#include "platform/render/Mesh.h"

namespace scrivora::platform {

void Mesh::Append(const Mesh& other, const Affine3& transform, Color tint) {
    const auto base = std::uint32_t(vertices.size());
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        vertices.push_back({transform.Apply(Vector3(v.position)).XY(), v.uv, v.color * tint});
    }
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace scrivora::platform

// Appends meshes with a transform and tint, growing geometrically since batches append thousands.
#include "platform/render/Mesh.h"

#include <algorithm>

namespace scrivora::platform {

// Both appends note the vertex count before they add anything, because an index counts from the
// start of its own mesh and must be shifted by that base. Three vertices with indices 0, 1, 2
// added to a mesh of four come out as 4, 5, 6. The source must be another mesh, since these
// vectors grow while it is read.
void Mesh::AppendAsIs(const Mesh& other) {
    const auto base = std::uint32_t(vertices.size());
    // With room for 100, 90 used and 20 coming, this reserves 200 rather than 110.
    if (vertices.capacity() < vertices.size() + other.vertices.size())
        vertices.reserve(std::max(vertices.size() + other.vertices.size(), vertices.capacity() * 2));
    if (indices.capacity() < indices.size() + other.indices.size())
        indices.reserve(std::max(indices.size() + other.indices.size(), indices.capacity() * 2));
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::Append(const Mesh& other, const Affine3& transform, Color tint) {
    const auto base = std::uint32_t(vertices.size());
    // Grow geometrically: batches append thousands of small meshes.
    if (vertices.capacity() < vertices.size() + other.vertices.size())
        vertices.reserve(std::max(vertices.size() + other.vertices.size(), vertices.capacity() * 2));
    if (indices.capacity() < indices.size() + other.indices.size())
        indices.reserve(std::max(indices.size() + other.indices.size(), indices.capacity() * 2));
    for (const Vertex& v : other.vertices) {
        vertices.push_back({transform.Apply(Vector3(v.position)).XY(), v.uv, v.color * tint});
    }
    // An empty source leaves the mesh as it was.
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace scrivora::platform

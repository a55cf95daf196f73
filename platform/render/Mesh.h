#pragma once
// Triangle meshes as the renderer backends consume them: positions, texture coordinates
// (0..1, v down the image) and a per-vertex colour, indexed in triples.
#include <cstdint>
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora::platform {

struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::White();
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    std::uint32_t AddVertex(Vector2 position, Color color = Color::White(), Vector2 uv = {}) {
        vertices.push_back({position, uv, color});
        return std::uint32_t(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Appends `other` with every position mapped through `transform` and every colour
    // multiplied by `tint`.
    void Append(const Mesh& other, const Affine3& transform, Color tint);
    // Appends `other` unchanged.
    void AppendAsIs(const Mesh& other);
};

}  // namespace scrivora::platform

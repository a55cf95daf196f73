// Builds a sprite's quad from its pixel size and region, flipping the region's bottom-up rows into
// texture rows.
#include "platform/render/SpriteRenderer.h"

#include <utility>

namespace scrivora::platform {

// Turns a sprite into two textured triangles centred on the origin. Size and SpriteUv supply the
// corners and texture coordinates that BuildMesh combines, and the setters mark the mesh dirty
// because its geometry depends on the sprite and the flips.
void SpriteUv(const Sprite& sprite, Vector2& uvMin, Vector2& uvMax) {
    const float w = sprite.texture ? float(sprite.texture->Width()) : 1.0f;
    const float h = sprite.texture ? float(sprite.texture->Height()) : 1.0f;
    const Rect r = sprite.rectPixels;
    // Sprite regions count y from the bottom of the image; texture rows from the top.
    uvMin = {r.x / w, 1.0f - (r.y + r.height) / h};
    // In a texture 100 high, a region with y 10 and height 20 gives v from 0.7 to 0.9.
    uvMax = {(r.x + r.width) / w, 1.0f - r.y / h};
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    MarkMeshDirty();
}

void SpriteRenderer::SetFlip(bool flipX, bool flipY) {
    flipX_ = flipX;
    flipY_ = flipY;
    MarkMeshDirty();
}

Vector2 SpriteRenderer::Size() const {
    if (!sprite_ || sprite_->pixelsPerUnit <= 0) return {};
    return sprite_->SizePixels() / sprite_->pixelsPerUnit;
}

const Texture* SpriteRenderer::MeshTexture() const {
    // The cast gives null when the sprite's texture is missing or of another type, and BuildMesh
    // then adds nothing.
    return sprite_ ? dynamic_cast<const Texture*>(sprite_->texture.get()) : nullptr;
}

FilterMode SpriteRenderer::MeshFilter() const {
    return sprite_ && sprite_->texture ? sprite_->texture->filterMode : FilterMode::Bilinear;
}

void SpriteRenderer::BuildMesh(Mesh& mesh) const {
    // A non-null texture also implies a sprite, so sprite_ can be dereferenced below.
    if (!MeshTexture()) return;
    const Vector2 half = Size() * 0.5f;
    Vector2 uv0, uv1;
    SpriteUv(*sprite_, uv0, uv1);
    // Flipping swaps coordinates, not corners, so the triangles keep their winding.
    if (flipX_) std::swap(uv0.x, uv1.x);
    if (flipY_) std::swap(uv0.y, uv1.y);
    // v grows down the image, so the lower corners take uv1.y.
    const auto a = mesh.AddVertex({-half.x, -half.y}, Color::White(), {uv0.x, uv1.y});
    const auto b = mesh.AddVertex({half.x, -half.y}, Color::White(), {uv1.x, uv1.y});
    const auto c = mesh.AddVertex({half.x, half.y}, Color::White(), {uv1.x, uv0.y});
    const auto d = mesh.AddVertex({-half.x, half.y}, Color::White(), {uv0.x, uv0.y});
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
}

}  // namespace scrivora::platform

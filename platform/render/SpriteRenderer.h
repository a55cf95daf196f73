#pragma once
// A sprite drawn in the world: a quad of the sprite's pixel size over its pixels per
// unit, centred on the object, optionally flipped.
#include <memory>

#include "platform/render/Renderer2D.h"

namespace scrivora::platform {

class SpriteRenderer final : public Renderer2D {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool flipX, bool flipY);
    // Size in local units (zero without a sprite).
    Vector2 Size() const;

    const Texture* MeshTexture() const override;
    FilterMode MeshFilter() const override;

protected:
    void BuildMesh(Mesh& mesh) const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    bool flipX_ = false;
    bool flipY_ = false;
};

// Texture coordinates of a sprite's region (u right, v down the image), as min and max.
void SpriteUv(const Sprite& sprite, Vector2& uvMin, Vector2& uvMax);

}  // namespace scrivora::platform

#pragma once
// Textures and sprites as the UI model sees them. The renderer's texture class derives
// from UiTexture; headless code can use PlaceholderTexture, which only knows its size.
#include <memory>
#include <string>

#include "platform/ui/UiMath.h"

namespace scrivora::platform {

enum class FilterMode { Point, Bilinear };

class UiTexture {
public:
    virtual ~UiTexture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    FilterMode filterMode = FilterMode::Bilinear;
};

class PlaceholderTexture final : public UiTexture {
public:
    PlaceholderTexture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int width_, height_;
};

// A region of a texture with its pixel density (pixels per UI unit at reference scale).
struct Sprite {
    std::string name;
    std::shared_ptr<const UiTexture> texture;
    Rect rectPixels;  // region of the texture
    float pixelsPerUnit = 100.0f;
    Vector2 SizePixels() const { return rectPixels.Size(); }

    static std::shared_ptr<const Sprite> FromTexture(std::string name, std::shared_ptr<const UiTexture> texture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        if (texture) sprite->rectPixels = {0, 0, float(texture->Width()), float(texture->Height())};
        sprite->texture = std::move(texture);
        return sprite;
    }
};

}  // namespace scrivora::platform

#pragma once
// A backend that draws through another and keeps the finished frame's pixels: they are read
// back just before the frame ends, while a window's back buffer still holds them (after
// presenting, its contents are undefined). Everything else, layers included, passes through.
#include <optional>
#include <span>

#include "platform/render/RenderBackend.h"

namespace scrivora {

class CapturingBackend final : public platform::RenderBackend {
public:
    explicit CapturingBackend(platform::RenderBackend& inner) : inner_(inner) {}

    // The last frame's pixels, once; none before a frame ended.
    std::optional<platform::RgbaImage> Take() {
        auto taken = std::move(captured_);
        captured_.reset();
        return taken;
    }

    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    void BeginFrame(platform::Color clear) override { inner_.BeginFrame(clear); }
    void DrawMesh(const platform::Mesh& mesh, const platform::Texture* texture, platform::FilterMode filter) override {
        inner_.DrawMesh(mesh, texture, filter);
    }
    void DrawMeshes(std::span<const platform::Mesh* const> meshes, const platform::Texture* texture,
                    platform::FilterMode filter) override {
        inner_.DrawMeshes(meshes, texture, filter);
    }
    void SetClip(std::optional<platform::PixelRect> clip) override { inner_.SetClip(clip); }
    platform::RgbaImage ReadPixels() override { return inner_.ReadPixels(); }
    void EndFrame() override {
        captured_ = inner_.ReadPixels();
        inner_.EndFrame();
    }
    bool SupportsLayers() const override { return inner_.SupportsLayers(); }
    bool HasLayer(int id) const override { return inner_.HasLayer(id); }
    void BeginLayer(int id, std::optional<LayerClear> clear) override { inner_.BeginLayer(id, clear); }
    void EndLayer() override { inner_.EndLayer(); }
    void DrawLayer(int id, platform::PixelRect region) override { inner_.DrawLayer(id, region); }
    std::uint64_t FrameToken() const override { return inner_.FrameToken(); }

private:
    platform::RenderBackend& inner_;
    std::optional<platform::RgbaImage> captured_;
};

}  // namespace scrivora

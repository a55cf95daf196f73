#pragma once
// The window backend on SDL2: a window with a renderer (GPU where the driver offers one,
// SDL's software renderer otherwise) that draws meshes with SDL_RenderGeometry. Textures
// are uploaded on first use and again when their version changes. Events: closing the
// window asks the runtime to quit, focus changes and resizes are reported to the runtime
// and the screen settings, input goes to Input(); text input is on while the window is. Main thread only; one window
// per program.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/ui/InputSource.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace scrivora::platform {

class Runtime;

struct WindowConfig {
    std::string title = "Scrivora";
    int widthPixels = 1280;
    int heightPixels = 720;
    bool resizable = true;
    bool preferGpu = true;
    bool vsync = true;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (widthPixels <= 0 || heightPixels <= 0) return "widthPixels and heightPixels must be above 0";
        return {};
    }
};

class SdlRenderBackend final : public RenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clear) override;
    void DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) override;
    void DrawMeshes(std::span<const Mesh* const> meshes, const Texture* texture, FilterMode filter) override;
    void SetClip(std::optional<PixelRect> clip) override;
    RgbaImage ReadPixels() override;
    void EndFrame() override;
    std::size_t UploadedTextureCount() const { return textures_.size(); }

    // Layers are render-target textures (where the renderer has them).
    bool SupportsLayers() const override;
    bool HasLayer(int id) const override;
    void BeginLayer(int id, std::optional<LayerClear> clear) override;
    void EndLayer() override;
    void DrawLayer(int id, PixelRect region) override;
    // The driver dropped the target textures' contents (a device reset): they are made anew.
    void LoseLayers();
    bool ShowsLastFrame() const override { return presented_ && !damaged_; }
    // The window's pixels were lost or resized (exposed, resized): the next frame is drawn.
    void MarkDamaged() { damaged_ = true; }

private:
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    // Uploads unused this many frames are freed (their texture is likely gone).
    static constexpr std::uint64_t kEvictAfterFrames = 600;
    SDL_Texture* Upload(const Texture& texture, FilterMode filter);

    SDL_Renderer* renderer_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Uploaded> textures_;
    std::unordered_map<int, Layer> layers_;
    bool inLayer_ = false;
    bool presented_ = false;
    bool damaged_ = false;
    // Scratch of DrawMesh, kept so a frame does not allocate.
    std::vector<SDL_Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

class SdlWindow {
public:
    // None (reason in `error`) when there is no display or SDL cannot make a window.
    static std::unique_ptr<SdlWindow> Open(const WindowConfig& config, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles pending window events; `runtime` (may be null) gets quit requests and focus,
    // the input source the keyboard, mouse, wheel and touch events.
    // Returns false once the window was asked to close.
    bool PumpEvents(Runtime* runtime);
    RenderBackend& Backend() { return *backend_; }
    // Feed of the input model (hand it to the event system).
    DeviceInputSource& Input() { return input_; }
    // Whether the renderer is a GPU one (false: SDL's software renderer, and an OpenGL
    // renderer whose driver rasterises on the CPU, such as Mesa's llvmpipe).
    bool IsAccelerated() const { return accelerated_; }
    std::string RendererName() const { return rendererName_; }
    // The OpenGL driver's renderer string (empty for renderers that are not OpenGL).
    std::string GlRendererName() const { return glRenderer_; }
    // Whether a GL renderer string names a driver that draws on the CPU.
    static bool IsSoftwareGlRenderer(const std::string& glRenderer);
    // The SDL window, for the display settings (render/SdlDisplaySettings).
    SDL_Window* NativeWindow() const { return window_; }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    DeviceInputSource input_;
    bool accelerated_ = false;
    bool closeRequested_ = false;
    std::string rendererName_;
    std::string glRenderer_;
};

}  // namespace scrivora::platform

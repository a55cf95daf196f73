#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/detail/SdlInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora::platform {
namespace {
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
}

int SdlRenderBackend::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    stats_ = {};
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture, FilterMode filter) {
    Uploaded& slot = textures_[texture.Id()];
    slot.lastUsedFrame = frame_;
    if (slot.texture && slot.version == texture.Version()) {
        SDL_SetTextureScaleMode(slot.texture, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        return slot.texture;
    }
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    // ABGR8888 is R, G, B, A in memory order on little-endian machines: our byte layout.
    slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                     texture.Height());
    slot.version = texture.Version();
    if (!slot.texture) {
        RuntimeLog::Warn(std::string("[Render] texture upload failed: ") + SDL_GetError());
        textures_.erase(texture.Id());
        return nullptr;
    }
    SDL_UpdateTexture(slot.texture, nullptr, texture.Pixels().pixels.data(), texture.Width() * 4);
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return slot.texture;
}

void SdlRenderBackend::DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) {
    if (mesh.Empty()) return;
    SDL_Texture* sdlTexture = texture ? Upload(*texture, filter) : nullptr;
    if (texture && !sdlTexture) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        vertices.push_back({{v.position.x, v.position.y},
                            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                            {v.uv.x, v.uv.y}});
    }
    std::vector<int> indices(mesh.indices.begin(), mesh.indices.end());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, sdlTexture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size())) != 0) {
        RuntimeLog::Warn(std::string("[Render] SDL_RenderGeometry failed: ") + SDL_GetError());
        return;
    }
    ++stats_.drawCalls;
    stats_.triangles += mesh.TriangleCount();
}

void SdlRenderBackend::SetClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

RgbaImage SdlRenderBackend::ReadPixels() {
    const int w = Width(), h = Height();
    RgbaImage image{std::uint32_t(std::max(w, 1)), std::uint32_t(std::max(h, 1))};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), int(image.width) * 4) !=
        0)
        RuntimeLog::Warn(std::string("[Render] SDL_RenderReadPixels failed: ") + SDL_GetError());
    return image;
}

void SdlRenderBackend::EndFrame() { SDL_RenderPresent(renderer_); }

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlWindow> {
        const std::string why = what + ": " + SDL_GetError();
        RuntimeLog::Warn("[Render] " + why);
        if (error) *error = why;
        return nullptr;
    };
    if (std::string problem = config.Validate(); !problem.empty()) {
        RuntimeLog::Warn("[Render] WindowConfig: " + problem);
        if (error) *error = "WindowConfig: " + problem;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video display");
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const Uint32 flags = SDL_WINDOW_SHOWN | (config.resizable ? Uint32(SDL_WINDOW_RESIZABLE) : 0u);
    window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.widthPixels, config.heightPixels, flags);
    if (!window->window_) return fail("cannot create the window");
    if (config.preferGpu) {
        window->renderer_ = SDL_CreateRenderer(
            window->window_, -1, SDL_RENDERER_ACCELERATED | (config.vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u));
    }
    if (!window->renderer_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!window->renderer_) return fail("cannot create a renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer_, &info);
    window->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    window->rendererName_ = info.name ? info.name : "";
    window->backend_ = std::make_unique<SdlRenderBackend>(window->renderer_);
    ScreenSettings::Main().SetSizePixels({float(window->backend_->Width()), float(window->backend_->Height())});
    SDL_StartTextInput();
    RuntimeLog::Debug("[Render] window open, renderer " + window->rendererName_);
    return window;
}

SdlWindow::~SdlWindow() {
    backend_.reset();  // textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user also releases SDL's own helpers (its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlWindow::PumpEvents(Runtime* runtime) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const float pixelsPerPoint = windowW > 0 ? float(backend_->Width()) / float(windowW) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto input = detail::TranslateSdlEvent(event, {float(windowW), float(windowH)}, pixelsPerPoint))
            input_.Push(std::move(*input));
        if (event.type == SDL_QUIT) {
            if (!runtime || runtime->RequestQuit()) closeRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ScreenSettings::Main().SetSizePixels({float(backend_->Width()), float(backend_->Height())});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (runtime) runtime->NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (runtime) runtime->NotifyFocus(false);
                    break;
                default: break;
            }
        }
    }
    return !closeRequested_;
}

}  // namespace scrivora::platform

// The SDL2 window backend: textures and meshes drawn with SDL_RenderGeometry, with a check for
// software GL renderers.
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

// The renderer string of the GL context SDL's OpenGL renderers leave current.
std::string CurrentGlRenderer(const std::string& sdlRenderer) {
    // rfind from position 0 is a prefix test, so the OpenGL ES renderer names pass as well.
    // Without a current context glGetString has nothing to answer for, hence the empty result.
    if (sdlRenderer.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}
}  // namespace

bool SdlWindow::IsSoftwareGlRenderer(const std::string& glRenderer) {
    // Looks for the name anywhere in the string, since drivers add versions and other details
    // around it. The match is case-sensitive, and an empty string gives false.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (glRenderer.find(cpu) != std::string::npos) return true;
    return false;
}

// The renderer is borrowed: SdlWindow creates and destroys it, and it has to outlive this backend
// because the destructor still frees textures through SDL.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, uploaded] : textures_) SDL_DestroyTexture(uploaded.texture);
    LoseLayers();
}

bool SdlRenderBackend::SupportsLayers() const { return SDL_RenderTargetSupported(renderer_) == SDL_TRUE; }

// A layer made for another output size counts as absent. After a resize the caller therefore
// learns that the old contents are no use, and BeginLayer makes a new texture.
bool SdlRenderBackend::HasLayer(int id) const {
    const auto at = layers_.find(id);
    return at != layers_.end() && at->second.width == Width() && at->second.height == Height();
}

// Opens a layer for drawing until EndLayer. A texture of the right size keeps its contents, so
// without `clear` the new meshes land on top of what is there; with it, only the given rectangle
// is wiped first.
void SdlRenderBackend::BeginLayer(int id, std::optional<LayerClear> clear) {
    // Layers do not nest: one left open is closed before the next becomes the target.
    if (inLayer_) EndLayer();
    const int w = Width(), h = Height();
    Layer& layer = layers_[id];
    if (!layer.texture || layer.width != w || layer.height != h) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        layer.width = w;
        layer.height = h;
        if (!layer.texture) {
            RuntimeLog::Warn(std::string("[Render] layer texture failed: ") + SDL_GetError());
            // Drops the entry that layers_[id] made above, so HasLayer cannot report a layer that
            // has no texture.
            layers_.erase(id);
            return;
        }
    }
    if (SDL_SetRenderTarget(renderer_, layer.texture) != 0) {
        RuntimeLog::Warn(std::string("[Render] cannot draw into a layer: ") + SDL_GetError());
        return;
    }
    inLayer_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) {
        const SDL_Rect r{clear->rect.x, clear->rect.y, std::max(clear->rect.width, 0), std::max(clear->rect.height, 0)};
        // The fill has to replace pixels, alpha included. Blended, a clear colour with alpha 0
        // would leave the old contents standing.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear->color.r), ToByte(clear->color.g), ToByte(clear->color.b),
                               ToByte(clear->color.a));
        SDL_RenderFillRect(renderer_, &r);
    }
}

void SdlRenderBackend::EndLayer() {
    if (!inLayer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    inLayer_ = false;
}

// Copies the region to the same place on the window, as layer and window share one pixel grid.
// Blending is off, so the copy replaces what was there. Does nothing while a layer is open, when
// the target would be that layer and not the window.
void SdlRenderBackend::DrawLayer(int id, PixelRect region) {
    const auto at = layers_.find(id);
    if (at == layers_.end() || inLayer_) return;
    const SDL_Rect r{region.x, region.y, std::max(region.width, 0), std::max(region.height, 0)};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(at->second.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, at->second.texture, &r, &r);
}

void SdlRenderBackend::LoseLayers() {
    // Keeps ShowsLastFrame false until the next present, so a frame is not skipped on the strength
    // of layers that are gone.
    damaged_ = true;
    // The window becomes the target again before the textures go, so SDL is not left drawing into
    // a destroyed one.
    if (inLayer_) EndLayer();
    for (auto& [id, layer] : layers_) SDL_DestroyTexture(layer.texture);
    layers_.clear();
}

// The output size in pixels, which on a high-density display can be larger than the window size in
// points. Stays 0 if SDL cannot tell.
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
        // A texture last drawn in frame 100 survives frame 700 (600 is not above the limit) and is
        // freed at the start of frame 701.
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

// Returns the SDL texture kept for this texture's id, made anew when the version differs. The
// cache owns it: the pointer holds until a later version replaces it or BeginFrame evicts it.
SDL_Texture* SdlRenderBackend::Upload(const Texture& texture, FilterMode filter) {
    Uploaded& slot = textures_[texture.Id()];
    slot.lastUsedFrame = frame_;
    if (slot.texture && slot.version == texture.Version()) {
        // Set on a cache hit too, because the same texture may be drawn with another filter than
        // last time.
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
        // Removing the entry keeps null textures out of the cache and lets the next draw try
        // again. `slot` dangles from here on.
        textures_.erase(texture.Id());
        return nullptr;
    }
    // The last argument is the row length in bytes, four per pixel: a 256 pixel wide texture has
    // rows of 1024.
    SDL_UpdateTexture(slot.texture, nullptr, texture.Pixels().pixels.data(), texture.Width() * 4);
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return slot.texture;
}

void SdlRenderBackend::DrawMesh(const Mesh& mesh, const Texture* texture, FilterMode filter) {
    const Mesh* one = &mesh;
    DrawMeshes({&one, 1}, texture, filter);
}

// Joins the meshes into one vertex list and sends them as a single geometry call, so they must
// share the texture and filter. Vertices are always copied into SDL's layout; indices are copied
// only when there is more than one mesh.
void SdlRenderBackend::DrawMeshes(std::span<const Mesh* const> meshes, const Texture* texture, FilterMode filter) {
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Mesh* m : meshes) {
        vertexCount += m->vertices.size();
        indexCount += m->indices.size();
    }
    // Also catches an empty span, which makes the meshes[0] below valid.
    if (indexCount == 0) return;
    SDL_Texture* sdlTexture = texture ? Upload(*texture, filter) : nullptr;
    // A failed upload draws nothing; going on with a null texture would paint the mesh in its
    // plain vertex colours.
    if (texture && !sdlTexture) return;
    vertices_.clear();
    vertices_.reserve(vertexCount);
    indices_.clear();
    for (const Mesh* m : meshes) {
        // Taken before this mesh's vertices are added: after a first mesh of 4 vertices, index 0
        // of the second becomes 4.
        const auto base = std::uint32_t(vertices_.size());
        for (const Vertex& v : m->vertices) {
            vertices_.push_back({{v.position.x, v.position.y},
                                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                 {v.uv.x, v.uv.y}});
        }
        // One mesh alone keeps its indices; merged ones are moved past the earlier ones.
        if (meshes.size() > 1)
            for (std::uint32_t i : m->indices) indices_.push_back(base + i);
    }
    const std::uint32_t* indices = meshes.size() > 1 ? indices_.data() : meshes[0]->indices.data();
    // Matters for untextured meshes; textured ones blend by the mode Upload set on the texture.
    // BeginFrame and BeginLayer leave this at none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The raw form takes our 32-bit indices as they are.
    const SDL_Vertex* first = vertices_.data();
    // Position, colour and texture coordinates sit together in each SDL_Vertex, so all three step
    // by its whole size.
    const int stride = int(sizeof(SDL_Vertex));
    if (SDL_RenderGeometryRaw(renderer_, sdlTexture, &first->position.x, stride, &first->color, stride,
                              &first->tex_coord.x, stride, int(vertices_.size()), indices, int(indexCount),
                              int(sizeof(std::uint32_t))) != 0) {
        RuntimeLog::Warn(std::string("[Render] SDL_RenderGeometry failed: ") + SDL_GetError());
        return;
    }
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
}

// No value lifts the clip, while a rectangle of zero size is still a clip. Negative sizes are
// raised to zero.
void SdlRenderBackend::SetClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Reads the current render target, so it belongs before EndFrame: SDL does not keep the back
// buffer's contents after a present. The image is at least 1 by 1, and a failed read still returns
// it, with a warning.
RgbaImage SdlRenderBackend::ReadPixels() {
    const int w = Width(), h = Height();
    RgbaImage image{std::uint32_t(std::max(w, 1)), std::uint32_t(std::max(h, 1))};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), int(image.width) * 4) !=
        0)
        RuntimeLog::Warn(std::string("[Render] SDL_RenderReadPixels failed: ") + SDL_GetError());
    return image;
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderPresent(renderer_);
    // Together these make ShowsLastFrame true until MarkDamaged or LoseLayers is called.
    presented_ = true;
    damaged_ = false;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlWindow> {
        const std::string why = what + ": " + SDL_GetError();
        RuntimeLog::Warn("[Render] " + why);
        if (error) *error = why;
        return nullptr;
    };
    // Checked before SDL is touched, so a bad config leaves nothing to undo.
    if (std::string problem = config.Validate(); !problem.empty()) {
        RuntimeLog::Warn("[Render] WindowConfig: " + problem);
        if (error) *error = "WindowConfig: " + problem;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video display");
    // From here the object owns what is made: a failure below returns through its destructor,
    // which copes with a missing renderer or window and gives back the video subsystem. `fail`
    // reads SDL's error text before that clean-up runs.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const Uint32 flags = SDL_WINDOW_SHOWN | (config.resizable ? Uint32(SDL_WINDOW_RESIZABLE) : 0u);
    window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.widthPixels, config.heightPixels, flags);
    if (!window->window_) return fail("cannot create the window");
    if (config.preferGpu) {
        window->renderer_ = SDL_CreateRenderer(
            window->window_, -1, SDL_RENDERER_ACCELERATED | (config.vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u));
    }
    // Reached both when no GPU is wanted and when the GPU renderer could not be made.
    if (!window->renderer_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!window->renderer_) return fail("cannot create a renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer_, &info);
    window->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    window->rendererName_ = info.name ? info.name : "";
    // Asked right after the renderer is made, while its GL context is still current.
    window->glRenderer_ = CurrentGlRenderer(window->rendererName_);
    if (!window->glRenderer_.empty()) {
        RuntimeLog::Debug("[Render] GL renderer: " + window->glRenderer_);
        // SDL calls every OpenGL renderer accelerated, a CPU driver included.
        if (IsSoftwareGlRenderer(window->glRenderer_)) window->accelerated_ = false;
    }
    window->backend_ = std::make_unique<SdlRenderBackend>(window->renderer_);
    // Gives the first size directly; later ones arrive through PumpEvents.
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
    // Taken once for the whole batch of events: a window 800 points wide with 1600 pixels of
    // output gives 2. A width of 0 falls back to 1 instead of dividing by it.
    const float pixelsPerPoint = windowW > 0 ? float(backend_->Width()) / float(windowW) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto input = detail::TranslateSdlEvent(event, {float(windowW), float(windowH)}, pixelsPerPoint))
            input_.Push(std::move(*input));
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) backend_->LoseLayers();
        if (event.type == SDL_QUIT) {
            // The runtime may refuse, and the window then stays open; without a runtime the
            // request is granted at once.
            if (!runtime || runtime->RequestQuit()) closeRequested_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                // SDL sends this for size changes made by the program as well as by the user, so a
                // size set through SdlDisplaySettings also arrives here.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ScreenSettings::Main().SetSizePixels({float(backend_->Width()), float(backend_->Height())});
                    backend_->MarkDamaged();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED: backend_->MarkDamaged(); break;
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
    // closeRequested_ is not reset, so after an accepted close later calls return false too.
    return !closeRequested_;
}

}  // namespace scrivora::platform

// Loads the Latin and CJK faces on SDL2_ttf and picks a face per code point.
#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {

struct FontLibrary::Face {
    std::vector<std::uint8_t> bytes;  // SDL_ttf reads the file from here while fonts are open
    int index = 0;
};

namespace {

// These are indices into faces_, so they must match the order of the files array in Load.
constexpr int kLatin = 0, kLatinBold = 1, kCjk = 2;
constexpr std::size_t kNoGlyph = static_cast<std::size_t>(-1);

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Reads raw bytes without skipping whitespace. An empty file gives the same empty vector as
    // one that cannot be opened, and Load treats both as missing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TTF_Font* AsFont(void* font) { return static_cast<TTF_Font*>(font); }

}  // namespace

FontLibrary::FontLibrary(FontLibraryConfig config) : config_(std::move(config)) {}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, and before faces_ is destroyed after this body, because
    // open fonts still read from the bytes held there.
    for (auto& [key, font] : openFonts_) TTF_CloseFont(AsFont(font));
    openFonts_.clear();
    TTF_Quit();
}

std::shared_ptr<FontLibrary> FontLibrary::Load(const FontLibraryConfig& config, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<FontLibrary> {
        RuntimeLog::Error("[Fonts] " + why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (std::string problem = config.Validate(); !problem.empty()) return fail("FontLibraryConfig: " + problem);
    // A failure up to here returns before a library exists, so no destructor runs and no TTF_Quit
    // is owed.
    if (TTF_Init() != 0) return fail(std::string("TTF_Init failed: ") + TTF_GetError());
    std::shared_ptr<FontLibrary> library(new FontLibrary(config));  // from here its destructor balances TTF_Init
    const std::string files[3] = {config.latinFile, config.latinBoldFile, config.cjkFile};
    for (int i = 0; i < 3; ++i) {
        auto face = std::make_unique<Face>();
        face->bytes = ReadFile(config.fontFolder + "/" + files[i]);
        if (face->bytes.empty()) {
            if (i == kLatin) return fail("font file missing: " + config.fontFolder + "/" + files[i]);
            RuntimeLog::Warn("[Fonts] font file missing, falling back to the Latin face: " + files[i]);
            face.reset();
        }
        // Pushed even when null, so that a missing bold file does not shift the CJK face to
        // another index. It also has to precede OpenFont, which looks the face up in faces_.
        library->faces_.push_back(std::move(face));
        // Opening at the measuring size proves that the file is usable and leaves that font in the
        // cache for Advance, Metrics and FaceFor. Only the Latin face is required; the others
        // become null and are skipped when a face is picked.
        if (library->faces_.back() && !library->OpenFont(i, config.measureSizePixels)) {
            if (i == kLatin) return fail("font file unreadable: " + files[i]);
            library->faces_.back().reset();
        }
    }
    return library;
}

void* FontLibrary::OpenFont(int face, int pixelSize) const {
    const auto key = std::make_pair(face, pixelSize);
    // Only successful opens are cached, one font per face and size, and the destructor closes
    // them. A failed open is tried and logged again on the next call.
    if (auto it = openFonts_.find(key); it != openFonts_.end()) return it->second;
    if (face < 0 || face >= int(faces_.size()) || !faces_[std::size_t(face)]) return nullptr;
    const Face& f = *faces_[std::size_t(face)];
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), int(f.bytes.size()));
    // The argument 1 hands the stream over to SDL_ttf, which closes it with the font, or at once
    // if opening fails.
    TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, f.index) : nullptr;
    if (!font) {
        RuntimeLog::Warn(std::string("[Fonts] cannot open face: ") + TTF_GetError());
        return nullptr;
    }
    openFonts_[key] = font;
    return font;
}

int FontLibrary::FaceFor(char32_t codePoint, const GlyphStyle& style) const {
    const int base = style.bold && faces_[kLatinBold] ? kLatinBold : kLatin;
    // A label set to the CJK asset uses that face first (its Latin letters match its kana).
    if (style.fontAsset == "Cjk" && faces_.size() > kCjk && faces_[kCjk] &&
        TTF_GlyphIsProvided32(AsFont(OpenFont(kCjk, config_.measureSizePixels)), codePoint))
        return kCjk;
    // The base face comes before CJK, so text without the CJK asset keeps its Latin letters in the
    // Latin design and borrows only the characters that face lacks.
    if (TTF_GlyphIsProvided32(AsFont(OpenFont(base, config_.measureSizePixels)), codePoint)) return base;
    if (faces_.size() > kCjk && faces_[kCjk] &&
        TTF_GlyphIsProvided32(AsFont(OpenFont(kCjk, config_.measureSizePixels)), codePoint))
        return kCjk;
    return base;  // the Latin face's missing-glyph box
}

float FontLibrary::Advance(char32_t codePoint, const GlyphStyle& style) const {
    if (codePoint == U'\n' || codePoint == U'\r') return 0;
    const int face = FaceFor(codePoint, style);
    const auto key = std::make_pair(face, codePoint);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_Font* font = AsFont(OpenFont(face, config_.measureSizePixels));
        // The font object is shared with Glyph when the sizes match, so the style is reset to keep
        // the cached advance independent of bold or italic.
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
        it = advances_.emplace(key, float(advance)).first;
    }
    // One cached measurement serves every font size by scaling. With a measuring size of 48, an
    // advance of 30 becomes 30 * 24 / 48 = 15 at font size 24.
    return it->second * style.fontSize / float(config_.measureSizePixels);
}

LineMetrics FontLibrary::Metrics(const GlyphStyle& style) const {
    TTF_Font* font =
        AsFont(OpenFont(style.bold && faces_[kLatinBold] ? kLatinBold : kLatin, config_.measureSizePixels));
    const float scale = style.fontSize / float(config_.measureSizePixels);
    // SDL_ttf reports the descent as a negative number below the baseline, so it is negated to
    // give a positive distance.
    return {float(TTF_FontAscent(font)) * scale, float(-TTF_FontDescent(font)) * scale,
            float(TTF_FontLineSkip(font)) * scale};
}

void FontLibrary::BeginFrame() {
    // Place adds pages without checking the limit, so a frame may go over it and the reset waits
    // until the next one begins. Glyphs and pages go together because glyphs refer to pages by
    // index; pointers returned by Glyph before the reset are no longer valid.
    if (pages_.size() <= config_.maxAtlasPages) return;
    RuntimeLog::Debug("[Fonts] glyph atlas full, starting over");
    glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

bool FontLibrary::Place(int width, int height, AtlasGlyph& glyph) {
    const int size = config_.atlasSizePixels;
    // A glyph that with its gap exceeds a whole page would not fit on a new one either. Glyph then
    // records it as having no image.
    if (width + 1 > size || height + 1 > size) return false;
    // Glyphs fill shelves from left to right, each as high as its tallest glyph. On a 64-pixel
    // page, 30x20 glyphs go to x 0 and 31; the third would need 62 + 31 = 93, so it starts a new
    // shelf at y 21.
    if (pages_.empty() || shelfX_ + width + 1 > size) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height + 1 > size) {
        pages_.push_back(std::make_shared<Texture>(RgbaImage(std::uint32_t(size), std::uint32_t(size))));
        pages_.back()->filterMode = FilterMode::Bilinear;
        // Packing continues on the newest page only; space left on earlier pages is not revisited.
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    glyph.page = pages_.size() - 1;
    glyph.rect = {shelfX_, shelfY_, width, height};
    shelfX_ += width + 1;  // one transparent pixel between glyphs keeps bilinear sampling clean
    shelfHeight_ = std::max(shelfHeight_, height + 1);
    return true;
}

const AtlasGlyph* FontLibrary::Glyph(char32_t codePoint, const GlyphStyle& style, int pixelSize) {
    if (codePoint == U' ' || codePoint == U'\n' || codePoint == U'\r' || codePoint == U'\t') return nullptr;
    pixelSize = std::clamp(pixelSize, 1, config_.maxGlyphPixels);
    const int face = FaceFor(codePoint, style);
    int flags = style.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    if (style.bold && face != kLatinBold) flags |= TTF_STYLE_BOLD;  // synthetic bold where no bold cut exists
    // The flags are part of the key because one face can be drawn in several styles. Bold Latin
    // with a bold cut uses face 1 without the bold flag, while bold CJK uses face 2 with it.
    const auto key = std::make_tuple(face, pixelSize, flags, codePoint);
    // Failures are cached too, marked by kNoGlyph, so a character that cannot be drawn is not
    // rendered again on each request.
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.page == kNoGlyph ? nullptr : &it->second;

    AtlasGlyph glyph;
    glyph.page = kNoGlyph;
    glyph.pixelSize = pixelSize;
    TTF_Font* font = AsFont(OpenFont(face, pixelSize));
    SDL_Surface* rendered = nullptr;
    if (font) {
        TTF_SetFontStyle(font, flags);
        rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    }
    SDL_Surface* argb = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (argb && argb->w > 0 && argb->h > 0 && Place(argb->w, argb->h, glyph)) {
        glyph.ascentPixels = TTF_FontAscent(font);
        RgbaImage& pixels = pages_[glyph.page]->EditPixels();
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped by pitch, which may be larger than width times four.
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                     y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                std::uint8_t* dst = pixels.Pixel(std::uint32_t(glyph.rect.x + x), std::uint32_t(glyph.rect.y + y));
                dst[0] = dst[1] = dst[2] = 255;  // white; the run colour tints it
                // In ARGB8888 the alpha is the top byte of the 32-bit value on any byte order, so
                // it is shifted out and not read by byte position.
                dst[3] = std::uint8_t(src[x] >> 24);
            }
        }
        SDL_UnlockSurface(argb);
    } else {
        glyph.page = kNoGlyph;
    }
    if (argb) SDL_FreeSurface(argb);
    auto [it, inserted] = glyphs_.emplace(key, glyph);
    return it->second.page == kNoGlyph ? nullptr : &it->second;
}

}  // namespace scrivora::platform

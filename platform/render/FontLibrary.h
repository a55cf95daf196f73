#pragma once
// The game's fonts on SDL2_ttf (FreeType): a Latin face with its bold cut and a CJK face
// used for every code point the Latin face lacks (and first, for labels whose font
// asset is "Cjk"). It measures text for the UI layout and
// renders glyphs, once per face, pixel size and style, into shared atlas pages.
//
// The font files come from assets/fonts (copied from Debian's font packages by the
// setup step). SDL2_ttf needs no window. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextMeasurer.h"

namespace scrivora::platform {

struct FontLibraryConfig {
    std::string fontFolder;  // holds the three files below
    std::string latinFile = "Latin.ttf";
    std::string latinBoldFile = "Latin-Bold.ttf";
    std::string cjkFile = "Cjk.ttc";
    // Advances are measured at this size and scaled, so layout is independent of the
    // size glyphs are drawn at.
    int measureSizePixels = 64;
    // Glyphs are never rendered larger (bigger text is scaled up from this size).
    int maxGlyphPixels = 192;
    int atlasSizePixels = 1024;
    // Past this many atlas pages the cache starts over (at a frame start), so labels that
    // auto-size through many sizes cannot grow it without bound.
    std::size_t maxAtlasPages = 8;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (measureSizePixels <= 0) return "measureSizePixels must be above 0";
        if (maxGlyphPixels <= 0) return "maxGlyphPixels must be above 0";
        if (atlasSizePixels < maxGlyphPixels * 2) return "atlasSizePixels must be at least twice maxGlyphPixels";
        return {};
    }
};

// Where a rendered glyph sits in the atlas, in pixels of its rendered size. The bitmap
// is the glyph's line box: its top row is `ascentPixels` above the baseline and its left
// column at the pen position.
struct AtlasGlyph {
    std::size_t page = 0;
    PixelRect rect;
    int ascentPixels = 0;
    int pixelSize = 0;
};

class FontLibrary {
public:
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // None when the Latin face cannot be loaded (reason in `error`); a missing bold or
    // CJK face only logs a warning and falls back to the Latin face.
    static std::shared_ptr<FontLibrary> Load(const FontLibraryConfig& config, std::string* error = nullptr);

    float Advance(char32_t codePoint, const GlyphStyle& style) const;
    LineMetrics Metrics(const GlyphStyle& style) const;
    // Renders (or finds) a glyph; none for code points no face has or that draw nothing.
    const AtlasGlyph* Glyph(char32_t codePoint, const GlyphStyle& style, int pixelSize);
    const std::vector<std::shared_ptr<Texture>>& AtlasPages() const { return pages_; }
    // Called before a frame is drawn: empties the glyph cache when it has too many pages.
    void BeginFrame();
    std::size_t CachedGlyphCount() const { return glyphs_.size(); }
    const FontLibraryConfig& Config() const { return config_; }

private:
    struct Face;
    explicit FontLibrary(FontLibraryConfig config);
    int FaceFor(char32_t codePoint, const GlyphStyle& style) const;
    void* OpenFont(int face, int pixelSize) const;  // TTF_Font*
    bool Place(int width, int height, AtlasGlyph& glyph);

    FontLibraryConfig config_;
    std::vector<std::unique_ptr<Face>> faces_;  // 0 Latin, 1 Latin bold, 2 CJK (may be absent)
    mutable std::map<std::pair<int, int>, void*> openFonts_;
    mutable std::map<std::pair<int, char32_t>, float> advances_;  // at the measuring size
    std::map<std::tuple<int, int, int, char32_t>, AtlasGlyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// Label layout measured with real fonts.
class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    float Advance(char32_t codePoint, const GlyphStyle& style) const override {
        return fonts_->Advance(codePoint, style);
    }
    LineMetrics Metrics(const GlyphStyle& style) const override { return fonts_->Metrics(style); }

private:
    std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace scrivora::platform

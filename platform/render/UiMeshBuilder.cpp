// Builds the meshes of images (with their fill modes), raw images and labels in their rect
// transform's local units.
#include "platform/render/UiMeshBuilder.h"

#include <cmath>
#include <numbers>

#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiFrameKey.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"

namespace scrivora::platform {
namespace {

// Turns one item of the UI draw list into triangle meshes, each part tied to at most one texture.
// Build picks a path by the graphic's dynamic type; that path works out colour, rectangle and
// texture coordinates, lets the quad or fan helper add the vertices, and appends the parts to
// `out` in drawing order. AddInputs tests the same types and records what those paths read. The
// two must change together: a field read by a Build path but absent from the key would let a
// changed graphic pass as unchanged.
Color Greyscale(Color c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

// A rectangle as two triangles; uv0 is the top-left texture coordinate, uv1 bottom-right.
void AddQuad(Mesh& mesh, Rect r, Color color, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1}) {
    // Local y points up while v counts down from the top row, so the bottom corners take uv1.y and
    // the top corners uv0.y.
    const auto a = mesh.AddVertex({r.x, r.y}, color, {uv0.x, uv1.y});
    const auto b = mesh.AddVertex({r.x + r.width, r.y}, color, {uv1.x, uv1.y});
    const auto c = mesh.AddVertex({r.x + r.width, r.y + r.height}, color, {uv1.x, uv0.y});
    const auto d = mesh.AddVertex({r.x, r.y + r.height}, color, {uv0.x, uv0.y});
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
}

// Radial fill: a fan around the centre from the origin edge, `amount` of a full turn.
void AddRadialFill(Mesh& mesh, Rect r, Color color, Vector2 uv0, Vector2 uv1, float amount, int origin,
                   bool clockwise) {
    // Segments in a full turn, 3.75 degrees each; an amount of 0.25 uses 24 of them.
    constexpr int kSteps = 96;
    const Vector2 c = r.Center();
    const float startAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = startAngle[std::clamp(origin, 0, 3)] * std::numbers::pi_v<float> / 180.0f;
    // With y up, a positive sweep turns counter-clockwise, so clockwise needs the minus sign.
    // Amount 0.25 clockwise from origin 2 runs from 90 degrees (top) to 0 (right).
    const float sweep = 2.0f * std::numbers::pi_v<float> * Clamp01(amount) * (clockwise ? -1.0f : 1.0f);
    auto uvOf = [&](Vector2 p) {
        const float tx = r.width > 0 ? (p.x - r.x) / r.width : 0, ty = r.height > 0 ? (p.y - r.y) / r.height : 0;
        return Vector2{Lerp(uv0.x, uv1.x, tx), Lerp(uv1.y, uv0.y, ty)};
    };
    auto onBorder = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Distance along the ray to the left or right side, then to the top or bottom; the nearer
        // one is the border. In a 4 by 2 rectangle at 45 degrees these are 2.83 and 1.41, giving
        // the offset (1, 1) on the top side. A component near zero yields a huge distance, which
        // avoids the division and lets the other side win.
        const float sx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e30f;
        const float sy = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e30f;
        const float s = std::min(sx, sy);
        return Vector2{c.x + dx * s, c.y + dy * s};
    };
    const int steps = std::max(1, int(std::ceil(kSteps * Clamp01(amount))));
    const auto hub = mesh.AddVertex(c, color, uvOf(c));
    std::uint32_t previous = 0;
    // Runs to `steps` inclusive, since n segments need n + 1 border vertices; the first one only
    // starts the fan.
    for (int i = 0; i <= steps; ++i) {
        const Vector2 p = onBorder(start + sweep * float(i) / float(steps));
        const auto v = mesh.AddVertex(p, color, uvOf(p));
        if (i > 0) mesh.AddTriangle(hub, previous, v);
        previous = v;
    }
}

// A texture as drawn: which one, its pixels' version and its filter.
void AddTexture(const UiTexture* texture, UiFrameKey& key) {
    const auto* pixels = dynamic_cast<const Texture*>(texture);
    // The id tells apart two textures that occupied the same address one after the other. A null
    // or pixel-less texture is recorded as 0.
    key.Add(pixels ? pixels->Id() : std::uint64_t{0});
    key.Add(pixels ? pixels->Version() : std::uint64_t{0});
    key.Add(texture ? texture->filterMode : FilterMode::Bilinear);
}

// Written ahead of a graphic's fields, because each kind records a different set of them.
enum class KeyedKind : std::uint8_t { Nothing, Label, Image, RawImage, Burst };

}  // namespace

void UiMeshBuilder::AddInputs(const UiDrawItem& item, UiFrameKey& key) {
    if (const auto* label = dynamic_cast<const Label*>(item.graphic)) {
        // Text, rich-text switch and layout settings bump the version; the rect is the item's.
        key.Add(KeyedKind::Label);
        key.Add(label->Version());
        // Tint and greyscale are applied in BuildLabel and not in the layout, so they are recorded
        // beside the version.
        key.Add(label->tint);
        key.Add(label->greyscale);
        key.Add(static_cast<const void*>(&TextMeasurement::Current()));
        return;
    }
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        // A sprite is immutable once shared; its texture's pixels are not.
        const Sprite* sprite = image->GetSprite().get();
        key.Add(KeyedKind::Image);
        key.Add(static_cast<const void*>(sprite));
        if (sprite) {
            AddTexture(sprite->texture.get(), key);
            // An address can be reused once a sprite is freed, so the values behind the pointer
            // are recorded as well.
            key.Add(sprite->rectPixels);
            key.Add(sprite->pixelsPerUnit);
        }
        key.Add(image->greyscale);
        key.Add(image->preserveAspect);
        key.Add(image->type);
        // Fill settings are recorded for unfilled images too: changing one there costs a needless
        // rebuild but cannot leave an old mesh on screen.
        key.Add(image->fillMethod);
        key.Add(image->fillOrigin);
        key.Add(image->fillClockwise);
        key.Add(image->FillAmount());
        return;
    }
    if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
        key.Add(KeyedKind::RawImage);
        key.Add(static_cast<const void*>(raw->texture.get()));
        AddTexture(raw->texture.get(), key);
        key.Add(raw->greyscale);
        key.Add(raw->uvRect);
        return;
    }
    if (const auto* burst = dynamic_cast<const ParticleBurstGraphic*>(item.graphic)) {
        // Living particles move every frame; a finished burst draws nothing.
        key.Add(KeyedKind::Burst);
        if (!burst->burst.Finished()) key.MarkUnusable();
        return;
    }
    key.Add(KeyedKind::Nothing);  // Build draws no other graphic
}

// Appends to `out` without clearing it, so one vector can collect several graphics. An unknown
// graphic, or one with nothing to show, adds no part.
void UiMeshBuilder::Build(const UiDrawItem& item, std::vector<UiMeshPart>& out) const {
    if (!item.graphic) return;
    if (const auto* label = dynamic_cast<const Label*>(item.graphic)) return BuildLabel(*label, item, out);
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) return BuildImage(*image, item, out);
    if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) return BuildRawImage(*raw, item, out);
    if (const auto* burst = dynamic_cast<const ParticleBurstGraphic*>(item.graphic)) {
        // The burst's origin is the centre of its rect.
        UiMeshPart part;
        const Rect& r = item.localRect;
        burst->burst.AppendMesh(part.mesh, {r.x + r.width / 2, r.y + r.height / 2}, item.color);
        if (!part.mesh.Empty()) out.push_back(std::move(part));
    }
}

// Fits the sprite's aspect first and cuts the fill second, so the fill amount is a share of the
// fitted rectangle and not of the item's whole rectangle. Without a sprite the part has no texture
// and is a plain coloured shape.
void UiMeshBuilder::BuildImage(const Image& image, const UiDrawItem& drawItem, std::vector<UiMeshPart>& out) const {
    Rect r = drawItem.localRect;
    Color color = drawItem.color;
    if (image.greyscale) color = Greyscale(color);
    if (color.a <= 0) return;
    UiMeshPart item;
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (image.GetSprite()) {
        item.texture = dynamic_cast<const Texture*>(image.GetSprite()->texture.get());
        if (!item.texture) return;  // a placeholder texture has no pixels to draw
        item.filter = item.texture->filterMode;
        SpriteUv(*image.GetSprite(), uv0, uv1);
        const Vector2 size = image.GetSprite()->SizePixels();
        if (image.preserveAspect && size.x > 0 && size.y > 0 && r.width > 0 && r.height > 0) {
            const float spriteAspect = size.x / size.y, rectAspect = r.width / r.height;
            // The relatively wider sprite keeps the full width and is centred vertically: 200 by
            // 100 pixels in a 100 by 100 rectangle gives height 50, moved up by 25. The other
            // branch does the same across the width.
            if (spriteAspect > rectAspect) {
                const float h = r.width / spriteAspect;
                r = {r.x, r.y + (r.height - h) / 2, r.width, h};
            } else {
                const float w = r.height * spriteAspect;
                r = {r.x + (r.width - w) / 2, r.y, w, r.height};
            }
        }
    }
    if (image.type == ImageType::Filled) {
        const float amount = Clamp01(image.FillAmount());
        if (amount <= 0) return;
        if (image.fillMethod == FillMethod::Radial360) {
            AddRadialFill(item.mesh, r, color, uv0, uv1, amount, image.fillOrigin, image.fillClockwise);
            out.push_back(std::move(item));
            return;
        }
        if (image.fillMethod == FillMethod::Horizontal) {
            // Rectangle and texture range are cut by the same share, so the picture is uncovered,
            // not squeezed. At amount 0.25, width 200 and u from 0 to 1, the left origin keeps the
            // first 50 units with u 0 to 0.25; origin 1 keeps the last 50 with u 0.75 to 1.
            const float w = r.width * amount;
            const float du = (uv1.x - uv0.x) * amount;
            if (image.fillOrigin == 1) {
                r = {r.x + r.width - w, r.y, w, r.height};
                uv0.x = uv1.x - du;
            } else {
                r.width = w;
                uv1.x = uv0.x + du;
            }
        } else {
            // Any method other than radial or horizontal fills vertically. As v grows downwards, a
            // quarter filled from the bottom keeps v 0.75 to 1, and from the top 0 to 0.25.
            const float h = r.height * amount;
            const float dv = (uv1.y - uv0.y) * amount;
            if (image.fillOrigin == 1) {  // from the top
                r = {r.x, r.y + r.height - h, r.width, h};
                uv1.y = uv0.y + dv;
            } else {
                r.height = h;
                uv0.y = uv1.y - dv;
            }
        }
    }
    AddQuad(item.mesh, r, color, uv0, uv1);
    out.push_back(std::move(item));
}

void UiMeshBuilder::BuildRawImage(const RawImage& image, const UiDrawItem& drawItem,
                                  std::vector<UiMeshPart>& out) const {
    const auto* texture = dynamic_cast<const Texture*>(image.texture.get());
    if (!texture) return;
    Color color = drawItem.color;
    if (image.greyscale) color = Greyscale(color);
    UiMeshPart item;
    item.texture = texture;
    item.filter = texture->filterMode;
    const Rect uv = image.uvRect;  // y from the bottom of the image
    // Turns the bottom-based rect into top-based v: y 0 with height 0.25 becomes v 0.75 at the top
    // edge and 1 at the bottom.
    AddQuad(item.mesh, drawItem.localRect, color, {uv.x, 1.0f - (uv.y + uv.height)}, {uv.x + uv.width, 1.0f - uv.y});
    out.push_back(std::move(item));
}

// Sorts the quads into highlight marks, one mesh per atlas page, and lines, so a label needs few
// parts however its glyphs are spread over the pages.
void UiMeshBuilder::BuildLabel(const Label& label, const UiDrawItem& drawItem, std::vector<UiMeshPart>& out) const {
    if (!fonts_) return;
    const TextLayoutResult& layout = label.LayoutResult();
    const std::vector<StyledRun>& runs = label.Runs();
    const Color base = drawItem.color;
    // A run's own colour replaces the item's RGB and is multiplied by the tint, but still fades
    // with the item's alpha. A run alpha multiplies on top: item 0.5 and run 0.5 give 0.25 for an
    // opaque run colour.
    auto runColor = [&](const RunStyle& style) {
        Color c = base;
        if (style.color)
            c = {style.color->r * label.tint.r, style.color->g * label.tint.g, style.color->b * label.tint.b,
                 style.color->a * base.a};
        if (style.alpha) c.a *= *style.alpha;
        return label.greyscale ? Greyscale(c) : c;
    };

    UiMeshPart marks, lines;
    // Spare slots for pages that may appear while glyphs are fetched below; the resize in the loop
    // covers any beyond them.
    std::vector<UiMeshPart> pages(fonts_->AtlasPages().size() + 8);
    for (const LaidOutGlyph& g : layout.glyphs) {
        if (g.runIndex >= runs.size()) continue;
        const RunStyle& style = runs[g.runIndex].style;
        const Color color = runColor(style);
        if (style.mark) AddQuad(marks.mesh, g.rect, *style.mark * Color{1, 1, 1, base.a});
        // Six percent of the font size, but at least one screen pixel: at scale 1, size 10 gives 1
        // instead of 0.6. The inner max prevents a division by zero.
        const float thickness = std::max(g.fontSize * 0.06f, 1.0f / std::max(pixelsPerUnit_, 1e-3f));
        // Marks and lines are added before the glyph lookup, so a character without an atlas image
        // still gets them.
        if (style.underline)
            AddQuad(lines.mesh, {g.rect.x, g.baselineY - g.fontSize * 0.12f, g.rect.width, thickness}, color);
        if (style.strikethrough)
            AddQuad(lines.mesh, {g.rect.x, g.baselineY + g.fontSize * 0.28f, g.rect.width, thickness}, color);

        GlyphStyle glyphStyle;
        glyphStyle.fontSize = g.fontSize;
        glyphStyle.bold = style.bold;
        glyphStyle.italic = style.italic;
        glyphStyle.fontAsset = label.FontAsset();
        const int pixelSize = int(std::lround(g.fontSize * pixelsPerUnit_));
        if (pixelSize <= 0) continue;
        const AtlasGlyph* atlas = fonts_->Glyph(g.codePoint, glyphStyle, pixelSize);
        if (!atlas) continue;
        // Uses the size the atlas glyph really has, so the quad keeps the label's scale even if
        // that differs from the requested size.
        const float unitsPerPixel = g.fontSize / float(atlas->pixelSize);
        // The bottom edge lies at ascent minus height from the baseline: ascent 18 and height 24
        // put it 6 pixels below.
        const Rect quad{g.rect.x, g.baselineY + float(atlas->ascentPixels - atlas->rect.height) * unitsPerPixel,
                        float(atlas->rect.width) * unitsPerPixel, float(atlas->rect.height) * unitsPerPixel};
        const auto& page = fonts_->AtlasPages()[atlas->page];
        // Divides both axes by the width, which relies on square pages.
        const float size = float(page->Width());
        if (atlas->page >= pages.size()) pages.resize(atlas->page + 1);
        AddQuad(pages[atlas->page].mesh, quad, color, {float(atlas->rect.x) / size, float(atlas->rect.y) / size},
                {float(atlas->rect.x + atlas->rect.width) / size, float(atlas->rect.y + atlas->rect.height) / size});
    }
    // Marks go first to lie behind the glyphs, lines last to lie over them.
    if (!marks.mesh.Empty()) out.push_back(std::move(marks));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Also skips unused spare slots, whose index may have no atlas page.
        if (pages[i].mesh.Empty()) continue;
        pages[i].texture = fonts_->AtlasPages()[i].get();
        out.push_back(std::move(pages[i]));
    }
    if (!lines.mesh.Empty()) out.push_back(std::move(lines));
}

}  // namespace scrivora::platform

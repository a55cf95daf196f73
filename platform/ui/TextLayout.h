#pragma once
// Lays styled runs out into lines inside a rectangle: wrapping at spaces (and after
// East Asian characters), <nobr> spans kept whole, words longer than a line broken per
// character, alignment, margins, auto-size and truncation. Pure function of its inputs,
// measured through a TextMeasurer, so the renderer and the headless model agree.
#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// Truncate hides the lines below the rectangle; Ellipsis also cuts a line wider than the
// rectangle and ends it with "…" (meant for single lines without wrapping).
enum class TextOverflowMode { Overflow, Truncate, Ellipsis };

struct TextMargins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct TextLayoutSettings {
    std::string fontAsset;  // passed to the measurer; the renderer picks the face
    float fontSize = 36.0f;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    TextMargins margins;
    bool wrapping = true;
    TextOverflowMode overflow = TextOverflowMode::Overflow;
};

struct LaidOutGlyph {
    char32_t codePoint = 0;
    Rect rect;  // in the coordinates of the layout rectangle (y up)
    float baselineY = 0;
    float fontSize = 0;
    std::size_t runIndex = 0;
    std::size_t sourceIndex = 0;  // code point index in the plain text of all runs
    int line = 0;
};

struct LaidOutLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0;  // trailing spaces excluded
    float height = 0;
    float baselineY = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;  // visible glyphs only
    std::vector<LaidOutLine> lines;    // visible lines only
    int lineCount = 0;                 // all lines, hidden ones included
    float fontSizeUsed = 0;
    Vector2 contentSize;  // of all lines, margins excluded
    bool truncated = false;

    // Link id of the glyph under `point` (layout coordinates); empty if none.
    std::string LinkAt(Vector2 point, const std::vector<StyledRun>& runs) const;
};

class TextLayout {
public:
    static TextLayoutResult Layout(const std::vector<StyledRun>& runs, const TextLayoutSettings& settings,
                                   const Rect& rect, const TextMeasurer& measurer);

    // Width of the longest line without wrapping, margins included.
    static float PreferredWidth(const std::vector<StyledRun>& runs, const TextLayoutSettings& settings,
                                const TextMeasurer& measurer);
    // Height when wrapped at `width` (margins included; width <= 0: no wrapping).
    static float PreferredHeight(const std::vector<StyledRun>& runs, const TextLayoutSettings& settings, float width,
                                 const TextMeasurer& measurer);
};

}  // namespace scrivora::platform

// Breaks styled runs into lines (at spaces and after East Asian characters, <nobr> kept whole),
// shrinks auto-sized text until its words stay whole, aligns the lines and ellipsises what
// does not fit.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/ui/UiUtf.h"
#include "platform/ui/WordCuts.h"

namespace scrivora::platform {
namespace {

// One code point with its measurements and the index of its run. Breaking and placing work on a
// flat list of these, so a line or a word can span several runs.
struct Item {
    char32_t cp;
    std::size_t run;
    std::size_t source;
    float advance;
    float fontSize;
    LineMetrics metrics;
    bool noBreak;
};

// Slack for rounding errors in summed advances and heights. The wrap, fit, ellipsis and truncation
// tests share it, so that they agree on what still fits.
constexpr float kFitEpsilon = 1e-3f;

std::vector<Item> Flatten(const std::vector<StyledRun>& runs, float baseSize, std::string_view font,
                          const TextMeasurer& measurer) {
    std::vector<Item> items;
    std::size_t source = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const RunStyle& style = runs[r].style;
        // A run's own size is resolved against the base size, so relative sizes shrink and grow
        // along with auto-size. Negative results become 0.
        const float size = std::max(0.0f, style.size ? style.size->Resolve(baseSize) : baseSize);
        const GlyphStyle glyph{size, style.bold, style.italic, font};
        const LineMetrics metrics = measurer.Metrics(glyph);
        for (char32_t cp : DecodeUtf8(runs[r].text)) {
            // Counted before the carriage return is dropped, so source indexes stay true to the
            // plain text: in "a\r\nb" the b has index 3 although it is the third item.
            const std::size_t index = source++;
            if (cp == U'\r') continue;
            // A newline stays in the list with no width, because BreakLines needs it to end the
            // line.
            items.push_back(
                {cp, r, index, cp == U'\n' ? 0.0f : measurer.Advance(cp, glyph), size, metrics, style.noBreak});
        }
    }
    return items;
}

struct LineRange {
    std::size_t begin, end;  // end excludes a forced line break
};

struct Lines {
    std::vector<LineRange> ranges;
    bool wordCut = false;  // some line ends inside a word: no break point was left
};

// Fills each line greedily and cuts at the last break point once a glyph overflows. With advances
// of 5 and 22 available, "ab cde" overflows at d (20 + 5), is cut after the space, and c moves
// down, so the second line starts with a width of 5 before d is added. The ranges cover the items
// in order, leaving out only newlines.
Lines BreakLines(const std::vector<Item>& items, bool wrap, float available) {
    Lines out;
    std::vector<LineRange>& lines = out.ranges;
    std::size_t start = 0, lastBreak = 0;
    bool haveBreak = false;
    float width = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& g = items[i];
        if (g.cp == U'\n') {
            lines.push_back({start, i});
            start = i + 1;
            width = 0;
            haveBreak = false;
            continue;
        }
        // Spaces hang past the edge; any other glyph that overflows starts a new line.
        if (wrap && i > start && !IsLineSpace(g.cp) && width + g.advance > available + kFitEpsilon) {
            // Without a break point on this line the cut falls right before the overflowing glyph.
            const std::size_t cut = (haveBreak && lastBreak > start) ? lastBreak : i;
            if (cut == i && CutsWord(items[i - 1].cp, items[i - 1].noBreak, items[i].cp)) out.wordCut = true;
            lines.push_back({start, cut});
            start = cut;
            width = 0;
            // Glyphs between the cut and i have already been passed by the loop, so their advances
            // must be counted again for the new line.
            for (std::size_t k = start; k < i; ++k) width += items[k].advance;
            haveBreak = false;
        }
        width += g.advance;
        // The break point lies after the glyph, so a space stays at the end of its line. Spaces
        // inside a noBreak run offer none, which holds the span together.
        if (!g.noBreak && (IsLineSpace(g.cp) || BreaksAfter(g.cp))) {
            lastBreak = i + 1;
            haveBreak = true;
        }
    }
    // Added unconditionally: empty text still yields one empty line, and text ending in a newline
    // gets an empty last line.
    lines.push_back({start, items.size()});
    return out;
}

struct Measured {
    std::vector<Item> items;
    std::vector<LineRange> ranges;
    bool wordCut = false;
    std::vector<float> widths, heights, ascents;
    float maxWidth = 0, totalHeight = 0;
};

// Does the whole measuring pass for one font size: flatten, break, then find each line's extents.
// Layout repeats it for each size it tries, as both advances and break points depend on the size.
Measured Measure(const std::vector<StyledRun>& runs, float fontSize, std::string_view font, bool wrap, float available,
                 const TextMeasurer& measurer) {
    Measured m;
    m.items = Flatten(runs, fontSize, font, measurer);
    Lines lines = BreakLines(m.items, wrap, available);
    m.ranges = std::move(lines.ranges);
    m.wordCut = lines.wordCut;
    const LineMetrics base = measurer.Metrics(GlyphStyle{fontSize, false, false, font});
    for (const auto& range : m.ranges) {
        float width = 0, visibleWidth = 0, height = 0, ascent = 0;
        for (std::size_t k = range.begin; k < range.end; ++k) {
            width += m.items[k].advance;
            // Width is taken over only at a non-space glyph, so inner spaces count and trailing
            // ones do not: "a b " with advances of 5 measures 15, not 20.
            if (!IsLineSpace(m.items[k].cp)) visibleWidth = width;
            height = std::max(height, m.items[k].metrics.lineHeight);
            ascent = std::max(ascent, m.items[k].metrics.ascent);
        }
        // An empty line has no glyphs to take a height from, so it gets that of the plain base
        // font.
        if (range.begin == range.end) {
            height = base.lineHeight;
            ascent = base.ascent;
        }
        m.widths.push_back(visibleWidth);
        m.heights.push_back(height);
        m.ascents.push_back(ascent);
        m.maxWidth = std::max(m.maxWidth, visibleWidth);
        m.totalHeight += height;
    }
    return m;
}

// While auto-size may still shrink, a word cut across lines does not fit: a smaller
// size that keeps every word whole reads better than a word in pieces.
bool Fits(const Measured& m, const TextLayoutSettings& s, Vector2 available) {
    if (m.totalHeight > available.y + kFitEpsilon) return false;
    if (m.wordCut) return false;
    // With wrapping on, width is not tested here; the word-cut test above covers words too long
    // for a line.
    return s.wrapping || m.maxWidth <= available.x + kFitEpsilon;
}

// Shortens the line [begin, end) so that its glyphs and a "…" fit in `available`: `end`
// moves back (over trailing spaces too) and the returned item is the "…", styled as the
// last glyph kept (or the first of the line when none fits).
Item CutForEllipsis(const std::vector<Item>& items, std::size_t begin, std::size_t& end, float available,
                    const std::vector<StyledRun>& runs, std::string_view font, const TextMeasurer& measurer) {
    const auto ellipsisFor = [&](const Item& like) {
        const RunStyle& style = runs[like.run].style;
        const GlyphStyle glyph{like.fontSize, style.bold, style.italic, font};
        return Item{U'\u2026',     like.run,     like.source, measurer.Advance(U'\u2026', glyph),
                    like.fontSize, like.metrics, false};
    };
    float width = 0;
    std::size_t kept = begin;
    // Each step reserves room for the ellipsis in the style of the glyph about to be kept, as its
    // width depends on size and weight. With advances of 5, an ellipsis of 5 and 22 available,
    // three glyphs are kept: 15 + 5 fits, 20 + 5 does not.
    while (kept < end && width + items[kept].advance + ellipsisFor(items[kept]).advance <= available + kFitEpsilon) {
        width += items[kept].advance;
        ++kept;
    }
    while (kept > begin && IsLineSpace(items[kept - 1].cp)) --kept;
    end = kept;
    // The caller passes only lines wider than the area, so items[begin] exists even when no glyph
    // is kept. The ellipsis is then returned alone, whether or not it fits.
    Item ellipsis = ellipsisFor(items[kept > begin ? kept - 1 : begin]);
    if (kept > begin) ellipsis.source = items[kept - 1].source + 1;
    return ellipsis;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<StyledRun>& runs, const TextLayoutSettings& s, const Rect& rect,
                                    const TextMeasurer& measurer) {
    const Vector2 available{std::max(0.0f, rect.width - s.margins.left - s.margins.right),
                            std::max(0.0f, rect.height - s.margins.top - s.margins.bottom)};
    float fontSize = s.fontSize;
    Measured m;
    // If the maximum lies below the minimum, auto-size is skipped and the fixed fontSize applies.
    if (s.autoSize && s.fontSizeMax >= s.fontSizeMin) {
        // Largest size in tenths of a point that fits; the minimum when nothing fits.
        int lo = int(std::lround(s.fontSizeMin * 10)), hi = int(std::lround(s.fontSizeMax * 10));
        int best = lo;
        // Binary search over whole tenths, which assumes that a size below a fitting one fits too.
        // From 18 to 72 it tries 45.0 first, then 58.5 if that fits. Starting best at the minimum
        // covers the case where no size fits.
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (Fits(Measure(runs, float(mid) / 10.0f, s.fontAsset, s.wrapping, available.x, measurer), s, available)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        fontSize = float(best) / 10.0f;
    }
    m = Measure(runs, fontSize, s.fontAsset, s.wrapping, available.x, measurer);

    TextLayoutResult result;
    result.fontSizeUsed = fontSize;
    result.lineCount = int(m.ranges.size());
    result.contentSize = {m.maxWidth, m.totalHeight};

    const float alignY = s.vertical == VerticalAlignment::Top      ? 0.0f
                         : s.vertical == VerticalAlignment::Middle ? 0.5f
                                                                   : 1.0f;
    const float alignX = s.horizontal == HorizontalAlignment::Left     ? 0.0f
                         : s.horizontal == HorizontalAlignment::Center ? 0.5f
                                                                       : 1.0f;
    const float areaTop = rect.y + rect.height - s.margins.top;
    // Y points up, so spare height is taken off the top. An area from 0 to 100 with 40 of text in
    // the middle starts at 100 - 60 * 0.5 = 70 and ends at 30.
    float lineTop = areaTop - (available.y - m.totalHeight) * alignY;
    float usedHeight = 0;
    for (std::size_t li = 0; li < m.ranges.size(); ++li) {
        usedHeight += m.heights[li];
        // Only whole lines are shown, so even the first is dropped when it is taller than the
        // area. lineCount and contentSize were set before the loop and still include hidden lines.
        if (s.overflow != TextOverflowMode::Overflow && usedHeight > available.y + kFitEpsilon) {
            result.truncated = true;
            break;
        }
        LaidOutLine line;
        line.firstGlyph = result.glyphs.size();
        line.width = m.widths[li];
        line.height = m.heights[li];
        // The tallest ascent in the line sets one baseline for all its glyphs, so mixed sizes line
        // up.
        line.baselineY = lineTop - m.ascents[li];
        std::size_t end = m.ranges[li].end;
        std::optional<Item> ellipsis;
        if (s.overflow == TextOverflowMode::Ellipsis && line.width > available.x + kFitEpsilon) {
            ellipsis = CutForEllipsis(m.items, m.ranges[li].begin, end, available.x, runs, s.fontAsset, measurer);
            line.width = 0;
            for (std::size_t k = m.ranges[li].begin; k < end; ++k) line.width += m.items[k].advance;
            line.width += ellipsis->advance;
            result.truncated = true;
        }
        // Uses the width without trailing spaces, so centred and right-aligned text lines up by
        // its visible glyphs.
        float penX = rect.x + s.margins.left + (available.x - line.width) * alignX;
        // Advances penX by reference, so glyphs must be placed from left to right, with the
        // ellipsis last.
        const auto place = [&](const Item& g) {
            LaidOutGlyph out;
            out.codePoint = g.cp;
            out.rect = {penX, line.baselineY - g.metrics.descent, g.advance, g.metrics.ascent + g.metrics.descent};
            out.baselineY = line.baselineY;
            out.fontSize = g.fontSize;
            out.runIndex = g.run;
            out.sourceIndex = g.source;
            out.line = int(li);
            result.glyphs.push_back(out);
            penX += g.advance;
        };
        for (std::size_t k = m.ranges[li].begin; k < end; ++k) place(m.items[k]);
        if (ellipsis) place(*ellipsis);
        line.glyphCount = result.glyphs.size() - line.firstGlyph;
        result.lines.push_back(line);
        lineTop -= m.heights[li];
    }
    return result;
}

float TextLayout::PreferredWidth(const std::vector<StyledRun>& runs, const TextLayoutSettings& s,
                                 const TextMeasurer& measurer) {
    const float size = s.autoSize ? s.fontSizeMax : s.fontSize;
    // With wrapping off, the available width of 0 is never looked at; only newlines end a line.
    return Measure(runs, size, s.fontAsset, false, 0, measurer).maxWidth + s.margins.left + s.margins.right;
}

float TextLayout::PreferredHeight(const std::vector<StyledRun>& runs, const TextLayoutSettings& s, float width,
                                  const TextMeasurer& measurer) {
    const float size = s.autoSize ? s.fontSizeMax : s.fontSize;
    const float available = width - s.margins.left - s.margins.right;
    // A positive width smaller than the margins still wraps, against an available width of 0,
    // which leaves about one glyph per line.
    const bool wrap = s.wrapping && width > 0;
    return Measure(runs, size, s.fontAsset, wrap, std::max(0.0f, available), measurer).totalHeight + s.margins.top +
           s.margins.bottom;
}

// Expects the runs that were given to Layout, as glyphs refer to them by index. The first matching
// glyph wins, and an ellipsis counts towards the link of the run it was styled after.
std::string TextLayoutResult::LinkAt(Vector2 point, const std::vector<StyledRun>& runs) const {
    for (const auto& g : glyphs) {
        if (g.runIndex < runs.size() && !runs[g.runIndex].style.linkId.empty() && g.rect.Contains(point))
            return runs[g.runIndex].style.linkId;
    }
    return {};
}

}  // namespace scrivora::platform

// Tells a line break between words from one inside a word, for the layout and its check.
#include "platform/ui/WordCuts.h"

namespace scrivora::platform {

bool IsLineSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool BreaksAfter(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool CutsWord(char32_t before, bool beforeNoBreak, char32_t after) {
    const bool breakAfter = !beforeNoBreak && (IsLineSpace(before) || BreaksAfter(before));
    return !breakAfter && !BreaksAfter(after);
}

bool CutsAWord(const TextLayoutResult& layout, const std::vector<StyledRun>& runs) {
    for (std::size_t li = 1; li < layout.lines.size(); ++li) {
        const LaidOutLine& prev = layout.lines[li - 1];
        const LaidOutLine& next = layout.lines[li];
        if (prev.glyphCount == 0 || next.glyphCount == 0) continue;
        const LaidOutGlyph& last = layout.glyphs[prev.firstGlyph + prev.glyphCount - 1];
        const LaidOutGlyph& first = layout.glyphs[next.firstGlyph];
        // A forced break (or an ellipsis) leaves a gap in the source.
        if (first.sourceIndex != last.sourceIndex + 1) continue;
        const bool noBreak = last.runIndex < runs.size() && runs[last.runIndex].style.noBreak;
        if (CutsWord(last.codePoint, noBreak, first.codePoint)) return true;
    }
    return false;
}

}  // namespace scrivora::platform

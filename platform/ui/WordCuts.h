#pragma once
// Where a line break may fall without cutting a word: after a space or an East Asian
// character (outside <nobr>), or before an East Asian character. The text layout shrinks
// auto-sized text until no line ends elsewhere; the layout check reads laid-out lines
// with the same rule.
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace scrivora::platform {

bool IsLineSpace(char32_t c);
// Lines may break after any East Asian ideograph, kana or hangul syllable.
bool BreaksAfter(char32_t c);
// A line that ends with `before` and goes on with `after` cuts a word.
bool CutsWord(char32_t before, bool beforeNoBreak, char32_t after);
// Whether some line of `layout` (visible lines) goes on in the middle of a word.
bool CutsAWord(const TextLayoutResult& layout, const std::vector<StyledRun>& runs);

}  // namespace scrivora::platform

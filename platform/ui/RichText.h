#pragma once
// Rich-text markup of labels, parsed into styled runs.
//
// Tags: <b> <i> <s> <u> <nobr> (counted, so nesting works), <size=N> (points), <size=N%>,
// <size=+N>/<size=-N> (relative to the base size), <color=#RGB|#RRGGBB|#RRGGBBAA>,
// <mark=#RRGGBB|#RRGGBBAA>, <alpha=#AA>, <link=id> or <link="id">, and <br> (line break).
// Each has a closing form (</b>, </size>, ...); value tags nest as a stack.
// Anything that is not a well-formed known tag stays text: a stray "<", an unknown tag
// name, a bad value, or a tag longer than kMaxTagLength. A closing tag with nothing
// open is dropped. Parsing never fails and never throws; the input is treated as
// untrusted (peers' text is also sanitised before it gets here).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora::platform {

enum class SizeUnit { Points, Percent, Delta };

struct RichTextSize {
    SizeUnit unit = SizeUnit::Points;
    float value = 0;
    // The effective size for a base font size.
    float Resolve(float baseSize) const {
        switch (unit) {
            case SizeUnit::Points: return value;
            case SizeUnit::Percent: return baseSize * value / 100.0f;
            case SizeUnit::Delta: return baseSize + value;
        }
        return baseSize;
    }
    bool operator==(const RichTextSize&) const = default;
};

struct RunStyle {
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    bool noBreak = false;
    std::optional<RichTextSize> size;  // none: the label's font size
    std::optional<Color> color;        // none: the label's colour
    std::optional<Color> mark;         // highlight behind the text
    std::optional<float> alpha;        // 0..1, multiplies the colour's alpha
    std::string linkId;                // empty: not in a link
    bool operator==(const RunStyle&) const = default;
};

struct StyledRun {
    std::string text;  // UTF-8, tags removed; "\n" for <br>
    RunStyle style;
    bool operator==(const StyledRun&) const = default;
};

class RichText {
public:
    static constexpr std::size_t kMaxTagLength = 128;

    // Splits `markup` into runs of equal style; adjacent equal styles merge. With
    // `richText` false the whole text is one plain run.
    static std::vector<StyledRun> Parse(std::string_view markup, bool richText = true);

    // The text without tags (what the player sees).
    static std::string PlainText(std::string_view markup);

    // Parses "#RGB", "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Color> ParseHexColor(std::string_view text);
};

}  // namespace scrivora::platform

// Parses label markup into styled runs with style stacks so value tags nest; malformed markup stays
// text.
#include "platform/ui/RichText.h"

#include <cstdlib>

namespace scrivora::platform {
namespace {

// Splits markup into runs in a single pass. Parse finds each tag candidate, ApplyTag updates the
// StyleState, Snapshot turns that into the style of the text that follows, and Append builds the
// runs. Text is held back until a tag proves valid and is then written with the style from before
// that tag. A rejected tag must leave the state untouched, since its characters stay in the
// pending text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseHexByte(std::string_view text) {
    // Takes exactly a '#' and two hex digits; "#80" gives 128 / 255, about 0.502.
    if (text.size() != 3 || text[0] != '#') return std::nullopt;
    const int hi = HexDigit(text[1]), lo = HexDigit(text[2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return float(hi * 16 + lo) / 255.0f;
}

std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    // std::from_chars for float is missing in some libstdc++ builds used with clang; strtof
    // on a bounded copy is locale-independent enough for digits and '.'.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // The character check lets "1.2.3" and "." through. strtof stops early on both, and this
    // comparison rejects them.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

std::optional<RichTextSize> ParseSize(std::string_view text) {
    RichTextSize size;
    // A sign is tested before the percent suffix, so "-4" is a delta of -4 while "+10%" fails,
    // because ParseNumber refuses the '%'.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        auto n = ParseNumber(text.substr(1));
        if (!n) return std::nullopt;
        size.unit = SizeUnit::Delta;
        size.value = negative ? -*n : *n;
        return size;
    }
    if (!text.empty() && text.back() == '%') {
        auto n = ParseNumber(text.substr(0, text.size() - 1));
        if (!n) return std::nullopt;
        size.unit = SizeUnit::Percent;
        size.value = *n;
        return size;
    }
    // "24px" and "24" give the same result, with the unit left at its default. A bare "px" is not
    // stripped and fails as a number.
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    auto n = ParseNumber(text);
    if (!n) return std::nullopt;
    size.value = *n;
    return size;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote from counting as both ends. Quotes that do not match stay
    // part of the value.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// Current style as stacks, so that value tags nest.
struct StyleState {
    // Counters rather than flags: after two opening b tags and one closing one, the text is still
    // bold.
    int bold = 0, italic = 0, strike = 0, underline = 0, noBreak = 0;
    std::vector<RichTextSize> sizes;
    std::vector<Color> colors;
    std::vector<Color> marks;
    std::vector<float> alphas;
    std::vector<std::string> links;

    RunStyle Snapshot() const {
        RunStyle s;
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.strikethrough = strike > 0;
        s.underline = underline > 0;
        s.noBreak = noBreak > 0;
        // The innermost value wins and outer ones are not combined: a +4 size inside a +2 size
        // yields +4 in the run. An empty stack leaves the RunStyle default.
        if (!sizes.empty()) s.size = sizes.back();
        if (!colors.empty()) s.color = colors.back();
        if (!marks.empty()) s.mark = marks.back();
        if (!alphas.empty()) s.alpha = alphas.back();
        if (!links.empty()) s.linkId = links.back();
        return s;
    }
};

enum class TagResult { NotATag, Applied, LineBreak };

template <typename T>
void PopIfAny(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
}

// A surplus closing tag changes nothing and the count never drops below zero, yet ApplyTag still
// reports it as applied, so it vanishes from the text.
void PopCounter(int& counter) {
    if (counter > 0) --counter;
}

TagResult ApplyTag(std::string_view body, StyleState& st) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body, value;
    bool hasValue = false;
    // The first '=' splits name and value, so later ones belong to the value. Names are compared
    // exactly: an upper-case B or a trailing space makes the tag plain text.
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
        hasValue = true;
    }
    if (name.empty()) return TagResult::NotATag;
    if (closing) {
        if (hasValue) return TagResult::NotATag;
        // Each kind has its own counter or stack, so tags of different kinds may close in a
        // crossed order without disturbing each other.
        if (name == "b") PopCounter(st.bold);
        else if (name == "i")
            PopCounter(st.italic);
        else if (name == "s")
            PopCounter(st.strike);
        else if (name == "u")
            PopCounter(st.underline);
        else if (name == "nobr")
            PopCounter(st.noBreak);
        else if (name == "size")
            PopIfAny(st.sizes);
        else if (name == "color")
            PopIfAny(st.colors);
        else if (name == "mark")
            PopIfAny(st.marks);
        else if (name == "alpha")
            PopIfAny(st.alphas);
        else if (name == "link")
            PopIfAny(st.links);
        else
            return TagResult::NotATag;
        return TagResult::Applied;
    }
    // Only tags without a value match here. A bare size or color falls to the last branch and
    // stays text, as does b with a value further down.
    if (!hasValue) {
        if (name == "b") ++st.bold;
        else if (name == "i")
            ++st.italic;
        else if (name == "s")
            ++st.strike;
        else if (name == "u")
            ++st.underline;
        else if (name == "nobr")
            ++st.noBreak;
        else if (name == "br")
            return TagResult::LineBreak;
        else
            return TagResult::NotATag;
        return TagResult::Applied;
    }
    if (name == "size") {
        auto size = ParseSize(value);
        // Values are parsed before anything is pushed, which keeps the state unchanged for a
        // rejected tag.
        if (!size) return TagResult::NotATag;
        st.sizes.push_back(*size);
    } else if (name == "color" || name == "mark") {
        auto color = RichText::ParseHexColor(value);
        if (!color) return TagResult::NotATag;
        (name == "color" ? st.colors : st.marks).push_back(*color);
    } else if (name == "alpha") {
        auto alpha = ParseHexByte(value);
        if (!alpha) return TagResult::NotATag;
        st.alphas.push_back(*alpha);
    } else if (name == "link") {
        // Any value is accepted, even an empty one.
        st.links.emplace_back(value);
    } else {
        return TagResult::NotATag;
    }
    return TagResult::Applied;
}

void Append(std::vector<StyledRun>& runs, std::string_view text, const RunStyle& style) {
    if (text.empty()) return;
    // Joining equal styles keeps tags with no visible effect, such as a b inside a b, from
    // splitting a run.
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), style});
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    // Every digit is checked first, since the lambdas below would compute with HexDigit's -1.
    for (char c : text)
        if (HexDigit(c) < 0) return std::nullopt;
    auto byteAt = [&](std::size_t i) { return float(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f; };
    // Multiplying by 17 doubles the digit as CSS short colors do: 8 becomes 136, which is 0x88,
    // and f becomes 255.
    auto nibbleAt = [&](std::size_t i) { return float(HexDigit(text[i]) * 17) / 255.0f; };
    switch (text.size()) {
        case 3: return Color{nibbleAt(0), nibbleAt(1), nibbleAt(2), 1.0f};
        case 4: return Color{nibbleAt(0), nibbleAt(1), nibbleAt(2), nibbleAt(3)};
        case 6: return Color{byteAt(0), byteAt(2), byteAt(4), 1.0f};
        case 8: return Color{byteAt(0), byteAt(2), byteAt(4), byteAt(6)};
        default: return std::nullopt;
    }
}

std::vector<StyledRun> RichText::Parse(std::string_view markup, bool richText) {
    std::vector<StyledRun> runs;
    if (!richText) {
        Append(runs, markup, RunStyle{});
        return runs;
    }
    StyleState state;
    RunStyle current = state.Snapshot();
    std::size_t textStart = 0;
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        // A tag ends at the first '>' unless another '<' comes first (then this '<' is text).
        std::size_t end = i + 1;
        while (end < markup.size() && markup[end] != '>' && markup[end] != '<' && end - i <= kMaxTagLength) ++end;
        // The scan stops when the body would exceed kMaxTagLength, so a stray '<' does not search
        // the rest of the text. It ignores quotes: a '>' inside a quoted value ends the tag there.
        if (end >= markup.size() || markup[end] != '>') {
            ++i;
            continue;
        }
        const TagResult result = ApplyTag(markup.substr(i + 1, end - i - 1), state);
        if (result == TagResult::NotATag) {
            // Steps past the '<' alone and leaves textStart where it is, so the rejected tag
            // remains in the pending text and a later '<' can still open a tag.
            ++i;
            continue;
        }
        // `current` still holds the style from before this tag; taking the new snapshot earlier
        // would restyle text already passed.
        Append(runs, markup.substr(textStart, i - textStart), current);
        // The newline takes the current style, so text on both sides of a br tag ends up in one
        // run.
        if (result == TagResult::LineBreak) Append(runs, "\n", current);
        current = state.Snapshot();
        i = end + 1;
        textStart = i;
    }
    // After a tag at the very end textStart equals the size; substr then gives an empty view,
    // which Append drops. Tags left open simply last to the end.
    Append(runs, markup.substr(textStart), current);
    return runs;
}

std::string RichText::PlainText(std::string_view markup) {
    std::string out;
    // Goes through Parse so that the result holds exactly the text of its runs, with line breaks
    // as newlines.
    for (const auto& run : Parse(markup)) out += run.text;
    return out;
}

}  // namespace scrivora::platform

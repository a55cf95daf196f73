// Parses the input script line by line into steps; a malformed line is an error with its line
// number, and texts must be clean UTF-8.
#include "app/testswitches/InputScript.h"

#include <charconv>
#include <cmath>

namespace scrivora {

namespace {

using platform::KeyCode;

struct VerbName {
    std::string_view word;
    ScriptVerb verb;
};
// Both directions go through this table: ParseLine finds the verb for a word, and WordOf finds the
// word again when Describe logs a step. A new verb needs a row here and its word in ParseLine's
// "unknown step" text, which is spelled out by hand.
constexpr VerbName kVerbs[] = {{"wait", ScriptVerb::Wait},  {"click", ScriptVerb::Click}, {"drag", ScriptVerb::Drag},
                               {"type", ScriptVerb::Type},  {"key", ScriptVerb::Key},     {"shot", ScriptVerb::Shot},
                               {"pause", ScriptVerb::Pause}};

std::string_view WordOf(ScriptVerb verb) {
    for (const VerbName& v : kVerbs)
        if (v.verb == verb) return v.word;
    return "?";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Well-formed UTF-8 without control characters (a tab is allowed).
bool IsCleanUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
            ++i;
            continue;
        }
        int extra = 0;
        char32_t code = 0;
        // The lead byte's high bits tell how many bytes follow, its low bits are the top of the
        // code point. A stray continuation byte (0x80 to 0xbf) or a lead byte from 0xf8 up fits no
        // pattern and is refused.
        if ((c & 0xe0) == 0xc0) extra = 1, code = c & 0x1f;
        else if ((c & 0xf0) == 0xe0)
            extra = 2, code = c & 0x0f;
        else if ((c & 0xf8) == 0xf0)
            extra = 3, code = c & 0x07;
        else
            return false;
        // A sequence cut short by the end of the text is refused here, before the loop below would
        // read past it.
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // The smallest code point that needs 1, 2 or 3 further bytes. The bytes c3 a9 give 3 << 6
        // | 0x29 = 0xe9, right for two bytes; c0 af gives 0x2f, which is below 0x80, so this
        // overlong form is refused, as are surrogates and values above 0x10ffff.
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

// Splits off the first word of `rest` (blanks around it dropped).
std::string_view NextWord(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && IsBlank(rest[start])) ++start;
    std::size_t end = start;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    // Empty when only blanks were left, which ParseLine takes as the end of the line. The word is
    // a view into the line, and `rest` still begins with the blank after it.
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

std::optional<double> Number(std::string_view text) {
    double value = 0;
    // from_chars would accept a minus sign, and also "inf" and "nan", which isfinite refuses
    // below. With signs gone a result is never negative, so Point has only the upper bound to
    // check.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "30s", "2.5s": a time-out word.
bool LooksLikeTimeout(std::string_view word) {
    // Tests the shape only: "1.2.3s" passes too, and ParseLine then reports a bad time-out instead
    // of taking it for a name.
    if (word.size() < 2 || word.back() != 's') return false;
    for (char c : word.substr(0, word.size() - 1))
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

std::optional<platform::Vector2> Point(std::string_view word) {
    // Splits at the first comma, so "0.2,0.3,0.4" leaves "0.3,0.4" for y, which Number refuses
    // because it does not end where the number does.
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = Number(word.substr(0, comma));
    const auto y = Number(word.substr(comma + 1));
    if (!x || !y || *x > 1 || *y > 1) return std::nullopt;
    return platform::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
}

// One non-blank, non-comment line; the reason when it is wrong.
std::optional<ScriptStep> ParseLine(std::string_view line, std::string& why) {
    std::string_view rest = line;
    std::string_view verbWord = NextWord(rest);
    ScriptStep step;
    // Taken once: a second "maybe" is looked up as a verb and refused as an unknown step.
    if (verbWord == "maybe") {
        step.optional = true;
        verbWord = NextWord(rest);
    }
    bool known = false;
    for (const VerbName& v : kVerbs)
        if (v.word == verbWord) step.verb = v.verb, known = true;
    // With no match step.verb still holds its default, Wait, so this check must come before
    // anything that looks at the verb.
    if (!known) {
        why = "unknown step '" + std::string(verbWord) + "' (one of wait, click, drag, type, key, shot, pause)";
        return std::nullopt;
    }
    // The other verbs look for no widget, so they have nothing whose absence could be passed over.
    if (step.optional && step.verb != ScriptVerb::Wait && step.verb != ScriptVerb::Click &&
        step.verb != ScriptVerb::Drag && step.verb != ScriptVerb::Type) {
        why = "maybe goes only with wait, click, drag or type";
        return std::nullopt;
    }
    step.timeoutSeconds = kDefaultStepTimeoutSeconds;
    {
        // Read from a copy: `rest` moves on only when the word was a time-out, otherwise the name
        // is still ahead of it, quotes included. A bare 30s in this place counts as a time-out, so
        // a widget of that name is written in quotes, as in click "30s".
        std::string_view peek = rest;
        const std::string_view word = NextWord(peek);
        if (LooksLikeTimeout(word)) {
            const auto seconds = Number(word.substr(0, word.size() - 1));
            if (!seconds || *seconds <= 0 || *seconds > kMaxStepTimeoutSeconds) {
                why = "time-out '" + std::string(word) + "' is not between 0 and 3600 seconds";
                return std::nullopt;
            }
            step.timeoutSeconds = *seconds;
            rest = peek;
        }
    }
    // A widget name with blanks is written in double quotes.
    std::string_view first;
    const bool namesWidget =
        step.verb != ScriptVerb::Key && step.verb != ScriptVerb::Pause && step.verb != ScriptVerb::Shot;
    {
        std::size_t start = 0;
        while (start < rest.size() && IsBlank(rest[start])) ++start;
        if (namesWidget && start < rest.size() && rest[start] == '"') {
            // There is no escape, so a quoted name cannot hold a quote itself. A pair of quotes
            // with nothing between gives an empty name, which is refused below.
            const std::size_t close = rest.find('"', start + 1);
            if (close == std::string_view::npos) {
                why = "a quoted widget name has no closing '\"'";
                return std::nullopt;
            }
            first = rest.substr(start + 1, close - start - 1);
            rest.remove_prefix(close + 1);
            // Without this, the tail of "Name"text would be taken as the text to type or as the
            // first drag point.
            if (!rest.empty() && !IsBlank(rest.front())) {
                why = "a blank must follow the quoted widget name";
                return std::nullopt;
            }
        } else {
            first = NextWord(rest);
        }
    }
    const std::string verb(verbWord);
    if (first.empty()) {
        why = verb + " needs " +
              (step.verb == ScriptVerb::Key     ? "a key name"
               : step.verb == ScriptVerb::Pause ? "a number of frames"
               : step.verb == ScriptVerb::Shot  ? "a file name"
                                                : "a widget name");
        return std::nullopt;
    }
    switch (step.verb) {
        case ScriptVerb::Key: {
            const auto key = KeyCodeByName(first);
            if (!key) {
                why = "unknown key '" + std::string(first) + "'";
                return std::nullopt;
            }
            step.key = *key;
            // The name is kept beside the code because Describe prints it.
            step.name = std::string(first);
            break;
        }
        case ScriptVerb::Pause: {
            int frames = 0;
            // A number too large for int comes back as an error code, "2.5" stops at the dot and
            // fails on `end`, and "-3" parses but fails the lower bound.
            const auto [end, code] = std::from_chars(first.data(), first.data() + first.size(), frames);
            if (code != std::errc() || end != first.data() + first.size() || frames < 1 || frames > kMaxPauseFrames) {
                why = "pause needs a whole number of frames from 1 to " + std::to_string(kMaxPauseFrames);
                return std::nullopt;
            }
            step.frames = frames;
            break;
        }
        case ScriptVerb::Shot:
            if (!IsSafeShotName(first)) {
                why = "shot name '" + std::string(first) +
                      "' must be 1 to 64 letters, digits, '.', '-' or '_' and not start with '.'";
                return std::nullopt;
            }
            step.name = std::string(first);
            break;
        default:
            if (first.size() > kMaxNameBytes) {
                why = "widget name longer than 128 bytes";
                return std::nullopt;
            }
            step.name = std::string(first);
            break;
    }
    if (step.verb == ScriptVerb::Type) {
        std::size_t start = 0;
        while (start < rest.size() && IsBlank(rest[start])) ++start;
        // Only the blanks before the text are dropped: those inside it and at its end are typed,
        // and a text cannot begin with one. Quotes have no meaning here and are typed too.
        step.text = std::string(rest.substr(start));
        if (step.text.empty()) {
            why = "type needs the text after the widget name";
            return std::nullopt;
        }
        return step;
    }
    if (step.verb == ScriptVerb::Drag) {
        for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
            const auto point = Point(word);
            if (!point) {
                why = "drag point '" + std::string(word) + "' is not X,Y with both from 0 to 1";
                return std::nullopt;
            }
            // Checked before adding, so point 256 is kept and point 257 refused.
            if (step.path.size() == kMaxDragPoints) {
                why = "a drag has at most 256 points";
                return std::nullopt;
            }
            step.path.push_back(*point);
        }
        // InputScriptRunner::TryStart moves to path.front() without a check and then goes from
        // pair to pair, so it relies on this minimum.
        if (step.path.size() < 2) {
            why = "drag needs at least two points";
            return std::nullopt;
        }
        return step;
    }
    // Reached by wait, click, key, shot and pause. It also catches a time-out in the wrong place
    // (click Ready 5s) and a name with blanks that lacks its quotes (click Item 3).
    if (const std::string_view extra = NextWord(rest); !extra.empty()) {
        why = "unexpected '" + std::string(extra) + "' after " + verb + " " + std::string(first);
        return std::nullopt;
    }
    return step;
}

}  // namespace

std::optional<KeyCode> KeyCodeByName(std::string_view name) {
    // clang-format off
#define SCRIVORA_KEY_BY_NAME(code, text) if (name == #code) return KeyCode::code;
    // Expands to one comparison per key code against the enumerator's own spelling, so case
    // counts: "return" does not find Return.
    SCRIVORA_KEY_CODES(SCRIVORA_KEY_BY_NAME)
#undef SCRIVORA_KEY_BY_NAME
    // clang-format on
    return std::nullopt;
}

bool IsSafeShotName(std::string_view name) {
    // A name that passes here comes out of ScreenshotFolder::SafeName unchanged, since both use
    // the same characters, length and rule for a leading dot. Change them together, or a shot's
    // file is named differently from its step.
    if (name.empty() || name.size() > kMaxShotNameBytes || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = "the script is larger than 1 MiB";
        return std::nullopt;
    }
    std::vector<ScriptStep> steps;
    int number = 0;
    while (!text.empty()) {
        // Counts blank and comment lines too, so the number in an error is the line's place in the
        // file.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Has to come before IsCleanUtf8, which refuses '\r' as a control character, so that files
        // with CRLF line ends are accepted.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Comes before the comment test, so comments must be clean text as well.
        if (!IsCleanUtf8(line)) return fail("not UTF-8 text, or a control character");
        std::string_view content = line;
        while (!content.empty() && IsBlank(content.front())) content.remove_prefix(1);
        // '#' starts a comment only at the head of a line: type Box #1 types "#1".
        if (content.empty() || content.front() == '#') continue;
        if (steps.size() == kMaxScriptSteps) return fail("a script has at most 10000 steps");
        std::string why;
        auto step = ParseLine(content, why);
        if (!step) return fail(why);
        // ParseLine sees one line without its position, so the number is filled in here for
        // Describe.
        step->line = number;
        steps.push_back(std::move(*step));
    }
    if (steps.empty()) {
        error = "the script has no steps";
        return std::nullopt;
    }
    return steps;
}

std::string Describe(const ScriptStep& step) {
    std::string text =
        "line " + std::to_string(step.line) + ": " + (step.optional ? "maybe " : "") + std::string(WordOf(step.verb));
    // A pause has no name, so it returns before the name is added.
    if (step.verb == ScriptVerb::Pause) return text + " " + std::to_string(step.frames);
    text += " " + step.name;
    if (step.verb == ScriptVerb::Type) text += " (" + std::to_string(step.text.size()) + " bytes)";
    if (step.verb == ScriptVerb::Drag) text += " (" + std::to_string(step.path.size()) + " points)";
    return text;
}

}  // namespace scrivora

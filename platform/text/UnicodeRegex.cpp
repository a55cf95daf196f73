// Unicode regular expressions on ICU, with \w rewritten to the letter, mark, digit and connector
// set and positions in UTF-16 units.
#include "platform/text/UnicodeRegex.h"

#include "platform/text/Utf.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace scrivora::platform {

// Compiles a pattern once and runs it over UTF-16 text, with UTF-8 overloads that convert and
// delegate. Compile optionally rewrites the word class, then stores the ICU pattern and the step
// limit in an Impl. Each match call builds a fresh matcher from that Impl, so match positions are
// not kept between calls. ReplaceAll is built on FindAll. A matching error, including a spent step
// limit, looks to the caller like no match.
struct UnicodeRegex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
    // 0 or less sets no limit.
    std::int32_t timeLimitSteps = 0;
};

namespace {

// Has no brackets of its own, so it can be put inside an existing set.
constexpr std::string_view kLetterMarkDigitSet = "\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}";

// Rewrites \w as the letter, mark, digit and connector set, as a bracketed set outside a
// set and as its members inside one.
std::string RewriteWordClass(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 16);
    // A depth rather than a flag, because ICU allows sets within sets.
    int setDepth = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Takes an escape as two characters at once. So an escaped bracket does not change the
        // depth, and an escaped backslash followed by w stays a literal backslash and a w. Other
        // escapes, \W included, pass through with ICU's own meaning.
        if (c == '\\' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == 'w') {
                // [\w-] becomes [\p{L}\p{Mn}\p{Nd}\p{Pc}-], while a bare \w+ becomes
                // [\p{L}\p{Mn}\p{Nd}\p{Pc}]+.
                if (setDepth > 0) out += kLetterMarkDigitSet;
                else
                    out.append("[").append(kLetterMarkDigitSet).append("]");
            } else {
                out += c;
                out += pattern[i + 1];
            }
            ++i;
            continue;
        }
        if (c == '[') ++setDepth;
        // The depth stays at 0 for a stray closing bracket outside a set.
        if (c == ']' && setDepth > 0) --setDepth;
        out += c;
    }
    return out;
}

icu::UnicodeString Alias(std::u16string_view text) {
    // A read-only alias: no copy of the caller's text.
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

// The matcher refers to input without copying it, so input and the text it aliases must outlive
// the matcher. That is why the callers keep input in a named local.
std::unique_ptr<icu::RegexMatcher> MatcherFor(const UnicodeRegex::Impl& impl, const icu::UnicodeString& input) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(impl.pattern->matcher(input, status));
    if (U_FAILURE(status)) return nullptr;
    if (impl.timeLimitSteps > 0) matcher->setTimeLimit(impl.timeLimitSteps, status);
    return matcher;
}

}  // namespace

std::optional<UnicodeRegex> UnicodeRegex::Compile(std::string_view pattern, const RegexOptions& options,
                                                  std::string* error) {
    const std::string source = options.letterMarkDigitWordClass ? RewriteWordClass(pattern) : std::string(pattern);
    uint32_t flags = 0;
    if (options.caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options.multiLine) flags |= UREGEX_MULTILINE;
    if (options.dotMatchesLineFeed) flags |= UREGEX_DOTALL;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    const std::u16string units = Utf8ToUtf16(source);
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        // The caller may pass null to ignore the message; on success the string is left untouched.
        // The offset refers to the rewritten source, where each \w outside a set has grown by 23
        // characters.
        if (error != nullptr) {
            *error = std::string("invalid regular expression (") + u_errorName(status) + ") at offset " +
                     std::to_string(parseError.offset);
        }
        return std::nullopt;
    }
    auto impl = std::make_shared<Impl>();
    impl->pattern = std::move(compiled);
    impl->timeLimitSteps = options.matchTimeLimitSteps;
    return UnicodeRegex(std::move(impl));
}

bool UnicodeRegex::FullMatch(std::u16string_view text) const {
    const icu::UnicodeString input = Alias(text);
    const auto matcher = MatcherFor(*impl_, input);
    if (!matcher) return false;
    UErrorCode status = U_ZERO_ERROR;
    // matches() succeeds only if the whole input fits: the pattern a does not match "ab" here,
    // though Search finds it.
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

// The converted temporary lives until the call returns, so the alias made inside stays valid.
bool UnicodeRegex::FullMatch(std::string_view utf8) const { return FullMatch(Utf8ToUtf16(utf8)); }

bool UnicodeRegex::Search(std::u16string_view text) const {
    const icu::UnicodeString input = Alias(text);
    const auto matcher = MatcherFor(*impl_, input);
    if (!matcher) return false;
    UErrorCode status = U_ZERO_ERROR;
    const bool found = matcher->find(0, status);
    return U_SUCCESS(status) && found;
}

bool UnicodeRegex::Search(std::string_view utf8) const { return Search(Utf8ToUtf16(utf8)); }

std::vector<RegexMatch> UnicodeRegex::FindAll(std::u16string_view text) const {
    std::vector<RegexMatch> matches;
    const icu::UnicodeString input = Alias(text);
    const auto matcher = MatcherFor(*impl_, input);
    if (!matcher) return matches;
    UErrorCode status = U_ZERO_ERROR;
    // find() steps past an empty match by itself, so this loop always ends.
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        if (U_FAILURE(status)) break;
        // Start and length count UTF-16 units of text; the length is 0 for an empty match.
        matches.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    if (U_FAILURE(status)) matches.clear();  // ran out of its time limit: report nothing
    return matches;
}

std::u16string UnicodeRegex::ReplaceAll(std::u16string_view text, std::u16string_view replacement) const {
    const std::vector<RegexMatch> matches = FindAll(text);
    // Also taken when FindAll gave up on an error, so text is replaced completely or not at all.
    if (matches.empty()) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    std::size_t position = 0;
    for (const RegexMatch& match : matches) {
        // Copies the gap since the last match, then the replacement. With \d+ and "#", "a1b22" has
        // matches at 1 (length 1) and 3 (length 2): "a#", then "b#", giving "a#b#".
        out.append(text.substr(position, match.start - position));
        // Inserted literally: "$1" is no group reference.
        out.append(replacement);
        position = match.start + match.length;
    }
    // The tail after the last match; position may equal the text's size, which yields an empty
    // piece.
    out.append(text.substr(position));
    return out;
}

std::string UnicodeRegex::ReplaceAll(std::string_view utf8, std::string_view replacement) const {
    return Utf16ToUtf8(ReplaceAll(Utf8ToUtf16(utf8), Utf8ToUtf16(replacement)));
}

}  // namespace scrivora::platform

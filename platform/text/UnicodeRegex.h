#pragma once
// Unicode regular expressions (ICU syntax: \p{..} classes, Unicode \w, \s and \d).
// Positions and lengths count UTF-16 code units. A compiled expression is immutable and
// may be used from several threads at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora::platform {

struct RegexOptions {
    bool caseInsensitive = false;
    bool multiLine = false;           // ^ and $ match at every line
    bool dotMatchesLineFeed = false;  // . also matches line terminators
    // \w matches exactly letters, non-spacing marks, decimal digits and connector
    // punctuation (ICU's own \w also takes spacing marks, letter numbers and joiners).
    bool letterMarkDigitWordClass = false;
    // Bound on the work of one match, in ICU match-engine steps (each some thousands of
    // backtracking steps): a pattern run on outside input cannot hang the caller. A match
    // that runs out counts as no match. 0 = no bound.
    std::int32_t matchTimeLimitSteps = 2000;
};

struct RegexMatch {
    std::size_t start = 0;
    std::size_t length = 0;
};

class UnicodeRegex {
public:
    // Compiles the pattern; on a syntax error returns nothing and, when given, fills error
    // with a text naming the offset.
    static std::optional<UnicodeRegex> Compile(std::string_view pattern, const RegexOptions& options = {},
                                               std::string* error = nullptr);

    // Whether the whole text matches.
    bool FullMatch(std::u16string_view text) const;
    bool FullMatch(std::string_view utf8) const;
    // Whether any part of the text matches.
    bool Search(std::u16string_view text) const;
    bool Search(std::string_view utf8) const;
    // Every match from left to right, without overlaps.
    std::vector<RegexMatch> FindAll(std::u16string_view text) const;
    // Every match replaced by the literal replacement text (no group references).
    std::u16string ReplaceAll(std::u16string_view text, std::u16string_view replacement) const;
    std::string ReplaceAll(std::string_view utf8, std::string_view replacement) const;

    struct Impl;

private:
    explicit UnicodeRegex(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

}  // namespace scrivora::platform

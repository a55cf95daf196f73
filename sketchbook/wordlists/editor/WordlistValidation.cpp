// Cleans the words field into list words and checks a list's bounds before it may go to the hub.
#include "sketchbook/wordlists/editor/WordlistValidation.h"

#include <string_view>
#include <unordered_set>

#include "core/text/TalvenStringExt.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t Utf16Length(std::string_view text) { return platform::Utf8ToUtf16(text).size(); }

// A trimmed word of printable ASCII without markup or doubled blanks is its own sanitised
// form: most words of a list take this way and skip the UTF-16 round trip.
bool IsPlainWord(std::string_view word) {
    char previous = 0;
    for (char c : word) {
        if (c < 0x20 || c > 0x7E || c == '<' || (c == ' ' && previous == ' ')) return false;
        previous = c;
    }
    return true;
}

}  // namespace

std::string WordlistValidation::Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

CleanedWords WordlistValidation::CleanWords(std::string_view text) {
    CleanedWords result;
    std::unordered_set<std::string_view> seen;
    std::size_t start = 0;
    // Each sanitised word is stored before its view goes into the set; reserve so the
    // strings never move.
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    result.words.reserve(lines);
    result.shown.reserve(lines);
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string part = Trim(text.substr(start, end - start));
        start = end + 1;
        if (part.empty()) continue;
        std::string word = IsPlainWord(part) ? part : TalvenStringExt::SanitizeWord(part);
        if (word.empty()) continue;
        result.words.push_back(std::move(word));
        if (!seen.insert(result.words.back()).second) {
            result.words.pop_back();
            continue;
        }
        result.shown.push_back(std::move(part));
    }
    return result;
}

bool WordlistValidation::TitleValid(std::string_view title) { return Utf16Length(Trim(title)) >= kMinTitleLength; }

bool WordlistValidation::DescriptionValid(std::string_view description) {
    return Utf16Length(Trim(description)) >= kMinDescriptionLength;
}

std::string WordlistValidation::Join(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += '\n';
        text += words[i];
    }
    return text;
}

std::size_t WordlistValidation::RawLineCount(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace scrivora

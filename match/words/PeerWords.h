#pragma once
// A word a peer typed (a start word, an own word, a guess) in the form the host keeps: its
// markup and control characters cleaned (TalvenStringExt::SanitizeWord), trimmed, cut to
// maxLength UTF-16 units without splitting a surrogate pair, and trimmed again. Empty when
// nothing is left.
#include <string>
#include <string_view>

#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"

namespace scrivora::PeerWords {

inline std::string Trimmed(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

inline std::string CleanWord(std::string_view text, int maxLength) {
    return Trimmed(StringExtensions::Truncate(Trimmed(TalvenStringExt::SanitizeWord(text)), maxLength));
}

}  // namespace scrivora::PeerWords

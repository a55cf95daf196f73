#pragma once
// Unicode normalisation and the diacritic-folding primitive built on it.
#include <string>
#include <string_view>

namespace scrivora::platform {

enum class NormalizationForm { NFC, NFD, NFKC, NFKD };

std::u16string Normalize(std::u16string_view text, NormalizationForm form);
std::string Normalize(std::string_view utf8, NormalizationForm form);

// Removes combining diacritics: decomposes canonically, drops every non-spacing mark and
// composes again ("Crème" -> "Creme", "e\u0301" -> "e"). Letters without a decomposition
// (ø, ł, ß) stay as they are.
std::u16string RemoveDiacritics(std::u16string_view text);
std::string RemoveDiacritics(std::string_view utf8);

}  // namespace scrivora::platform

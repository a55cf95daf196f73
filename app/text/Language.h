#pragma once
// The twelve user-interface languages, with the program's two-letter short codes (the
// lobby service's records carry them, so they never change) and the locale codes of the
// string tables. Six short codes differ from their locale codes ("ge" is "de"). The
// enumeration is the match settings record's (net/party/MatchEnums.h): one type for both.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "net/party/MatchEnums.h"  // the enumeration and its names, shared with the match settings

namespace scrivora {

struct LanguageRow {
    Language language;
    std::string_view shortCode;
    std::string_view localeCode;
};

inline constexpr std::array<LanguageRow, 12> kLanguageRows{{
    {Language::English, "en", "en"},
    {Language::German, "ge", "de"},
    {Language::SChinese, "sc", "zh-Hans"},
    {Language::Japanese, "ja", "ja"},
    {Language::French, "fr", "fr"},
    {Language::Spanish, "sp", "es"},
    {Language::Korean, "ko", "ko"},
    {Language::Russian, "ru", "ru"},
    {Language::Polish, "po", "pl"},
    {Language::Italian, "it", "it"},
    {Language::TChinese, "tc", "zh-TW"},
    {Language::Portuguese, "pt", "pt-BR"},
}};

}  // namespace scrivora

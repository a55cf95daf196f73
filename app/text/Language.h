#pragma once
// The twelve user-interface languages, with the program's two-letter short codes (the
// lobby service's records carry them, so they never change) and the locale codes of the
// string tables. Six short codes differ from their locale codes ("ge" is "de").
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

namespace scrivora {

enum class Language : std::uint8_t {
    English = 0,
    German = 1,
    SChinese = 2,
    Japanese = 3,
    French = 4,
    Spanish = 5,
    Korean = 6,
    Russian = 7,
    Polish = 8,
    Italian = 9,
    TChinese = 10,
    Portuguese = 11,
};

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

template <>
struct EnumNames<Language> {
    static constexpr std::array<std::pair<Language, std::string_view>, 12> kValues{{
        {Language::English, "English"},
        {Language::German, "German"},
        {Language::SChinese, "SChinese"},
        {Language::Japanese, "Japanese"},
        {Language::French, "French"},
        {Language::Spanish, "Spanish"},
        {Language::Korean, "Korean"},
        {Language::Russian, "Russian"},
        {Language::Polish, "Polish"},
        {Language::Italian, "Italian"},
        {Language::TChinese, "TChinese"},
        {Language::Portuguese, "Portuguese"},
    }};
};

}  // namespace scrivora

// Maps the system locale to a UI language through a table of locale prefixes; anything unknown
// falls back to English.
#include "account/PlatformLanguage.h"

#include <cctype>
#include <cstdlib>

namespace scrivora::PlatformHandler {

namespace {

std::string Lower(std::string_view text) {
    std::string out;
    // tolower is undefined for negative values, so bytes above 127 go through unsigned char first.
    for (const char c : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

Language GetDefaultPlatformLanguage(std::string_view systemLocale) {
    // Cuts the encoding and modifier: "de_DE.UTF-8" becomes "de_de". With neither present,
    // find_first_of gives npos and the whole text is kept.
    const std::string locale = Lower(systemLocale.substr(0, systemLocale.find_first_of(".@")));
    const std::string language = locale.substr(0, locale.find_first_of("_-"));
    // The size check matters for a plain "de": the substr would start past the end and throw.
    const std::string rest = locale.size() > language.size() ? locale.substr(language.size() + 1) : std::string();
    if (language == "zh") {
        // The script may be followed by a region, as in "zh_Hant_HK", so it is searched for; a
        // region must be the whole rest. "zh_TW" gives TChinese, while "zh", "zh_CN" and
        // "zh_Hans_HK" give SChinese.
        const bool traditional = rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo";
        return traditional ? Language::TChinese : Language::SChinese;
    }
    struct Row {
        const char* code;
        Language language;
    };
    static constexpr Row kRows[] = {{"de", Language::German},    {"ja", Language::Japanese}, {"fr", Language::French},
                                    {"es", Language::Spanish},   {"ko", Language::Korean},   {"ru", Language::Russian},
                                    {"it", Language::Italian},   {"en", Language::English},  {"pl", Language::Polish},
                                    {"pt", Language::Portuguese}};
    // The whole language part must match, so "C", "POSIX" or an empty locale finds no row and ends
    // in English.
    for (const auto& row : kRows)
        if (language == row.code) return row.language;
    return Language::English;
}

std::string DesktopSystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace scrivora::PlatformHandler

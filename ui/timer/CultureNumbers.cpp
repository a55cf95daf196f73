// Formats grouped integers, decimals and percentages in the style of the user's locale.
#include "ui/timer/CultureNumbers.h"

#include <cmath>
#include <cstdio>

#include "platform/text/CaseMapping.h"

namespace scrivora {

namespace {

// Turns numbers into text with separators chosen by language. StyleOf cuts a locale id down to its
// language and fills a Style from the table, and Format rounds, splits and groups the digits with
// that Style. Percent and the header's short forms pass in Current, which asks the platform for
// the locale on each call, so no style is kept between calls.
std::string LanguageOf(std::string_view localeId) {
    std::string lang;
    for (char c : localeId) {
        // Region and encoding are dropped and ASCII capitals lowered: "PT-br" gives "pt".
        if (c == '_' || c == '-' || c == '@' || c == '.') break;
        lang += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    }
    return lang;
}

bool OneOf(const std::string& lang, std::initializer_list<std::string_view> list) {
    for (auto l : list)
        if (lang == l) return true;
    return false;
}

}  // namespace

CultureNumbers::Style CultureNumbers::StyleOf(std::string_view localeId) {
    const std::string lang = LanguageOf(localeId);
    Style s;
    static constexpr std::string_view kNbsp = "\xC2\xA0";            // no-break space
    static constexpr std::string_view kNarrowNbsp = "\xE2\x80\xAF";  // narrow no-break space
    // Separators and percent pattern are tested apart because their lists differ: "it" takes a
    // decimal comma yet keeps "25%" without a space. A language in no list, such as "ja", keeps
    // the defaults of Style.
    if (OneOf(lang, {"de", "es", "it", "nl", "pt", "id", "da", "el", "tr", "ro", "hr", "sl", "sr", "vi"})) {
        s.decimal = ",";
        s.group = ".";
    } else if (OneOf(lang, {"fr"})) {
        s.decimal = ",";
        s.group = std::string(kNarrowNbsp);
    } else if (OneOf(lang, {"ru", "uk", "pl", "cs", "sk", "sv", "nb", "no", "fi", "hu", "bg", "lt", "lv", "et"})) {
        s.decimal = ",";
        s.group = std::string(kNbsp);
    }
    if (OneOf(lang, {"de", "fr", "es", "nl", "ru", "uk", "pl", "cs", "sk", "sv", "nb", "no",
                     "fi", "da", "pt", "ro", "bg", "hr", "sl", "el", "hu", "lt", "lv", "et"}))
        s.percentAfter = std::string(kNbsp) + "%";
    // Turkish writes "%25"; the default sign after the number must be cleared or it would appear
    // twice.
    if (lang == "tr") {
        s.percentBefore = "%";
        s.percentAfter.clear();
    }
    return s;
}

CultureNumbers::Style CultureNumbers::Current() { return StyleOf(platform::CurrentLocale()); }

std::string CultureNumbers::Format(double value, int decimals, bool grouped, const Style& style) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    const double scale = std::pow(10.0, decimals);
    // Rounding before the split lets a carry reach the whole part: 1.999 with 2 decimals scales to
    // 199.9, rounds to 200 and prints "2.00".
    double scaled = std::round(std::fabs(value) * scale);  // std::round rounds halves away from zero
    // The sign is decided after rounding, so -0.004 with 2 decimals gives "0.00" without a minus.
    const bool negative = value < 0 && scaled != 0.0;
    const double whole = std::floor(scaled / scale);
    const double frac = scaled - whole * scale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    std::string digits = buffer;
    std::string out;
    if (grouped) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // A separator precedes a digit when the digits left are a multiple of three: 1234567
            // gets one at i = 1 and i = 4. The test i > 0 keeps "123" from starting with one.
            if (i > 0 && (digits.size() - i) % 3 == 0) out += style.group;
            out += digits[i];
        }
    } else {
        out = digits;
    }
    if (decimals > 0) {
        // Padding with zeros to the number of decimals keeps 3.05 from printing as "3.5", since
        // its fraction is held as 5.
        std::snprintf(buffer, sizeof buffer, "%0*.0f", decimals, frac);
        out += style.decimal;
        out += buffer;
    }
    return negative ? "-" + out : out;
}

std::string CultureNumbers::Percent(double ratio, int decimals) {
    const Style style = Current();
    return style.percentBefore + Format(ratio * 100.0, decimals, true, style) + style.percentAfter;
}

}  // namespace scrivora

#pragma once
// Number texts in the user's culture (the platform's current locale): grouped integers
// ("N0"), fixed decimals ("0.00") and percentages ("P0", "P1"). Midpoints round away from
// zero and a negative zero prints as zero. The separators and the percent pattern come
// from a small table by language; unknown languages use the English forms.
#include <string>
#include <string_view>

namespace scrivora {

class CultureNumbers {
public:
    // The separators and percent pattern of a locale id such as "en_US" or "de".
    struct Style {
        std::string decimal = ".";
        std::string group = ",";
        std::string percentBefore;       // text before the number
        std::string percentAfter = "%";  // text after the number
    };
    static Style StyleOf(std::string_view localeId);
    static Style Current();

    // value rounded to `decimals` places; with `grouped` the integer part is grouped by
    // thousands.
    static std::string Format(double value, int decimals, bool grouped, const Style& style);
    static std::string N0(double value) { return Format(value, 0, true, Current()); }
    static std::string Fixed2(double value) { return Format(value, 2, false, Current()); }
    // ratio 0.25 -> "25.0%" (P1) or "25%" (P0) in English.
    static std::string Percent(double ratio, int decimals);
};

}  // namespace scrivora

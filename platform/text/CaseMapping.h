#pragma once
// Locale-aware lower and upper case (Unicode full case mapping with the locale's special
// rules, such as the Turkish dotted and dotless i), and the process-wide current locale
// that culture-sensitive text operations use.
#include <string>
#include <string_view>

namespace scrivora::platform {

// The locale of the user, as an ICU locale id ("en_US", "tr", "de_DE"). Starts as the
// system's locale. Safe to read and set from any thread.
std::string CurrentLocale();
void SetCurrentLocale(std::string_view localeId);

// Case mapping by the rules of the given locale; an empty id means the current locale.
std::u16string ToLower(std::u16string_view text, std::string_view localeId = {});
std::u16string ToUpper(std::u16string_view text, std::string_view localeId = {});
std::string ToLower(std::string_view utf8, std::string_view localeId = {});
std::string ToUpper(std::string_view utf8, std::string_view localeId = {});

}  // namespace scrivora::platform

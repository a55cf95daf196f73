// Locale-aware case mapping on ICU, with a fast path for ASCII outside the Turkic locales, and the
// process's current locale.
#include "platform/text/CaseMapping.h"

#include "platform/text/Utf.h"

#include <mutex>

#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace scrivora::platform {
namespace {

std::mutex& LocaleMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& LocaleStorage() {
    static std::string locale = uloc_getDefault();
    return locale;
}

// Locales whose lower and upper case differ from the root rules already for ASCII
// letters (the Turkic dotted and dotless i).
bool HasAsciiSpecialCasing(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_-@"));
    return language == "tr" || language == "az";
}

bool IsAscii(std::u16string_view text) {
    for (const char16_t unit : text) {
        if (unit >= 0x80) return false;
    }
    return true;
}

using CaseFunction = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::u16string MapCase(std::u16string_view text, std::string_view localeId, CaseFunction function, bool lower) {
    const std::string locale = localeId.empty() ? CurrentLocale() : std::string(localeId);
    // ASCII text outside the Turkic locales maps letter by letter; this is the common case
    // for guesses and is much cheaper than a call into ICU.
    if (IsAscii(text) && !HasAsciiSpecialCasing(locale)) {
        std::u16string out(text);
        for (char16_t& unit : out) {
            if (lower && unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + 32);
            if (!lower && unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - 32);
        }
        return out;
    }
    std::u16string out(text.size() + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const auto* source = reinterpret_cast<const UChar*>(text.data());
    const auto sourceLength = static_cast<int32_t>(text.size());
    int32_t length = function(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), source,
                              sourceLength, locale.c_str(), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(length), u'\0');
        status = U_ZERO_ERROR;
        length = function(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), source, sourceLength,
                          locale.c_str(), &status);
    }
    if (U_FAILURE(status)) return std::u16string(text);  // never fails for valid arguments
    out.resize(static_cast<std::size_t>(length));
    return out;
}

}  // namespace

std::string CurrentLocale() {
    std::lock_guard lock(LocaleMutex());
    return LocaleStorage();
}

void SetCurrentLocale(std::string_view localeId) {
    std::lock_guard lock(LocaleMutex());
    LocaleStorage() = std::string(localeId);
}

std::u16string ToLower(std::u16string_view text, std::string_view localeId) {
    return MapCase(text, localeId, &u_strToLower, true);
}

std::u16string ToUpper(std::u16string_view text, std::string_view localeId) {
    return MapCase(text, localeId, &u_strToUpper, false);
}

std::string ToLower(std::string_view utf8, std::string_view localeId) {
    return Utf16ToUtf8(ToLower(Utf8ToUtf16(utf8), localeId));
}

std::string ToUpper(std::string_view utf8, std::string_view localeId) {
    return Utf16ToUtf8(ToUpper(Utf8ToUtf16(utf8), localeId));
}

}  // namespace scrivora::platform

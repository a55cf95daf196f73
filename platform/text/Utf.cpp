// UTF-8 and UTF-16 conversion and truncation; malformed input becomes U+FFFD, so peers' text always
// converts.
#include "platform/text/Utf.h"

#include <cstdint>

namespace scrivora::platform {
namespace {

// Converts text one code point at a time: the functions that read UTF-8 share DecodeUtf8, which
// moves the caller's index on, and those that write it share AppendUtf8. Because conversion,
// length and truncation decode alike, they agree on how many UTF-16 units a malformed run takes.
// TruncateUtf16 looks at the units directly and decodes nothing.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed sequences yield U+FFFD and
// consume one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    // The caller must ensure i < text.size(). Without the cast, a signed char such as 0xC3 would
    // be negative and pass for ASCII below.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra;
    char32_t cp;
    // The smallest code point that needs this many bytes. It exposes overlong forms: C0 AF decodes
    // to 0x2F, below 0x80, and is rejected.
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + extra >= text.size()) {
        ++i;
        return kReplacement;
    }  // truncated sequence
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Only the lead is consumed, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD and then A.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: four bytes make at most two units, and a malformed byte makes
    // one.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves v = 0xF600: the top bits 0x3D give D83D, the low ten bits 0x200 give
            // DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // a lone surrogate has no UTF-8 form
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) units += DecodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
    return units;
}

std::u16string_view TruncateUtf16(std::u16string_view text, std::size_t maxUnits) {
    if (maxUnits >= text.size()) return text;
    std::size_t cut = maxUnits;
    // The early return guarantees cut < text.size(), so text[cut] exists.
    if (cut > 0 && IsHighSurrogate(text[cut - 1]) && IsLowSurrogate(text[cut])) --cut;
    return text.substr(0, cut);
}

std::string TruncateUtf8ToUtf16Units(std::string_view utf8, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    std::string out;
    while (i < utf8.size()) {
        const char32_t cp = DecodeUtf8(utf8, i);
        const std::size_t width = cp >= 0x10000 ? 2 : 1;
        // Stops at the first character that does not fit, even if a narrower one follows: with
        // room for 3 units, a, b and an emoji keep only ab.
        if (units + width > maxUnits) break;
        units += width;
        AppendUtf8(out, cp);  // a malformed byte becomes U+FFFD, as in Utf8ToUtf16
    }
    return out;
}

}  // namespace scrivora::platform

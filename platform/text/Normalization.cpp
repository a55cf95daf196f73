// Unicode normalisation and diacritic folding on ICU.
#include "platform/text/Normalization.h"

#include "platform/text/Utf.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace scrivora::platform {
namespace {

// Converts text between Unicode normalisation forms and strips accents by decomposing, filtering
// and recomposing. The UTF-16 overloads do the work; the UTF-8 ones convert, delegate and convert
// back. RemoveDiacritics runs Normalize twice, first to NFD and then to NFC. When ICU reports an
// error, Normalize returns its input unchanged, so callers get no sign of the failure.
const icu::Normalizer2* NormalizerFor(NormalizationForm form) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = nullptr;
    switch (form) {
        case NormalizationForm::NFC: normalizer = icu::Normalizer2::getNFCInstance(status); break;
        case NormalizationForm::NFD: normalizer = icu::Normalizer2::getNFDInstance(status); break;
        case NormalizationForm::NFKC: normalizer = icu::Normalizer2::getNFKCInstance(status); break;
        case NormalizationForm::NFKD: normalizer = icu::Normalizer2::getNFKDInstance(status); break;
    }
    // The normalizers are shared instances owned by ICU and must not be deleted.
    return U_SUCCESS(status) ? normalizer : nullptr;
}

icu::UnicodeString ToIcu(std::u16string_view text) {
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string FromIcu(const icu::UnicodeString& text) {
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

}  // namespace

std::u16string Normalize(std::u16string_view text, NormalizationForm form) {
    const icu::Normalizer2* normalizer = NormalizerFor(form);
    if (normalizer == nullptr) return std::u16string(text);  // ICU data missing: leave text as is
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString result = normalizer->normalize(ToIcu(text), status);
    return U_SUCCESS(status) ? FromIcu(result) : std::u16string(text);
}

std::string Normalize(std::string_view utf8, NormalizationForm form) {
    return Utf16ToUtf8(Normalize(Utf8ToUtf16(utf8), form));
}

std::u16string RemoveDiacritics(std::u16string_view text) {
    // In NFD an accented letter becomes its base letter followed by separate marks, which the loop
    // can then drop.
    const std::u16string decomposed = Normalize(text, NormalizationForm::NFD);
    std::u16string kept;
    kept.reserve(decomposed.size());
    for (std::size_t i = 0; i < decomposed.size(); ++i) {
        char32_t cp = decomposed[i];
        std::size_t width = 1;
        if (IsHighSurrogate(cp) && i + 1 < decomposed.size() && IsLowSurrogate(decomposed[i + 1])) {
            // Joins the pair, because ICU classes each half alone as a surrogate and a mark beyond
            // U+FFFF would be kept. 0xD834 0xDD67 gives 0x10000 + 0xD000 + 0x167 = U+1D167, a
            // non-spacing mark.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (decomposed[i + 1] - 0xDC00);
            width = 2;
        }
        // Copies or drops both units of a pair together; an unpaired half is no mark and stays.
        if (u_charType(static_cast<UChar32>(cp)) != U_NON_SPACING_MARK) kept.append(decomposed, i, width);
        i += width - 1;
    }
    // Puts together again what NFD split but the loop kept, such as Hangul syllables, which would
    // otherwise come back as separate jamo. The result is in NFC even if no mark was removed.
    return Normalize(kept, NormalizationForm::NFC);
}

std::string RemoveDiacritics(std::string_view utf8) { return Utf16ToUtf8(RemoveDiacritics(Utf8ToUtf16(utf8))); }

}  // namespace scrivora::platform

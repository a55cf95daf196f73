// Culture-sensitive search and comparison on ICU collators, one per thread, rebuilt when the locale
// changes.
#include "platform/text/CultureSearch.h"

#include "platform/text/CaseMapping.h"

#include <memory>
#include <optional>
#include <string>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>

namespace scrivora::platform {
namespace {

// A collator per thread, rebuilt when the locale changes: building one is far dearer than
// a search.
icu::RuleBasedCollator* CollatorFor(const std::string& locale) {
    // Each thread has its own pair, so no lock is needed. The cache keeps ownership of the
    // collator: the returned pointer holds only until this thread asks for another locale.
    thread_local std::string cachedLocale;
    thread_local std::unique_ptr<icu::Collator> cached;
    if (!cached || cachedLocale != locale) {
        UErrorCode status = U_ZERO_ERROR;
        cached.reset(icu::Collator::createInstance(icu::Locale(locale.c_str()), status));
        // An empty cache makes the test above true again, so a failed load is retried on the next
        // call, even for the same locale.
        if (U_FAILURE(status)) cached.reset();
        // Tertiary strength tells apart base letters, accents and case, so "resume", "Resume" and
        // "résumé" all differ.
        if (cached) cached->setStrength(icu::Collator::TERTIARY);
        cachedLocale = locale;
    }
    // Null when loading failed or the collator is not rule-based; both callers then fall back to
    // plain comparison.
    return dynamic_cast<icu::RuleBasedCollator*>(cached.get());
}

// Compares code unit by code unit, so the match is exactly as long as the pattern.
std::optional<CultureMatch> OrdinalFindFirst(std::u16string_view text, std::u16string_view pattern, std::size_t from) {
    const std::size_t at = text.find(pattern, from);
    if (at == std::u16string_view::npos) return std::nullopt;
    return CultureMatch{at, pattern.size()};
}

}  // namespace

std::optional<CultureMatch> CultureFindFirst(std::u16string_view text, std::u16string_view pattern, std::size_t from,
                                             std::string_view localeId) {
    // An empty pattern matches nowhere, not even at 0. This also keeps empty strings away from
    // StringSearch, which rejects them.
    if (pattern.empty() || from >= text.size()) return std::nullopt;
    const std::string locale = localeId.empty() ? CurrentLocale() : std::string(localeId);
    icu::RuleBasedCollator* collator = CollatorFor(locale);
    if (collator == nullptr) return OrdinalFindFirst(text, pattern, from);

    // Both strings alias the caller's memory; false says that no terminating NUL can be relied on.
    const icu::UnicodeString target(false, text.data(), static_cast<int32_t>(text.size()));
    const icu::UnicodeString key(false, pattern.data(), static_cast<int32_t>(pattern.size()));
    UErrorCode status = U_ZERO_ERROR;
    // The null break iterator means matches need not lie on word boundaries.
    icu::StringSearch search(key, target, collator, nullptr, status);
    if (U_FAILURE(status)) return OrdinalFindFirst(text, pattern, from);
    // ICU calls do nothing once status holds an error, so a failure here is caught by the check
    // after next().
    search.setOffset(static_cast<int32_t>(from), status);
    const int32_t at = search.next(status);
    if (U_FAILURE(status) || at == USEARCH_DONE) return std::nullopt;
    return CultureMatch{static_cast<std::size_t>(at), static_cast<std::size_t>(search.getMatchedLength())};
}

int CultureCompare(std::string_view a, std::string_view b, std::string_view localeId) {
    const std::string locale = localeId.empty() ? CurrentLocale() : std::string(localeId);
    if (icu::RuleBasedCollator* collator = CollatorFor(locale)) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            collator->compareUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
                                  icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
        // 0 means equal in collation, not identical bytes: a composed é and e followed by U+0301
        // compare equal.
        if (U_SUCCESS(status)) return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
    }
    // Byte order puts "Z" (0x5A) before "a" (0x61), unlike a collator.
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace scrivora::platform

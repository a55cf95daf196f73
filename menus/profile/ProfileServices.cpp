// Formats the profile pages' remaining times and trust explanations.
#include "menus/profile/ProfileServices.h"

#include <cstdio>

#include "app/text/Localisation.h"
#include "core/EnumNames.h"

namespace scrivora {

// Stateless helpers that build display text, one by integer division of a span, the other by
// joining a translated text and a rank's detail.
std::string FormatRemainingTimeAsString(std::chrono::seconds span) {
    // A negative span counts as zero, so an overdue countdown reads 00:00:00.
    long long total = span.count() < 0 ? 0 : span.count();
    const long long days = total / 86400;
    total %= 86400;
    char buffer[64];
    // 90061 seconds give 01.01:01:01, while 3661 seconds give 01:01:01 without a day part.
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%02lld.%02lld:%02lld:%02lld", days, total / 3600, total % 3600 / 60,
                      total % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", total / 3600, total % 3600 / 60, total % 60);
    return buffer;
}

std::string TrustExplanationText(const ProfileServices& services, std::uint8_t rank) {
    std::string text =
        services.loc ? services.loc->GetLoc(TranslateKey::TrustExpl) : EnumToString(TranslateKey::TrustExpl);
    const std::string detail = services.trust ? services.trust->GetRankExplanation(rank) : std::string();
    // A detail of only whitespace is dropped, so the text never ends in an empty paragraph.
    if (detail.find_first_not_of(" \t\r\n") != std::string::npos) text += "\n\n" + detail;
    return text;
}

}  // namespace scrivora

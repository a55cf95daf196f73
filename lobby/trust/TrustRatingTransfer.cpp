// Maps a report type to the trust rating it sends.
#include "lobby/trust/TrustRatingTransfer.h"

namespace scrivora {

RatingType TrustRatingTransfer::FromReportType(PlayerReportType reportType) {
    switch (reportType) {
        case PlayerReportType::Griefing:
        case PlayerReportType::AbusiveLanguage: return RatingType::ReportSocial;
        default: return RatingType::ReportCheat;
    }
}

}  // namespace scrivora

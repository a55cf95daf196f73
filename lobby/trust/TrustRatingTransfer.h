#pragma once
// One rating a player's client sends the trust service about another player: the rating
// player's title user id, the rated player's, the kind of rating and the rating player's
// session ticket (the service checks it belongs to `From`). A Protocol Buffers body with
// no party-message header; a `Recommendation` (0) leaves field 3 out.
#include <cstdint>
#include <string>

#include "app/dialogs/DialogServices.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora {

enum class RatingType : std::int32_t {
    Recommendation = 0,
    CompletedGame = 1,
    LeftGame = 2,
    ReportCheat = 3,
    ReportSocial = 4,
};

struct TrustRatingTransfer {
    std::string From;
    std::string To;
    scrivora::RatingType RatingType = RatingType::Recommendation;
    std::string PlayfabKey;  // a secret: never logged

    static constexpr auto ProtoFields() {
        using platform::proto::Field;
        return platform::proto::Fields(Field(1, "From", &TrustRatingTransfer::From),
                                       Field(2, "To", &TrustRatingTransfer::To),
                                       Field(3, "RatingType", &TrustRatingTransfer::RatingType),
                                       Field(4, "PlayfabKey", &TrustRatingTransfer::PlayfabKey));
    }

    // Griefing and abusive language are social reports; cheating, word lists and every
    // other value are cheat reports.
    static scrivora::RatingType FromReportType(PlayerReportType reportType);
};

}  // namespace scrivora

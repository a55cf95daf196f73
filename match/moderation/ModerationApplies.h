#pragma once
// Whether the client's safety settings mask other players' texts / drawings now. Never on
// a phone, and not without a bound match context.
#include "core/GlobalVars.h"
#include "match/MatchContext.h"

namespace scrivora {

inline bool TextModerationApplies() {
    MatchContext* match = MatchContext::TryCurrent();
    return match != nullptr && !GlobalVars::IsMobile() && match->Safety().ApplyTextModeration();
}

inline bool ImageModerationApplies() {
    MatchContext* match = MatchContext::TryCurrent();
    return match != nullptr && !GlobalVars::IsMobile() && match->Safety().ApplyImageModeration();
}

}  // namespace scrivora

#pragma once
// Whether the client's safety settings mask other players' texts / drawings now. Never on
// a phone.
#include "core/GlobalVars.h"
#include "match/safety/SafetySettings.h"

namespace scrivora {

inline bool TextModerationApplies(const SafetySettings& safety) {
    return !GlobalVars::IsMobile() && safety.ApplyTextModeration();
}

inline bool ImageModerationApplies(const SafetySettings& safety) {
    return !GlobalVars::IsMobile() && safety.ApplyImageModeration();
}

}  // namespace scrivora

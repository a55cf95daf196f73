// Gives the client's match screen caches, kept across rebuilt screens.
#include "match/prompts/MatchScreenCaches.h"

#include "match/MatchContext.h"

namespace scrivora {

MatchScreenCaches& MatchScreenCaches::Current() {
    if (MatchContext* context = MatchContext::TryCurrent()) return context->ModeStore<MatchScreenCaches>();
    static MatchScreenCaches fallback;
    return fallback;
}

}  // namespace scrivora

// Gives the client's match screen caches, kept across rebuilt screens.
#include "match/prompts/MatchScreenCaches.h"

#include "match/MatchContext.h"

namespace scrivora {

MatchScreenCaches& MatchScreenCaches::Of(MatchContext* match, MatchScreenCaches& own) {
    return match != nullptr ? match->ModeStore<MatchScreenCaches>() : own;
}

}  // namespace scrivora

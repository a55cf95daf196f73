#pragma once
// The stores a round manager's match-end evaluation reads: its client's match context and
// the drawing store of its send controller (the client's).
#include "match/accolades/parsing/CommonAccoladeParser.h"

namespace scrivora {

AccoladeSources AccoladeSourcesOf(RoundManager& roundManager);

}  // namespace scrivora

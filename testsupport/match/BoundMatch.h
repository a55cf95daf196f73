#pragma once
// Tests only: a test's match context bound on its thread, for the stand-ins of a test that
// cannot be handed the match they answer for (a classifier verdict, a party's match link).
// Product code never looks the match up: it is handed in.
#include "match/MatchContext.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora::testsupport {

using BoundMatch = platform::ThreadBound<MatchContext>::Scope;

// The match bound on this thread; null when none is.
inline MatchContext* CurrentMatch() { return platform::ThreadBound<MatchContext>::Current(); }

}  // namespace scrivora::testsupport

#pragma once
// What the match framework keeps "once" for one client: its chain store, its accolade
// definitions and candidates, and (with later pieces) its word loader, trackers and safety
// settings. The composition root makes one per client and binds it on the client's thread
// while the client runs, beside the client context, so several clients in one process
// (tests, bots, a second window) never share a match's state:
//
//   MatchContext match;                                  // per client
//   match.Accolades().LoadDefinitionsFile(AccoladeDictionary::DefinitionsPath(assets));
//   MatchContext::Scope bind(match);                     // while the client's code runs
//   MatchContext::Current().Chains().Clear();            // "the instance" of this client
//
// Main thread only.
#include <stdexcept>

#include "match/accolades/AccoladeDictionary.h"
#include "match/accolades/AccoladeTracker.h"
#include "match/chain/GameChainLookup.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora {

class MatchContext {
public:
    using Scope = platform::ThreadBound<MatchContext>::Scope;

    MatchContext() = default;
    MatchContext(const MatchContext&) = delete;
    MatchContext& operator=(const MatchContext&) = delete;

    // The context bound on this thread; std::logic_error when none is (a misuse: the
    // match framework runs only inside a client).
    static MatchContext& Current() {
        MatchContext* bound = platform::ThreadBound<MatchContext>::Current();
        if (bound == nullptr) throw std::logic_error("no match context is bound on this thread");
        return *bound;
    }
    static MatchContext* TryCurrent() { return platform::ThreadBound<MatchContext>::Current(); }

    GameChainLookup& Chains() { return chains_; }
    AccoladeDictionary& Accolades() { return accolades_; }
    AccoladeTracker& AccoladeCandidates() { return tracker_; }

private:
    GameChainLookup chains_;
    AccoladeDictionary accolades_;
    AccoladeTracker tracker_{accolades_};
};

}  // namespace scrivora

#pragma once
// The sends of the match framework's own records, on the match's send controller (which
// sits below and knows no record of this library).
#include <memory>

#include "match/accolades/AccoladeMessages.h"
#include "net/sync/SyncController.h"

namespace scrivora {

// One client's report of a phase, to every player including this one; an empty report is
// not sent. False when nothing went out.
bool DistributeClientAccoladeData(SyncController& controller,
                                  const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data);

}  // namespace scrivora

#pragma once
// Fills the round manager's stage hooks with the running scene's stage: the desk count
// while streaming, and a leaver's desk and turn-order cell. A missing stage piece is
// skipped (the desk count then keeps the stand-in's 16). Main thread only.
#include "modes/sync/SyncModeHooks.h"

namespace scrivora {

void InstallStageHooks(SyncModeHooks& hooks);

}  // namespace scrivora

#pragma once
// The desktop praise panel of a match's ending: a card at the lower right that slides up
// on its tab and lists every other player still in the match by their shown name; a press
// sends that player one praise through the trust service (one per panel). The ending's own
// hooks give the local id, the players and their names.
#include <functional>

#include "core/RequiredHook.h"
#include "lobby/trust/PlayerPraiser.h"
#include "lobby/trust/TrustManager.h"
#include "match/ending/EndingHooks.h"

namespace scrivora {

// Fills the panel's services from the ending's hooks; the builder and the census both call it.
void ConnectEndingPraise(PraiseServices& services, const EndingHooks& hooks, TrustManager& trust, UiSounds* sounds);
void ListEndingPraiseWiring(const EndingHooks& hooks, TrustManager& trust, UiSounds* sounds, WiringGaps& gaps);

std::function<PlayerPraiser_Abstract*(platform::SceneObject& ending, const EndingHooks& hooks)> EndingPraiseBuilder(
    TrustManager& trust, UiSounds* sounds);

}  // namespace scrivora

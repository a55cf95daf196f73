#pragma once
// The ending screen of a match scene, built in code: its own canvas over the match's
// screens with the ceremony, the slides, the ending chat's area, the confetti layer and
// the "Ending.BackToLobby" button, driven by an EndingManager (or EndingManager_M with
// hooks.isMobile). With a round manager, the hooks it leaves empty are filled from the
// match (the spawned players, the settings and relay presences, the chain and drawing
// stores, the analytics hook, the way back to the lobby and its announcement), the
// round manager's Ending() becomes this manager and the router's confetti reaches the
// handler. Main thread only.
//
//   EndingScreen& ending = BuildEndingScreen(runtime, hooks, &roundManager);
//   roundManager.Ending().StartEnding(infos, wasDisconnected);   // the player object's call
#include "match/ending/EndingHooks.h"
#include "match/ending/ceremony/EndingAwardCeremony.h"
#include "match/ending/confetti/ConfettiHandler.h"
#include "match/ending/flow/EndingManager.h"
#include "match/ending/slides/EndingAccolades.h"
#include "match/round/RoundManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora::platform {
class Runtime;
}

namespace scrivora {

// The screen's root component; it owns the hooks every part of the ending reads.
class EndingScreen final : public platform::Component {
public:
    explicit EndingScreen(EndingHooks hooks) : hooks(std::move(hooks)) {}
    ~EndingScreen() override;

    EndingHooks hooks;
    EndingManager* Manager = nullptr;
    EndingAwardCeremonyManager_Abstract* Ceremony = nullptr;
    EndingAccoladeManager_Abstract* Accolades = nullptr;
    ConfettiHandler* Confetti = nullptr;
    platform::Button* BackToLobby = nullptr;
    platform::SceneObject* ChatArea = nullptr;
    platform::Handle<RoundManager> Round;
};

// Fills the empty hooks from the round manager and its match (see above).
void FillEndingHooksFromMatch(EndingHooks& hooks, RoundManager& roundManager);
// The confetti's hooks over the match of `roundManager`: the ending flag, the send to the others.
ConfettiHooks ConfettiHooksFromMatch(RoundManager& roundManager);

EndingScreen& BuildEndingScreen(platform::Runtime& runtime, EndingHooks hooks, RoundManager* roundManager = nullptr,
                                ConfettiHooks confettiHooks = {});

}  // namespace scrivora

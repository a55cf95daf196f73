#pragma once
// What the UI kit's controls ask of the match players: who owns the match player (ZoPlayer)
// an object sits under (none among the parents, an owner id not set yet, the local player
// or another), and the local player's leave prompt. Kept apart from ZoPlayer.h, whose
// match networking headers cannot be compiled beside the player list's. Main thread only.
#include "platform/runtime/SceneObject.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

class MatchContext;

MatchPlayerOwnership ZoPlayerOwnershipOf(const platform::SceneObject& object);
// Opens or closes the leave prompt of the match's local player; nothing without one.
void ToggleLocalLeavePrompt(MatchContext& match);

}  // namespace scrivora

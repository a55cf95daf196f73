#pragma once
// The match's phone player-list cards open the player viewer: the client's card hooks (its
// match context's PlayerLists().PhoneViewer()) filled from plain types.
#include <functional>

namespace scrivora {

class AvatarViewer_M;
class CharacterDictionary;
class MatchContext;

// Fills the client's hooks as MatchPlayerListViewer (PlayerListCardViewerHost.h) makes them.
void InstallMatchPlayerViewer(MatchContext& match, std::function<AvatarViewer_M*()> viewer,
                              const CharacterDictionary* characters, std::function<void()> clickSound);
// Empties them again: tapping a card does nothing.
void RemoveMatchPlayerViewer(MatchContext& match);

}  // namespace scrivora

// Gives the lobby slots replacement names while the player hides other players' names.
#include "client/LobbySlotNames.h"

#include "match/MatchContext.h"

namespace scrivora {

// Both seams ask `match` again at each call and keep no answer, so they follow a context that
// comes or goes after the install. Without a context nothing is hidden: the flag reads false and
// the presence's own Username comes back unchanged.
void InstallLobbySlotNames(LobbySlotSeams& seams, std::function<MatchContext*()> match,
                           std::function<std::string()> ownName) {
    seams.hidePlayerNames = [match] {
        MatchContext* context = match ? match() : nullptr;
        return context != nullptr && context->Safety().HidePlayerNames.Value();
    };
    seams.displaySafeName = [match, ownName](const SkiffPresence& presence) {
        MatchContext* context = match ? match() : nullptr;
        if (context == nullptr) return presence.Username;
        return context->Names().HashNickIfNeeded(presence.Username, context->Safety().HidePlayerNames.Value(),
                                                 ownName ? ownName() : std::string());
    };
}

}  // namespace scrivora

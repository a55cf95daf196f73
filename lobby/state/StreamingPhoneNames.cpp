// Lists the phone players' relay names for a streaming host.
#include "lobby/state/StreamingPhoneNames.h"

#include "core/text/TalvenStringExt.h"

namespace scrivora {

// Walks the match's starting players in list order, skips null entries and players not on mobile,
// and joins the rest into one string, which is empty when no phone player is found.
std::string StreamingPhonePlayerNames(
    const GameSpec& spec, const std::function<std::optional<std::string>(const std::string& userId)>& relayName) {
    std::string names;
    for (const auto& p : spec.PlayersAtStartOfGame) {
        if (!p || !p->IsMobile()) continue;
        const std::optional<std::string> name = relayName(p->PlayfabUserId);
        // The separator goes before each name but the first: A and B give "[A], [B]".
        if (!names.empty()) names += ", ";
        names += "[" + TalvenStringExt::SanitizeNick(name ? *name : p->PlayfabUserId) + "]";
    }
    return names;
}

}  // namespace scrivora

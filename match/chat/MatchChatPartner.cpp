// Puts the match router's chat lines into the client's log, looking up system texts and hashing
// nicks when names are hidden.
#include "match/chat/MatchChatPartner.h"

#include "core/text/TalvenStringExt.h"
#include "match/MatchContext.h"

namespace scrivora {

void MatchChatPartner::ReceiveUserChat(const UserChatLine& line) {
    match_.Chat().ReceiveUserChat(line.senderId, line.displaySafeName, line.text, line.hiddenForGuessers);
}

void MatchChatPartner::ReceiveSystemChat(const SystemChatLine& line) {
    ChatManager& chat = match_.Chat();
    const auto& format = chat.Hooks().formatSystemLine;
    auto entry = std::make_shared<chat::SystemLogEntry>(
        format ? format(line.textKey, line.nick) : line.textKey + " " + line.nick,
        chat.Hooks().now ? chat.Hooks().now() : MessageLogEntry::Clock::now());
    entry->ApplyIconOverride = line.applyIconOverride;
    const ChatManagerHooks& hooks = chat.Hooks();
    if (line.firstGuesserColour) entry->OverrideBgColor = hooks.firstGuesserColour();
    // An audience line shows its platform's icon, mirrored; a platform without one shows none.
    if (line.applyIconOverride && line.iconPlatform != Platform::None) {
        entry->OverrideIconSprite = hooks.streamingIcon(line.iconPlatform);
        entry->FlipIcon = entry->OverrideIconSprite != nullptr;
    }
    chat.ReceiveSystemChat(std::move(entry));
}

std::string MatchChatPartner::HashNickIfNeeded(const std::string& nick) {
    const std::string clean = TalvenStringExt::SanitizeNick(nick);
    if (!match_.Safety().HidePlayerNames.Value()) return clean;
    return match_.Names().GetHashedName(clean);
}

std::string MatchChatPartner::DisplaySafeName(const SkiffPresence& player) { return HashNickIfNeeded(player.Username); }

}  // namespace scrivora

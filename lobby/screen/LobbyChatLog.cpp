/*
 * Turns incoming player and system lines into log entries; both ways in end in Post, which
 * appends, trims to the newest kCapacity entries and then raises OnNewEntry.
 */
#include "lobby/screen/LobbyChatLog.h"

namespace scrivora {

void LobbyChatLogStandIn::Post(LobbyChatEntry entry) {
    entries_.push_back(std::move(entry));
    while (entries_.size() > kCapacity) entries_.pop_front();
    // Taken after the trim, so listeners get a reference to an entry still held in the deque.
    const LobbyChatEntry& added = entries_.back();
    OnNewEntry.Invoke(added);
}

void LobbyChatLogStandIn::ReceiveUserChat(const std::string& senderId, const std::string& name,
                                          const std::string& text) {
    LobbyChatEntry entry{false, senderId, name, text, {}};
    if (colourOf) entry.colour = colourOf(senderId);
    Post(std::move(entry));
}

void LobbyChatLogStandIn::ReceiveSystemChat(const LobbySystemLine& line) {
    PostSystem(systemText ? systemText(line) : line.textKey + (line.argument.empty() ? "" : " " + line.argument));
}

}  // namespace scrivora

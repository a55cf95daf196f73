#pragma once
// The lobby tests' chat log: the newest kCapacity entries in memory, router lines turned
// into text through `systemText`, senders coloured by `colourOf` (ColoursOf: as the lobby's
// colour tracker colours them on a bright background).
#include <functional>
#include <optional>
#include <string>

#include "lobby/screen/LobbyChatLog.h"
#include "lobby/sync/PlayerColorTracker.h"

namespace scrivora {

class MemoryLobbyChatLog final : public ILobbyChatLog {
public:
    std::function<std::optional<platform::Color>(const std::string& playerId)> colourOf;

    const std::deque<LobbyChatEntry>& Entries() const override { return entries_; }
    void Post(LobbyChatEntry entry) override {
        entries_.push_back(std::move(entry));
        while (entries_.size() > kCapacity) entries_.pop_front();
        OnNewEntry.Invoke(entries_.back());
    }
    void Clear() override { entries_.clear(); }
    void ReceiveUserChat(const std::string& senderId, const std::string& name, const std::string& text) override {
        LobbyChatEntry entry{false, senderId, name, text, {}};
        if (colourOf) entry.colour = colourOf(senderId);
        Post(std::move(entry));
    }
    void ReceiveSystemChat(const LobbySystemLine& line) override { PostSystem(SystemLineText(line)); }

    // Only players with a slot have a colour.
    static auto ColoursOf(const PlayerColorTracker& colours) {
        return [&colours](const std::string& id) -> std::optional<platform::Color> {
            PlayerColour colour;
            if (!colours.SlotOf(id) || !colours.TryGetColorForUser(id, true, colour)) return std::nullopt;
            return platform::Color{colour.r, colour.g, colour.b, colour.a};
        };
    }

private:
    std::deque<LobbyChatEntry> entries_;
};

}  // namespace scrivora

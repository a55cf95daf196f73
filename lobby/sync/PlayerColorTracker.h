#pragma once
// Gives every player shown in the lobby a colour of its own, as a pair: one shade for
// bright backgrounds, one for dark ones. The player list registers the set it shows; chat
// lines and player displays read a player's colour. One per client, kept from the lobby
// into the match and back, so a player keeps its colour while it stays registered.
//
// Each assignment keeps its slot index, and leaving frees exactly that slot: a palette
// that repeats a colour still never gives two registered players the same slot. When
// every slot is taken, a newcomer gets magenta without a slot and keeps it until it
// leaves the set. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace scrivora {

struct PlayerColour {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    bool operator==(const PlayerColour&) const = default;
};

struct PlayerColourPair {
    PlayerColour onBright;
    PlayerColour onDark;
    bool operator==(const PlayerColourPair&) const = default;
};

class PlayerColorTracker {
public:
    static constexpr std::size_t SlotCount = 16;
    static constexpr PlayerColour Magenta{1.0f, 0.0f, 1.0f, 1.0f};
    static constexpr PlayerColour Green{0.0f, 1.0f, 0.0f, 1.0f};

    // The game's own 16 pairs.
    static std::vector<PlayerColourPair> DefaultPalette();

    // The palette fills the slots by index (at most 16 are used).
    explicit PlayerColorTracker(std::vector<PlayerColourPair> palette = DefaultPalette(),
                                std::uint32_t seed = std::random_device{}());

    // Makes the assignments match the set: players outside it lose theirs and free their
    // slot, players without one get a random free slot (or magenta when none is free).
    void UpdateRegisteredUsers(const std::vector<std::string>& playerIdsToShow);
    // The player's shade for the background; false (logged) and green when unknown.
    bool TryGetColorForUser(const std::string& userId, bool onBrightBg, PlayerColour& colour) const;

    // The player's slot, none for magenta or an unknown player.
    std::optional<std::size_t> SlotOf(const std::string& userId) const;
    std::size_t RegisteredCount() const { return assigned_.size(); }

private:
    struct Assignment {
        PlayerColourPair colours;
        std::optional<std::size_t> slot;
    };
    Assignment NextFreeColour();

    std::vector<PlayerColourPair> palette_;
    std::array<bool, SlotCount> usedIndices_{};
    std::unordered_map<std::string, Assignment> assigned_;
    std::mt19937 random_;
};

}  // namespace scrivora

// Gives every shown player a colour pair from the palette, for bright and dark backgrounds.
#include "lobby/sync/PlayerColorTracker.h"

#include <algorithm>
#include <unordered_set>

#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// Maps 8-bit channels to the 0..1 range with full alpha, so 196 becomes about 0.769.
constexpr PlayerColour Rgb(int r, int g, int b) {
    return PlayerColour{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                        1.0f};
}

}  // namespace

std::vector<PlayerColourPair> PlayerColorTracker::DefaultPalette() {
    // Deep shades read on bright paper, light ones on the dark panels; paired by hue.
    return {
        {Rgb(196, 40, 52), Rgb(255, 122, 130)},  {Rgb(214, 96, 0), Rgb(255, 170, 92)},
        {Rgb(168, 128, 0), Rgb(255, 222, 90)},   {Rgb(92, 140, 0), Rgb(182, 232, 92)},
        {Rgb(18, 138, 58), Rgb(110, 226, 146)},  {Rgb(0, 132, 120), Rgb(96, 224, 206)},
        {Rgb(0, 122, 168), Rgb(108, 204, 250)},  {Rgb(28, 84, 196), Rgb(132, 170, 255)},
        {Rgb(82, 52, 190), Rgb(172, 150, 255)},  {Rgb(132, 36, 170), Rgb(214, 142, 250)},
        {Rgb(176, 30, 126), Rgb(255, 134, 206)}, {Rgb(120, 72, 40), Rgb(212, 164, 122)},
        {Rgb(70, 84, 96), Rgb(176, 190, 204)},   {Rgb(150, 60, 60), Rgb(236, 160, 150)},
        {Rgb(60, 110, 80), Rgb(160, 210, 176)},  {Rgb(40, 40, 120), Rgb(150, 150, 236)},
    };
}

PlayerColorTracker::PlayerColorTracker(std::vector<PlayerColourPair> palette, std::uint32_t seed)
    : palette_(std::move(palette)), random_(seed) {
    // Slot numbers index both the palette and the fixed usedIndices_ array, so entries past the
    // sixteenth are cut. A shorter palette stays as it is: with 3 pairs only slots 0 to 2 are ever
    // handed out.
    if (palette_.size() > SlotCount) palette_.resize(SlotCount);
}

// Leavers are removed before newcomers are served. With all 16 slots taken, one player leaving and
// another arriving in the same call therefore works: the newcomer gets the freed slot instead of
// magenta.
void PlayerColorTracker::UpdateRegisteredUsers(const std::vector<std::string>& playerIdsToShow) {
    const std::unordered_set<std::string> wanted(playerIdsToShow.begin(), playerIdsToShow.end());
    for (auto it = assigned_.begin(); it != assigned_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        // A magenta assignment holds no slot, so there is nothing to release.
        if (it->second.slot) usedIndices_[*it->second.slot] = false;
        it = assigned_.erase(it);
    }
    for (const std::string& id : playerIdsToShow) {
        // The check also covers an id listed twice, which would otherwise use up a second slot.
        // List order matters when slots run short: the earlier newcomers get them.
        if (!assigned_.contains(id)) assigned_.emplace(id, NextFreeColour());
    }
}

PlayerColorTracker::Assignment PlayerColorTracker::NextFreeColour() {
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < palette_.size(); ++i)
        if (!usedIndices_[i]) free.push_back(i);
    if (free.empty()) {
        LogHelper::Error("Unable to retrieve unused color for user.");
        return Assignment{PlayerColourPair{Magenta, Magenta}, std::nullopt};
    }
    // The bounds are inclusive, and the empty case has returned above; with no free slot, size() -
    // 1 would wrap around to a huge value.
    std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
    const std::size_t slot = free[pick(random_)];
    usedIndices_[slot] = true;
    return Assignment{palette_[slot], slot};
}

// Writes colour on both paths, so a caller that ignores the result still has something to draw
// with.
bool PlayerColorTracker::TryGetColorForUser(const std::string& userId, bool onBrightBg, PlayerColour& colour) const {
    const auto it = assigned_.find(userId);
    if (it == assigned_.end()) {
        LogHelper::Error("We have no color registered for user " + userId + " - where did they come from!? o_o");
        colour = Green;
        return false;
    }
    colour = onBrightBg ? it->second.colours.onBright : it->second.colours.onDark;
    return true;
}

std::optional<std::size_t> PlayerColorTracker::SlotOf(const std::string& userId) const {
    const auto it = assigned_.find(userId);
    // An empty result does not tell an unknown player from a registered one with magenta.
    return it == assigned_.end() ? std::nullopt : it->second.slot;
}

}  // namespace scrivora

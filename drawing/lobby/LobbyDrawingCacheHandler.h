#pragma once
// The lobby strokes other players add while the local player is in a match, kept so the
// next lobby canvas shows them: the match's message handlers feed it (adds, deletions,
// clears; recolourings are not kept), the lobby canvas replays and clears it when it
// starts, and leaving the lobby or the game clears it. One per client (its drawing
// context). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora {

class LobbyDrawingCacheHandler {
public:
    // Bounded like the canvas itself: a flood during a match cannot grow it without end.
    static constexpr std::size_t kMaxCachedLines = 20000;

    void AddLine(const LineInformation& line);
    void RemoveLine(const std::string& owner, std::int32_t ident);
    void RemoveLinesByOwner(const std::string& owner, std::int32_t layer);
    void Clear() { cachedLines_.clear(); }
    // Copies, in arrival order.
    std::vector<LineInformation> GetAllLines() const { return cachedLines_; }
    std::size_t Count() const { return cachedLines_.size(); }
    std::size_t Dropped() const { return dropped_; }

private:
    std::vector<LineInformation> cachedLines_;
    std::size_t dropped_ = 0;
};

}  // namespace scrivora

#pragma once
// Hands out the stroke ids of the local player's own strokes: the first is 1. Canvases
// that receive own strokes back (after a reconnect, in the lobby) raise it, so a new
// stroke never reuses an id. One per client.
#include <algorithm>
#include <cstdint>

namespace scrivora {

class StrokeIdCounter {
public:
    std::int32_t LastIdentifier() const { return last_; }
    void SetLastIdentifier(std::int32_t last) { last_ = last; }
    std::int32_t Next() { return ++last_; }
    void ResetLastIdentifier() { last_ = 0; }
    void IncreaseIfHigher(std::int32_t last) { last_ = std::max(last_, last); }

private:
    std::int32_t last_ = 0;
};

}  // namespace scrivora

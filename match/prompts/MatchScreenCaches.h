#pragma once
// What the match screens remember for one client beyond a rebuilt screen (a reconnection
// builds the screens anew): the word choice last sent to the host and the last guess sent.
// Kept in the client's match context (emptied with the match data); without a bound
// context (a screen on its own in a test) one process-wide fallback serves.
#include <cstdint>
#include <string>
#include <string_view>

namespace scrivora {

struct MatchScreenCaches {
    static constexpr std::string_view kStoreName = "MatchScreenCaches";
    static constexpr std::uint8_t kNoChoice = 255;

    std::uint8_t CachedWordIdx = kNoChoice;
    std::string CachedGuess;

    void ResetData() { *this = {}; }

    // The bound client's caches.
    static MatchScreenCaches& Current();
};

}  // namespace scrivora

#pragma once
// What the match screens remember for one client beyond a rebuilt screen (a reconnection
// builds the screens anew): the word choice last sent to the host and the last guess sent.
// Kept in the client's match context (emptied with the match data); a screen built without
// a match (on its own in a test) keeps its own.
#include <cstdint>
#include <string>
#include <string_view>

namespace scrivora {

class MatchContext;

struct MatchScreenCaches {
    static constexpr std::string_view kStoreName = "MatchScreenCaches";
    static constexpr std::uint8_t kNoChoice = 255;

    std::uint8_t CachedWordIdx = kNoChoice;
    std::string CachedGuess;

    void ResetData() { *this = {}; }

    // `match`'s caches; without a match, `own` (the screen's).
    static MatchScreenCaches& Of(MatchContext* match, MatchScreenCaches& own);
};

}  // namespace scrivora

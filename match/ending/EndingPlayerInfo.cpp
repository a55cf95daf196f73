// Hashes and prints an ending entry.
#include "match/ending/EndingPlayerInfo.h"

#include <functional>

#include "match/chain/GameChainSegments.h"

namespace scrivora {

// Folds the fields that operator== compares into one value, multiplying by 31 before adding the
// next, so equal entries hash alike.
std::size_t EndingPlayerInfo::GetHashCode() const {
    std::size_t hash = std::hash<std::string>{}(PlayerId);
    auto mix = [&hash](std::size_t value) { hash = hash * 31U + value; };
    mix(static_cast<std::size_t>(Score));
    mix(std::hash<std::string>{}(Nick));
    mix(static_cast<std::size_t>(AccoladeID));
    // Hashes the pointer, as equality does: separately allocated values with the same content make
    // two entries unequal.
    mix(std::hash<const void*>{}(AccoladeVals.get()));
    mix(Disconnected ? 1U : 0U);
    mix(static_cast<std::size_t>(StreamerService));
    return hash;
}

std::string EndingPlayerInfo::ToString() const {
    return "PlayerId: " + PlayerId + ", Score: " + std::to_string(Score) + ", Nick: " + Nick +
           ", StreamerService: " + StreamPlatformName(StreamerService);
}

}  // namespace scrivora

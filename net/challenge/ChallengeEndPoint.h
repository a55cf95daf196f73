#pragma once
// One configured test server of the connectivity challenge: an IPv4 address literal and
// the port range [x, y) a test draws its port from (x alone when x equals y).
#include <compare>
#include <cstdint>
#include <string>
#include <utility>

namespace scrivora {

struct ChallengeEndPoint {
    std::string Host;
    std::pair<std::int32_t, std::int32_t> Ports{0, 0};

    // "203.0.113.9:(27100, 27110)"
    std::string ToString() const {
        return Host + ":(" + std::to_string(Ports.first) + ", " + std::to_string(Ports.second) + ")";
    }
    friend bool operator==(const ChallengeEndPoint&, const ChallengeEndPoint&) = default;
    friend auto operator<=>(const ChallengeEndPoint&, const ChallengeEndPoint&) = default;
};

}  // namespace scrivora

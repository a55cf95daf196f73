#pragma once
// The store or platform a player plays through, by the number the backend and the match
// settings carry.
#include <cstdint>
#include <string_view>

namespace scrivora {

enum class StorePlatform : std::int32_t {
    None = 0,
    Steam = 1,
    GooglePlay = 2,
    IOS = 3,
    Browser = 4,
    AndroidGeneric = 5
};

// The value's name ("GooglePlay"); the number as text for a value outside the enumeration.
std::string StorePlatformName(StorePlatform platform);

}  // namespace scrivora

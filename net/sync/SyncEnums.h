#pragma once
// Enumerations that travel inside the common match messages, by their wire numbers.
// Values read from the wire may be outside the named ones; code that switches on them
// has a default.
#include <cstdint>

namespace scrivora {

// Why a match is paused.
enum class PauseReason : std::int32_t { User = 0, Reconnect = 1 };

// The streaming platform of an audience member (confetti, first correct audience guess).
enum class Platform : std::int32_t { None = 0, Twitch = 1, YouTube = 2 };

}  // namespace scrivora

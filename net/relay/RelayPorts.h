#pragma once
// The fixed UDP ports every relay listens on. The client tries them after the ports that
// recently worked for a relay; the local relay listens on them unless told otherwise.
#include <array>
#include <cstdint>

namespace scrivora {

inline constexpr std::array<std::uint16_t, 5> kRelayDefaultPorts{27002, 27022, 27041, 27059, 27085};

}  // namespace scrivora

#pragma once
// The relay client's view of a lobby relay list entry: the relay's name, address and the
// port range it advertises. The lobby's RelayServer record sits above net/ and converts to
// it (RelayServer::ToRelayClientRecord); the relay client needs only these four fields.
#include <cstdint>
#include <string>

namespace scrivora {

struct LobbyRelayServer {
    std::string Name;
    std::string Ip;
    std::int32_t PortMin = 0;  // first port of the advertised range
    std::int32_t PortMax = 0;  // one past the last port of the range

    std::string ToString() const {
        return Name + " (" + Ip + ", ports " + std::to_string(PortMin) + "-" + std::to_string(PortMax) + ")";
    }
};

}  // namespace scrivora

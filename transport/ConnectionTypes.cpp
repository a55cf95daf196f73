// Names of the transport's states and errors, and normalised endpoints.
#include "transport/ConnectionTypes.h"

#include <functional>

namespace scrivora {

// Turns the transport's states and error codes into fixed text, and gives endpoints one plain form
// for comparing, printing and hashing. The enum overloads return string literals, so the pointer
// stays valid for the whole run and nobody frees it. Equality and the hash work on the address
// text as stored, so an IPv4-mapped address matches its IPv4 form only after Normalised has cut
// the prefix.
const char* ToString(ConnectionState state) {
    switch (state) {
        case ConnectionState::NotConnected: return "NotConnected";
        case ConnectionState::Connecting: return "Connecting";
        case ConnectionState::Connected: return "Connected";
    }
    return "Unknown";
}

const char* ToString(SendErrors error) {
    switch (error) {
        case SendErrors::None: return "None";
        case SendErrors::Disconnected: return "Disconnected";
        case SendErrors::Unknown: return "Unknown";
    }
    return "Unknown";
}

const char* ToString(SkiffInternalErrors error) {
    switch (error) {
        case SkiffInternalErrors::SocketExceptionSend: return "SocketExceptionSend";
        case SkiffInternalErrors::SocketExceptionReceive: return "SocketExceptionReceive";
        case SkiffInternalErrors::ReceivedZeroBytes: return "ReceivedZeroBytes";
        case SkiffInternalErrors::PingsWithoutResponse: return "PingsWithoutResponse";
        case SkiffInternalErrors::ReliablePacketWithoutResponse: return "ReliablePacketWithoutResponse";
        case SkiffInternalErrors::ConnectionDisconnected: return "ConnectionDisconnected";
        case SkiffInternalErrors::DtlsNegotiationFailed: return "DtlsNegotiationFailed";
    }
    return "Unknown";
}

IPEndPoint IPEndPoint::Normalised(std::string address, std::uint16_t port) {
    static constexpr std::string_view mapped = "::ffff:";
    if (address.size() > mapped.size() && address.compare(0, mapped.size(), mapped) == 0 &&
        address.find('.') != std::string::npos) {
        address.erase(0, mapped.size());
    }
    return IPEndPoint{std::move(address), port};
}

std::string IPEndPoint::ToString() const {
    return IsIPv6() ? "[" + Address + "]:" + std::to_string(Port) : Address + ":" + std::to_string(Port);
}

std::size_t IPEndPointHash::operator()(const IPEndPoint& endPoint) const noexcept {
    // Uses the same two fields as operator==, so equal endpoints get equal hashes.
    return std::hash<std::string>{}(endPoint.Address) * 31 + endPoint.Port;
}

}  // namespace scrivora

#pragma once
// States, results, error causes and event arguments shared by every transport connection.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "transport/SendOption.h"

namespace scrivora {

class Connection;
class MessageReader;

enum class ConnectionState : std::uint8_t { NotConnected = 0, Connecting = 1, Connected = 2 };
enum class IPMode : std::uint8_t { IPv4 = 0, IPv6 = 1 };
enum class SendErrors : std::uint8_t { None = 0, Disconnected = 1, Unknown = 2 };
enum class SkiffInternalErrors : std::uint8_t {
    SocketExceptionSend = 0,
    SocketExceptionReceive = 1,
    ReceivedZeroBytes = 2,
    PingsWithoutResponse = 3,
    ReliablePacketWithoutResponse = 4,
    ConnectionDisconnected = 5,
    DtlsNegotiationFailed = 6,
};

const char* ToString(ConnectionState state);
const char* ToString(SendErrors error);
const char* ToString(SkiffInternalErrors error);

// The transport's own error type, raised by connect operations.
class SkiffException : public std::runtime_error {
public:
    explicit SkiffException(const std::string& message) : std::runtime_error(message) {}
    SkiffException(const std::string& message, const std::exception& inner)
        : std::runtime_error(message + " (" + inner.what() + ")") {}
};

// Address and port of a peer. Address is the numeric text form ("127.0.0.1", "::1");
// IPv4-mapped IPv6 addresses are stored in their IPv4 form so that both compare equal.
struct IPEndPoint {
    std::string Address;
    std::uint16_t Port = 0;

    static IPEndPoint Normalised(std::string address, std::uint16_t port);
    std::string ToString() const;
    bool IsIPv6() const { return Address.find(':') != std::string::npos; }
    friend bool operator==(const IPEndPoint&, const IPEndPoint&) = default;
};

struct IPEndPointHash {
    std::size_t operator()(const IPEndPoint& endPoint) const noexcept;
};

// A received message. The handler owns Message and recycles it.
struct DataReceivedEventArgs {
    Connection* Sender = nullptr;
    MessageReader* Message = nullptr;
    scrivora::SendOption SendOption = scrivora::SendOption::None;
};

// Why a connection ended; Message (not owned by the handler) holds the bytes that followed
// the option byte of the peer's disconnect packet, or is null.
struct DisconnectedEventArgs {
    std::string Reason;
    MessageReader* Message = nullptr;
};

}  // namespace scrivora

#pragma once
// The first byte of every transport packet.
#include <cstdint>
#include <string_view>

namespace scrivora {

// Options a MessageWriter is built for.
enum class SendOption : std::uint8_t {
    None = 0,
    Reliable = 1,
    ReliableFragment = 2,
};

// The transport's own packet kinds, sharing the option byte with SendOption.
enum class UdpSendOption : std::uint8_t {
    Hello = 8,
    Disconnect = 9,
    Acknowledgement = 10,
    Ping = 12,
};

// Name of an option byte for diagnostics ("Reliable", "Ping", or the number).
std::string_view SendOptionName(std::uint8_t option);

// Header bytes a writer reserves for its option: 1, 3 or 11.
constexpr int HeaderSizeFor(SendOption option) {
    switch (option) {
        case SendOption::Reliable: return 3;
        case SendOption::ReliableFragment: return 11;
        default: return 1;
    }
}

}  // namespace scrivora

#pragma once
// IPv4 and IPv6 addresses and endpoints as plain comparable values, so that the transport
// can key connections by sender without touching a socket library.
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace scrivora::platform {

enum class AddressFamily : std::uint8_t { V4, V6 };

class IpAddress {
public:
    IpAddress() = default;  // 0.0.0.0

    static IpAddress FromV4(std::array<std::uint8_t, 4> bytes);
    static IpAddress FromV4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        return FromV4({a, b, c, d});
    }
    static IpAddress FromV6(std::array<std::uint8_t, 16> bytes, std::uint32_t scopeId = 0);

    // Reads a numeric literal only ("192.0.2.1", "::1", "fe80::1%2"); host names, short
    // forms such as "127.1", leading zeros and anything longer than an address are refused.
    static std::optional<IpAddress> Parse(std::string_view text);

    static IpAddress Any(AddressFamily family);
    static IpAddress Loopback(AddressFamily family);
    static IpAddress LimitedBroadcast() { return FromV4(255, 255, 255, 255); }

    AddressFamily Family() const { return family_; }
    bool IsV4() const { return family_ == AddressFamily::V4; }
    bool IsV6() const { return family_ == AddressFamily::V6; }
    bool IsAny() const;
    bool IsLoopback() const;
    // ::ffff:a.b.c.d, the form a dual-stack socket reports IPv4 senders in.
    bool IsV4Mapped() const;

    // The IPv4 address behind a mapped IPv6 address; any other address unchanged.
    IpAddress Unmapped() const;
    // An IPv4 address as ::ffff:a.b.c.d; an IPv6 address unchanged.
    IpAddress MappedToV6() const;

    // 4 bytes for IPv4, 16 for IPv6, network order.
    std::span<const std::uint8_t> Bytes() const { return {bytes_.data(), IsV4() ? 4u : 16u}; }
    std::uint32_t ScopeId() const { return scopeId_; }

    std::string ToString() const;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;
    friend auto operator<=>(const IpAddress&, const IpAddress&) = default;

private:
    AddressFamily family_ = AddressFamily::V4;
    std::array<std::uint8_t, 16> bytes_{};
    std::uint32_t scopeId_ = 0;
};

struct IpEndpoint {
    IpAddress address;
    std::uint16_t port = 0;

    // "192.0.2.1:27002" or "[2001:db8::1]:27002"; the port must be 1 to 65535.
    static std::optional<IpEndpoint> Parse(std::string_view text);
    // "192.0.2.1:27002", "[::1]:27002".
    std::string ToString() const;

    friend bool operator==(const IpEndpoint&, const IpEndpoint&) = default;
    friend auto operator<=>(const IpEndpoint&, const IpEndpoint&) = default;
};

}  // namespace scrivora::platform

template <>
struct std::hash<scrivora::platform::IpAddress> {
    std::size_t operator()(const scrivora::platform::IpAddress& a) const noexcept {
        std::size_t h = static_cast<std::size_t>(a.Family()) * 1099511628211ull;
        for (auto b : a.Bytes()) h = (h ^ b) * 1099511628211ull;
        return h ^ a.ScopeId();
    }
};

template <>
struct std::hash<scrivora::platform::IpEndpoint> {
    std::size_t operator()(const scrivora::platform::IpEndpoint& e) const noexcept {
        return std::hash<scrivora::platform::IpAddress>()(e.address) * 31u + e.port;
    }
};

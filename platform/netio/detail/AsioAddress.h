/*
 * Address bytes pass unchanged in both directions and an IPv6 scope id travels with them, so a
 * link-local address keeps its interface. An IPv4-mapped address stays IPv6; neither function
 * unmaps it.
 */
#pragma once
// Conversions between our address values and asio's (netio sources only).
#include <asio.hpp>

#include "platform/netio/IpAddress.h"

namespace scrivora::platform::detail {

inline asio::ip::address ToAsio(const IpAddress& a) {
    if (a.IsV4()) {
        asio::ip::address_v4::bytes_type b;
        // Relies on Bytes() giving four bytes for an IPv4 address, as b has no room for more.
        std::copy(a.Bytes().begin(), a.Bytes().end(), b.begin());
        return asio::ip::address_v4(b);
    }
    asio::ip::address_v6::bytes_type b;
    std::copy(a.Bytes().begin(), a.Bytes().end(), b.begin());
    return asio::ip::address_v6(b, a.ScopeId());
}

inline IpAddress FromAsio(const asio::ip::address& a) {
    if (a.is_v4()) return IpAddress::FromV4(a.to_v4().to_bytes());
    const auto v6 = a.to_v6();
    return IpAddress::FromV6(v6.to_bytes(), static_cast<std::uint32_t>(v6.scope_id()));
}

}  // namespace scrivora::platform::detail

#pragma once
// The URLs of UPnP port mapping. A gateway's answers are untrusted (any peer on the LAN
// can send them), so a URL is taken only as plain http whose host is the IPv4 literal of
// the answering sender, and only when that sender is a private or loopback address.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/netio/IpAddress.h"

namespace scrivora {

struct HttpUrlParts {
    std::string host;  // as written
    std::uint16_t port = 80;
    std::string path;  // from the first "/" on; "/" when none is written
};

// "http://host[:port][/path]" (scheme in any letter case); none for anything else.
std::optional<HttpUrlParts> ParseHttpUrl(std::string_view url);

// 10/8, 172.16/12, 192.168/16 and 127/8.
bool IsPrivateOrLoopbackV4(const platform::IpAddress& address);

// Empty when `url` may be fetched for an answer from `sender`, else why not.
std::string CheckGatewayUrl(std::string_view url, const platform::IpAddress& sender);

// The control URL against the description's URL: one that starts with "http://" stays as
// it is; any other (a path, with or without its leading "/") is put after the scheme and
// the host and port of `gatewayUrl`.
std::string CombineUrls(std::string_view gatewayUrl, std::string_view subUrl);

}  // namespace scrivora

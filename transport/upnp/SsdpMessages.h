#pragma once
// The two SSDP texts of gateway discovery: the search request this client sends, and
// reading the description URL out of an answer (which any peer on the LAN can send).
#include <optional>
#include <string>
#include <string_view>

namespace scrivora {

struct SsdpMessages {
    // "M-SEARCH * HTTP/1.1", the HOST line naming the standard's multicast group, the
    // root-device search target, the discover token and MX:3, each line ended by CR LF,
    // then an empty line.
    static std::string SearchRequest();

    // The URL after "location:" (any letter case, optional blanks after the colon) up to the
    // next CR, in an answer that names a root device ("upnp:rootdevice" or "UPnP/1.0").
    // None when the answer is not a root device's, has no location, or no CR after it.
    static std::optional<std::string> FindLocation(std::string_view answer);
};

}  // namespace scrivora

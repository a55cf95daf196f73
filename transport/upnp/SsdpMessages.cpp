// The SSDP search request and the description URL read out of an answer.
#include "transport/upnp/SsdpMessages.h"

#include <algorithm>
#include <cctype>

namespace scrivora {

// UPnPHelper::Discover sends this text to a broadcast address, so the HOST line is only content
// and does not choose the destination.
std::string SsdpMessages::SearchRequest() {
    return "M-SEARCH * HTTP/1.1\r\n"
           "HOST: 239.255.255.250:1900\r\n"
           "ST:upnp:rootdevice\r\n"
           "MAN:\"ssdp:discover\"\r\n"
           "MX:3\r\n"
           "\r\n";
}

std::optional<std::string> SsdpMessages::FindLocation(std::string_view answer) {
    if (answer.find("upnp:rootdevice") == std::string_view::npos && answer.find("UPnP/1.0") == std::string_view::npos)
        return std::nullopt;
    constexpr std::string_view kKey = "location:";
    // Only the answer's side is turned to lower case, so kKey must itself stay lower case. The
    // cast is needed because std::tolower is undefined for negative char values.
    const auto at = std::search(answer.begin(), answer.end(), kKey.begin(), kKey.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    });
    if (at == answer.end()) return std::nullopt;
    std::size_t start = static_cast<std::size_t>(at - answer.begin()) + kKey.size();
    while (start < answer.size() && (answer[start] == ' ' || answer[start] == '\t')) ++start;
    const std::size_t end = answer.find('\r', start);
    // Without a CR the value may have been cut short, so no partial URL is returned. For example,
    // "Location:  abc \r" gives "abc".
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view url = answer.substr(start, end - start);
    while (!url.empty() && (url.back() == ' ' || url.back() == '\t')) url.remove_suffix(1);
    if (url.empty()) return std::nullopt;
    return std::string(url);
}

}  // namespace scrivora

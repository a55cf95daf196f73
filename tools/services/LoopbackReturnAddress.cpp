// Accepts a sign-in return address only when it names a loopback host with a port and nothing else.
#include "tools/services/LoopbackReturnAddress.h"

#include <string>

namespace scrivora {

bool IsLoopbackReturnAddress(std::string_view uri) {
    constexpr std::string_view kScheme = "http://";
    if (uri.size() > 2048 || uri.substr(0, kScheme.size()) != kScheme) return false;
    for (const char c : uri) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`' || c == '#')
            return false;
    }
    const std::string_view rest = uri.substr(kScheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const auto colon = authority.rfind(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view host = authority.substr(0, colon);
    const std::string_view port = authority.substr(colon + 1);
    // The host text must be the whole host: "@", "%" or a second ":" mean something else follows.
    if (host != "127.0.0.1" && host != "localhost") return false;
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const int number = std::stoi(std::string(port));
    return number >= 1 && number <= 65535;
}

}  // namespace scrivora

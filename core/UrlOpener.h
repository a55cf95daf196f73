#pragma once
// Opening a web page in the system browser. Only http and https addresses are handed to
// the system (an address is outside input when it carries another player's id), and the
// desktop opener runs xdg-open with an argument vector, never through a shell. Each client
// has its own opener (ClientServices::urlOpener), handed to its users; tests pass a
// recording one.
#include <memory>
#include <string>
#include <string_view>

namespace scrivora {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Asks the system to open the address; false when it could not be started.
    virtual bool Open(const std::string& url) = 0;
};

// Runs "xdg-open <url>" in the background.
class SystemUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

class UrlOpener {
public:
    // True for an absolute http or https address without blanks or control characters.
    static bool IsOpenable(std::string_view url);
    // Opens the address through `opener` if IsOpenable; otherwise logs a warning and opens
    // nothing.
    static bool OpenUrl(IUrlOpener& opener, const std::string& url);
    // Percent-encodes everything but letters, digits and "-._~" (for ids in addresses).
    static std::string UrlEncode(std::string_view text);
};

}  // namespace scrivora

#pragma once
// Which lobby service address the next request uses. The addresses are settings with their
// scheme: normally the two service hosts on the ports 27002, 5555 and 8080 (first host in
// that order, second host 5555, 27002, 8080), or the one address of the local services.
// Until a request succeeds, every request goes to the next address of an order ranked by
// past successes (persisted under "zo_lobbyHistory"); after the first success of a version
// or backend-address request the run sticks to the address that request used.
// One per client; main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scrivora::platform {
class KeyValueStore;
}

namespace scrivora {

struct LobbyServiceSettings {
    std::vector<std::string> addresses;  // "http://host:port", in table order
    // Where the developer switch sends every request (development builds only).
    std::string localAddress = "http://127.0.0.1:5555";

    // The six addresses of two service hosts ("http://a.example"), in the table's order.
    static LobbyServiceSettings FromHosts(const std::string& firstHost, const std::string& secondHost);
    // Every request to one address (the local services of tools/).
    static LobbyServiceSettings Single(const std::string& address);
};

class LobbyServiceAddresses {
public:
    static constexpr const char* kHistoryKey = "zo_lobbyHistory";

    LobbyServiceAddresses(LobbyServiceSettings settings, platform::KeyValueStore& store);

    // The address for the next request; each call may advance the rotation.
    std::string TargetHost();
    int AddressOptions() const { return static_cast<int>(settings_.addresses.size()); }

    // Honoured in development builds only: a release build never redirects its ticket.
    void SetUseLocalLobbyService(bool use);
    bool UseLocalLobbyService() const { return useLocal_; }

    // Counts a success for the address the request went to and makes the run stick to it.
    void RecordSuccessfulRequest(const std::string& address);
    bool LastRequestWasSuccess() const { return lastRequestWasSuccess_; }

    // The built-in addresses, most successful first (then table order), as the rotation
    // walks them.
    std::vector<std::string> OrderedAddresses() const;
    // The stored map in its stored order; unreadable text reads as empty.
    std::vector<std::pair<std::string, std::uint64_t>> SuccessCounts() const;

private:
    void StoreCounts(const std::vector<std::pair<std::string, std::uint64_t>>& counts);

    LobbyServiceSettings settings_;
    platform::KeyValueStore& store_;
    bool useLocal_ = false;
    bool lastRequestWasSuccess_ = false;
    std::optional<std::string> lastTriedAddress_;
    std::string stickyAddress_;
};

}  // namespace scrivora

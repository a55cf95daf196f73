#pragma once
// What the connect race connects to: a relay address and the source of its ports, plus
// the lazily produced sequence of distinct ports the race tries.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/runtime/Callback.h"

namespace scrivora {

class ConnectionSpec {
public:
    // The next port for the host, or nullopt when the source has no more to offer.
    using PortSelector = Callback<std::optional<std::int32_t>(const std::string& host)>;
    static constexpr int MaxSelectorCalls = 100;

    std::string Host;
    PortSelector Selector;

    ConnectionSpec(std::string host, PortSelector selector) : Host(std::move(host)), Selector(std::move(selector)) {}

    // Distinct ports from the selector; ends after MaxSelectorCalls calls (repeats count
    // against the limit) or as soon as the selector has nothing more.
    class UniquePorts {
    public:
        explicit UniquePorts(const ConnectionSpec& spec) : spec_(spec) {}
        std::optional<std::int32_t> Next() {
            while (!ended_ && calls_ < MaxSelectorCalls) {
                ++calls_;
                const auto port = spec_.Selector ? spec_.Selector(spec_.Host) : std::nullopt;
                if (!port || *port < 1 || *port > 65535) {
                    ended_ = true;
                    break;
                }
                if (given_.insert(*port).second) return port;
            }
            return std::nullopt;
        }

    private:
        const ConnectionSpec& spec_;
        std::set<std::int32_t> given_;
        int calls_ = 0;
        bool ended_ = false;
    };

    UniquePorts GetUniquePort() const { return UniquePorts(*this); }
};

}  // namespace scrivora

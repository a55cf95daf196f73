// Picks the lobby service address for the next request, ranking known addresses by their stored
// history.
#include "lobby/LobbyServiceAddresses.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

// Chooses which lobby service address a request goes to and remembers in the preference store how
// often each one worked. Until a success is recorded, TargetHost walks through the ranked
// addresses, one step per call; RecordSuccessfulRequest then pins the address that answered and
// raises its stored count. That count feeds back into the ranking, so addresses that worked more
// often are tried earlier.
LobbyServiceSettings LobbyServiceSettings::FromHosts(const std::string& firstHost, const std::string& secondHost) {
    LobbyServiceSettings settings;
    settings.addresses = {firstHost + ":27002", firstHost + ":5555",   firstHost + ":8080",
                          secondHost + ":5555", secondHost + ":27002", secondHost + ":8080"};
    return settings;
}

LobbyServiceSettings LobbyServiceSettings::Single(const std::string& address) {
    LobbyServiceSettings settings;
    settings.addresses = {address};
    return settings;
}

LobbyServiceAddresses::LobbyServiceAddresses(LobbyServiceSettings settings, platform::KeyValueStore& store)
    : settings_(std::move(settings)), store_(store) {}

// Outside developer builds the flag stays false whatever is passed.
void LobbyServiceAddresses::SetUseLocalLobbyService(bool use) { useLocal_ = use && LogHelper::kDeveloperBuild; }

std::string LobbyServiceAddresses::TargetHost() {
    if (useLocal_) return settings_.localAddress;
    if (lastRequestWasSuccess_) return stickyAddress_;
    const auto order = OrderedAddresses();
    // Also protects the modulo below from a division by zero.
    if (order.empty()) return {};
    std::size_t index = 0;
    if (lastTriedAddress_) {
        const auto it = std::find(order.begin(), order.end(), *lastTriedAddress_);
        // The last try is remembered by address and not by index, because the ranking is rebuilt
        // on every call. With six addresses, index 5 wraps to 0; an address no longer listed
        // restarts at 0.
        index = it == order.end() ? 0 : (static_cast<std::size_t>(it - order.begin()) + 1) % order.size();
    }
    lastTriedAddress_ = order[index];
    return order[index];
}

std::vector<std::string> LobbyServiceAddresses::OrderedAddresses() const {
    const auto& builtIn = settings_.addresses;
    auto counts = SuccessCounts();
    // Only the local copy is filtered; stored counts of addresses outside the settings remain in
    // the store.
    std::erase_if(counts, [&](const auto& entry) {
        return std::find(builtIn.begin(), builtIn.end(), entry.first) == builtIn.end();
    });
    // Ties keep their order from SuccessCounts. With built-in A, C, B and stored counts A 2 and B
    // 5, the result is B, A, C.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> order;
    for (const auto& [address, count] : counts) order.push_back(address);
    for (const auto& address : builtIn)
        if (std::find(order.begin(), order.end(), address) == order.end()) order.push_back(address);
    return order;
}

std::vector<std::pair<std::string, std::uint64_t>> LobbyServiceAddresses::SuccessCounts() const {
    std::vector<std::pair<std::string, std::uint64_t>> counts;
    const auto text = store_.GetString(kHistoryKey);
    if (!text) return counts;
    const auto json = platform::ParseJson(*text);
    if (!json || !json->is_object()) {
        LogHelper::Warn("Discarding the unreadable lobby service history");
        return counts;
    }
    for (const auto& [address, value] : json->items()) {
        // Skips just the entry whose count is negative, fractional or not a number, and keeps the
        // rest.
        if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) continue;
        counts.emplace_back(address, value.get<std::uint64_t>());
    }
    return counts;
}

// Replaces the whole stored history, so the caller must pass the full list and not only the
// changed entry.
void LobbyServiceAddresses::StoreCounts(const std::vector<std::pair<std::string, std::uint64_t>>& counts) {
    platform::Json json = platform::Json::object();
    for (const auto& [address, count] : counts) json[address] = count;
    store_.SetString(kHistoryKey, platform::DumpJson(json));
    store_.Save();
}

void LobbyServiceAddresses::RecordSuccessfulRequest(const std::string& address) {
    if (address.empty()) return;
    // Only the first success pins an address; later ones add to the counts but do not move the pin
    // while the flag is set.
    if (!lastRequestWasSuccess_) {
        lastRequestWasSuccess_ = true;
        stickyAddress_ = address;
    }
    auto counts = SuccessCounts();
    const auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == address; });
    if (it == counts.end()) {
        counts.emplace_back(address, 1);
    } else {
        ++it->second;
    }
    StoreCounts(counts);
}

}  // namespace scrivora

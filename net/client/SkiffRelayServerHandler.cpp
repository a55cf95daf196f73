// Chooses the relay for new matches and orders its ports by recent success, stored with ISO 8601
// times that are checked on read.
#include "net/client/SkiffRelayServerHandler.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

// "2026-12-27T16:05:03.125Z": UTC, milliseconds, suffix Z.
std::string ToIso8601(TimePoint time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::int64_t millis = ms % 1000;
    // Division cuts toward zero, so a time before 1970 leaves a negative remainder. At -1 ms,
    // seconds is 0 and millis is -1; borrowing one second gives 23:59:59.999 on the last day of
    // 1969.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream out;
    // The width applies only to the next value written, here the milliseconds, so 7 comes out as
    // 007.
    out << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis << 'Z';
    return out.str();
}

// Reads "YYYY-MM-DDTHH:MM:SS[.fff...]Z" (the form written above, or whole seconds).
std::optional<TimePoint> FromIso8601(const std::string& text) {
    std::tm utc{};
    std::istringstream in(text);
    in >> std::get_time(&utc, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) return std::nullopt;
    std::int64_t millis = 0;
    if (in.peek() == '.') {
        in.get();
        int digits = 0;
        while (std::isdigit(in.peek())) {
            const int digit = in.get() - '0';
            // Only the first three fraction digits count; later ones are read and dropped so that
            // the check for Z sees what follows them. ".1259" gives 125.
            if (digits < 3) millis = millis * 10 + digit;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Short fractions are scaled up to milliseconds: ".5" is read as 5 and becomes 500.
        for (; digits < 3; ++digits) millis *= 10;
    }
    // The Z must be the last character, so a missing suffix, another zone or trailing text rejects
    // the whole date.
    if (in.get() != 'Z' || in.peek() != EOF) return std::nullopt;
    // The clock counts nanoseconds in 64 bits (up to the year 2262): a stored date outside
    // 1970..2200 is damage, not a time.
    if (utc.tm_year < 70 || utc.tm_year > 300) return std::nullopt;
    // timegm reads the fields as UTC; mktime would apply the machine's time zone and shift every
    // stored date.
    const std::time_t seconds = timegm(&utc);
    return TimePoint(std::chrono::milliseconds(static_cast<std::int64_t>(seconds) * 1000 + millis));
}

// "More than N whole hours (minutes) ago": the elapsed time cut to whole units exceeds N.
template <typename Unit>
bool MoreThanWholeUnitsAgo(TimePoint then, TimePoint now, int units) {
    // With units 24, an age of 24 h 59 min is cut to 24 and does not exceed the limit, while 25 h
    // does. A time in the future gives zero or a negative count and so never counts as too old.
    return std::chrono::duration_cast<Unit>(now - then).count() > units;
}

// Linear search that returns a pointer into the vector, or null when the port is absent. The
// pointer must not be used after the vector grows or has elements erased.
template <typename V>
V* Find(std::vector<std::pair<std::int32_t, V>>& entries, std::int32_t port) {
    for (auto& [key, value] : entries)
        if (key == port) return &value;
    return nullptr;
}

}  // namespace

SkiffRelayServerHandler::SkiffRelayServerHandler(platform::KeyValueStore& store, RelayPortChoiceConfig config,
                                                 UtcClock utcNow, RandomInt randomInt)
    : store_(store),
      config_(platform::RequireValid(config, "RelayPortChoiceConfig")),
      utcNow_(std::move(utcNow)),
      randomInt_(std::move(randomInt)) {
    // Both defaults must be in place before the history is loaded, since LoadStatsFromPrefs calls
    // the clock.
    if (!utcNow_) utcNow_ = [] { return std::chrono::system_clock::now(); };
    if (!randomInt_) randomInt_ = [](std::int32_t min, std::int32_t max) { return StrongRandom::RandInt(min, max); };
    ResetLastUsedPortIndices();
    LoadStatsFromPrefs();
}

std::string SkiffRelayServerHandler::RelayIpForNewGame() const {
    return relayForNewGames_ ? relayForNewGames_->Ip : std::string();
}

void SkiffRelayServerHandler::SetPreferredRelayForNewGame(const LobbyRelayServer& relay) {
    // Compared before the old relay is overwritten. The result only controls the log line; relay
    // and range are stored either way.
    const bool changed = !relayForNewGames_ || relayForNewGames_->Ip != relay.Ip ||
                         relayForNewGames_->Name != relay.Name || relayForNewGames_->PortMin != relay.PortMin ||
                         relayForNewGames_->PortMax != relay.PortMax;
    relayForNewGames_ = relay;
    supportedRange_ = {relay.PortMin, relay.PortMax};
    RememberRelay(relay);
    if (changed) LogHelper::Debug("Configuring preferred Relay " + relay.ToString());
}

void SkiffRelayServerHandler::RememberRelay(const LobbyRelayServer& relay) {
    knownRanges_[relay.Ip] = {relay.PortMin, relay.PortMax};
}

// Returns a copy, and looks up with find so that asking about an unknown address does not create
// an empty list for it.
std::vector<std::int32_t> SkiffRelayServerHandler::BestToWorst(const std::string& host) const {
    auto it = hostToPortsBestToWorst_.find(host);
    return it == hostToPortsBestToWorst_.end() ? std::vector<std::int32_t>{} : it->second;
}

// Each call moves one of three cursors that belong to the handler, not to an address, so a new
// round of attempts has to start with ResetLastUsedPortIndices. With recent ports [7001] and
// default ports [7001, 7002], successive calls yield 7001, 7002 and then ports from the range.
std::optional<std::int32_t> SkiffRelayServerHandler::NextPort(const std::string& host) {
    UpdateMostRecentPorts(host);
    const std::vector<std::int32_t> recent = BestToWorst(host);
    if (lastUsedRecentPortIndex_ < recent.size()) return recent[lastUsedRecentPortIndex_++];
    while (lastUsedBlessedPortIdx_ < config_.BlessedPorts.size()) {
        const std::int32_t port = config_.BlessedPorts[lastUsedBlessedPortIdx_++];
        // A default port already in the recent list is passed over, and the cursor moves past it
        // as well, so it is not looked at again in this round.
        if (std::find(recent.begin(), recent.end(), port) == recent.end()) return port;
    }
    // The range of the relay being connected; a relay without a known, valid range (or
    // one that would yield ports outside 1..65535) has no range ports to offer.
    auto known = knownRanges_.find(host);
    if (known == knownRanges_.end()) return std::nullopt;
    const auto [portMin, portMax] = known->second;
    // portMax is exclusive, which is why 65536 is accepted: the highest port offered is then
    // 65535.
    if (portMin < 1 || portMax > 65536 || portMax <= portMin) return std::nullopt;
    const std::int64_t n = static_cast<std::int64_t>(portMax) - portMin;
    // Drawn once per round; -1 means not drawn yet.
    if (lastUsedRandomPortIdx_ == -1) lastUsedRandomPortIdx_ = randomInt_(0, static_cast<std::int32_t>(n));
    // The step comes before use, so the port after the drawn one is first. For the range 100 to
    // 104 (n = 4) a draw of 3 gives 100, 101, 102, 103 and then 100 again: a valid range wraps
    // around and never ends the sequence. The modulo also brings an index left from a larger range
    // back inside this one.
    lastUsedRandomPortIdx_ = (lastUsedRandomPortIdx_ + 1) % n;
    return static_cast<std::int32_t>(portMin + lastUsedRandomPortIdx_);
}

void SkiffRelayServerHandler::ResetLastUsedPortIndices() {
    lastUsedRecentPortIndex_ = 0;
    lastUsedBlessedPortIdx_ = 0;
    lastUsedRandomPortIdx_ = -1;
}

// Rebuilds the address's best-to-worst list from its history once the interval has passed. With an
// interval of 5, a call after 5 min 59 s still returns early and one after 6 min rebuilds.
void SkiffRelayServerHandler::UpdateMostRecentPorts(const std::string& host) {
    const TimePoint now = utcNow_();
    if (!MoreThanWholeUnitsAgo<std::chrono::minutes>(lastUpdateOfRecentPorts_, now,
                                                     config_.RecentPortsUpdateIntervalMinutes))
        return;
    auto history = hostPortTrackers_.find(host);
    // Leaves before the timestamp is set, so an address without history does not use up the
    // interval that all addresses share.
    if (history == hostPortTrackers_.end()) return;
    // The old position means nothing in the rebuilt list, so the recent ports are offered from the
    // top again, even in the middle of a round.
    lastUsedRecentPortIndex_ = 0;
    lastUpdateOfRecentPorts_ = now;
    std::vector<std::pair<std::int32_t, std::int32_t>> recent;  // (port, count), history order
    for (const auto& [port, count] : history->second.PortsToSuccessCount) {
        auto* date = Find(history->second.PortToSuccessDate, port);
        // A port needs a success date to qualify; a count alone is not enough.
        if (date && !MoreThanWholeUnitsAgo<std::chrono::hours>(*date, now, config_.RecentPortMaxAgeHours))
            recent.emplace_back(port, count);
    }
    // Highest count first, and the stable sort keeps history order among equals: (7001, 2), (7002,
    // 5), (7003, 2) becomes 7002, 7001, 7003.
    std::stable_sort(recent.begin(), recent.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    auto& list = hostToPortsBestToWorst_[host];
    list.clear();
    for (const auto& entry : recent) list.push_back(entry.first);
}

// Rewinds the cursors, records the success and writes the whole history to the store. The
// best-to-worst list is not touched here; it picks up the new success at its next rebuild.
void SkiffRelayServerHandler::RegisterSuccessfulConnection(const std::string& host, std::int32_t port) {
    ResetLastUsedPortIndices();
    PortHistory& history = hostPortTrackers_[host];
    const TimePoint now = utcNow_();
    // A known port is updated in place and keeps its position, which decides ties when the recent
    // ports are sorted.
    if (auto* date = Find(history.PortToSuccessDate, port)) *date = now;
    else
        history.PortToSuccessDate.emplace_back(port, now);
    if (auto* count = Find(history.PortsToSuccessCount, port)) *count += 1;
    else
        history.PortsToSuccessCount.emplace_back(port, 1);
    ConnectionStatsToPrefs();
}

// Ports become text because JSON object keys are strings. The ordered JSON type keeps them in
// insertion order, where the default type would sort them as text and lose the order used for
// ties.
std::string SkiffRelayServerHandler::HistoryToJson(const std::map<std::string, PortHistory>& history) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [host, entry] : history) {
        nlohmann::ordered_json dates = nlohmann::ordered_json::object();
        for (const auto& [port, time] : entry.PortToSuccessDate) dates[std::to_string(port)] = ToIso8601(time);
        nlohmann::ordered_json counts = nlohmann::ordered_json::object();
        for (const auto& [port, count] : entry.PortsToSuccessCount) counts[std::to_string(port)] = count;
        root[host] = {{"PortToSuccessDate", dates}, {"PortsToSuccessCount", counts}};
    }
    return root.dump();
}

// All or nothing: the first bad member rejects the complete text, and error is written only then.
// A missing or null date or count object is accepted and leaves that list empty.
std::optional<std::map<std::string, PortHistory>> SkiffRelayServerHandler::HistoryFromJson(const std::string& text,
                                                                                           std::string& error) {
    // Stored text is outside input: every member is checked before use.
    const auto root = nlohmann::ordered_json::parse(text, nullptr, false);
    // Parsing runs with exceptions turned off, so malformed text shows up as a discarded value.
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto parsePort = [](const std::string& key) -> std::optional<std::int32_t> {
        // At most five digits reach stoi, so it cannot overflow and throw; "70000" passes here and
        // fails the range check below.
        if (key.empty() || key.size() > 5 || !std::all_of(key.begin(), key.end(), ::isdigit)) return std::nullopt;
        const int port = std::stoi(key);
        if (port < 1 || port > 65535) return std::nullopt;
        return port;
    };
    std::map<std::string, PortHistory> history;
    for (const auto& [host, value] : root.items()) {
        if (!value.is_object()) {
            error = "entry of " + host + " is not an object";
            return std::nullopt;
        }
        PortHistory entry;
        if (auto dates = value.find("PortToSuccessDate"); dates != value.end() && !dates->is_null()) {
            if (!dates->is_object()) {
                error = "PortToSuccessDate is not an object";
                return std::nullopt;
            }
            for (const auto& [key, date] : dates->items()) {
                auto port = parsePort(key);
                auto time = date.is_string() ? FromIso8601(date.get<std::string>()) : std::nullopt;
                if (!port || !time) {
                    error = "bad success date for port '" + key + "'";
                    return std::nullopt;
                }
                entry.PortToSuccessDate.emplace_back(*port, *time);
            }
        }
        if (auto counts = value.find("PortsToSuccessCount"); counts != value.end() && !counts->is_null()) {
            if (!counts->is_object()) {
                error = "PortsToSuccessCount is not an object";
                return std::nullopt;
            }
            for (const auto& [key, count] : counts->items()) {
                auto port = parsePort(key);
                if (!port || !count.is_number_integer()) {
                    error = "bad success count for port '" + key + "'";
                    return std::nullopt;
                }
                const auto value64 = count.get<std::int64_t>();
                // Clamped before narrowing to 32 bits, so 3000000000 becomes 2147483647 and -4
                // becomes 0.
                entry.PortsToSuccessCount.emplace_back(
                    *port, static_cast<std::int32_t>(std::clamp<std::int64_t>(value64, 0, INT32_MAX)));
            }
        }
        history[host] = std::move(entry);
    }
    return history;
}

void SkiffRelayServerHandler::LoadStatsFromPrefs() {
    // Cleared first, so absent or unreadable stored text leaves an empty history.
    hostPortTrackers_.clear();
    auto stored = store_.GetString(HOST_PORT_SUCCESS_DICT_KEY);
    if (!stored) return;
    std::string error;
    auto parsed = HistoryFromJson(*stored, error);
    if (!parsed) {
        LogHelper::Error("Unable to parse connection history: " + error);
        // Removed so that the next load does not fail on the same text again.
        store_.DeleteKey(HOST_PORT_SUCCESS_DICT_KEY);
        return;
    }
    const TimePoint now = utcNow_();
    for (auto& [host, entry] : *parsed) {
        // The stale ports are gathered before anything is erased, because counts carry no date of
        // their own and both lists must drop the same ports. The pruned history stays in memory
        // until the next ConnectionStatsToPrefs writes it.
        std::vector<std::int32_t> stale;
        for (const auto& [port, time] : entry.PortToSuccessDate)
            if (MoreThanWholeUnitsAgo<std::chrono::hours>(time, now, config_.HistoryMaxAgeHours)) stale.push_back(port);
        auto isStale = [&](const auto& item) {
            return std::find(stale.begin(), stale.end(), item.first) != stale.end();
        };
        std::erase_if(entry.PortToSuccessDate, isStale);
        std::erase_if(entry.PortsToSuccessCount, isStale);
    }
    hostPortTrackers_ = std::move(*parsed);
}

void SkiffRelayServerHandler::ConnectionStatsToPrefs() {
    try {
        const std::string text = HistoryToJson(hostPortTrackers_);
        // An empty history serializes to "{}"; it is not written, so the stored text stays as it
        // was.
        if (text == "{}") {
            LogHelper::Error("Unable to persist connection history. Dumb Json converter!");
            return;
        }
        store_.SetString(HOST_PORT_SUCCESS_DICT_KEY, text);
    } catch (const std::exception& e) {
        LogHelper::Error(std::string("Unable to persist connection history: ") + e.what());
    }
}

}  // namespace scrivora

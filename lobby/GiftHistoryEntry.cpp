// A gift record's key and JSON form; the send time is checked to fit the time type before it is
// built.
#include "lobby/GiftHistoryEntry.h"

#include <charconv>
#include <functional>
#include <limits>
#include <stdexcept>

namespace scrivora {

// Keeps a gift's send time both as a millisecond count and as an optional time point, and turns
// the record into a user-data key with a JSON value and back. The setter here writes the two forms
// together; the key is built from the count, while TimeItWasSent needs the time point.
// FromUserData checks the key first, then the JSON, and sets the time last.
void GiftHistoryEntry::SetMsSinceBaseline(std::int64_t ms) {
    msSinceBaseline_ = ms;
    sent_ = BaseLine + std::chrono::milliseconds(ms);
}

std::string GiftHistoryEntry::PlayfabKey() const {
    return std::string(GIFTHISTORY_USERDATA_PREFIX) + std::to_string(msSinceBaseline_);
}

GiftHistoryEntry::Time GiftHistoryEntry::TimeItWasSent() const {
    if (!sent_) throw std::logic_error("The ms since baseline were not set");
    return *sent_;
}

// The send time is not part of the value, so it survives only if this JSON is stored under
// PlayfabKey().
platform::Json GiftHistoryEntry::ToJson() const {
    platform::Json json = platform::Json::object();
    json["sPId"] = SenderPlayfabId;
    json["iId"] = GiftedItemId;
    json["v"] = ViewedBefore;
    return json;
}

std::optional<GiftHistoryEntry> GiftHistoryEntry::FromUserData(std::string_view key, std::string_view value) {
    if (key.substr(0, GIFTHISTORY_USERDATA_PREFIX.size()) != GIFTHISTORY_USERDATA_PREFIX) return std::nullopt;
    const std::string_view digits = key.substr(GIFTHISTORY_USERDATA_PREFIX.size());
    std::int64_t ms = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
    // from_chars stops at the first character that is not a digit, so "12x" parses as 12 and is
    // rejected only because end falls short of the last character.
    if (digits.empty() || problem != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // The baseline plus the milliseconds must fit the time type.
    const std::int64_t base = BaseLine.time_since_epoch().count();
    // Subtracting on the right keeps the test itself from overflowing. A negative ms passes, since
    // the baseline lies after 1970 and the sum cannot underflow.
    if (ms > std::numeric_limits<std::int64_t>::max() - base) return std::nullopt;
    const auto json = platform::ParseJson(value);
    if (!json || !json->is_object()) return std::nullopt;
    GiftHistoryEntry entry;
    const auto sender = json->find("sPId");
    const auto item = json->find("iId");
    const auto viewed = json->find("v");
    if (sender == json->end() || !sender->is_string() || item == json->end() || !item->is_string()) return std::nullopt;
    entry.SenderPlayfabId = sender->get<std::string>();
    entry.GiftedItemId = item->get<std::string>();
    // A value without "v" counts as not viewed, but a "v" of another type rejects the entry.
    if (viewed != json->end()) {
        if (!viewed->is_boolean()) return std::nullopt;
        entry.ViewedBefore = viewed->get<bool>();
    }
    entry.SetMsSinceBaseline(ms);
    return entry;
}

bool GiftHistoryEntry::Equals(const GiftHistoryEntry& other) const {
    if (this == &other) return true;
    return SenderPlayfabId == other.SenderPlayfabId && GiftedItemId == other.GiftedItemId &&
           msSinceBaseline_ == other.msSinceBaseline_;
}

// Must use no member that Equals ignores, or equal entries could hash differently.
std::size_t GiftHistoryEntry::Hash() const {
    std::size_t h = std::hash<std::string>{}(SenderPlayfabId);
    h = h * 31 + std::hash<std::string>{}(GiftedItemId);
    h = h * 31 + std::hash<std::int64_t>{}(msSinceBaseline_);
    return h;
}

}  // namespace scrivora

#pragma once
// One gift another player (or the game) sent to this player, as the account layer keeps it
// in the player's user data: the key carries the moment of sending, the value is the JSON
// of the three stored members.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/codec/JsonText.h"

namespace scrivora {

class GiftHistoryEntry {
public:
    static constexpr std::string_view GIFTHISTORY_USERDATA_PREFIX = "giftHistory__";
    // The sender of the reward for the top 1 % of the AI battle royale.
    static constexpr std::string_view SenderReservedMlbr = "tlvMLBR1%";
    using Time = std::chrono::sys_time<std::chrono::milliseconds>;
    static constexpr Time BaseLine{std::chrono::sys_days{std::chrono::year{2024} / 1 / 1}.time_since_epoch()};

    GiftHistoryEntry() = default;
    GiftHistoryEntry(std::string senderPlayfabId, std::string giftedItemId, bool viewedBefore)
        : SenderPlayfabId(std::move(senderPlayfabId)),
          GiftedItemId(std::move(giftedItemId)),
          ViewedBefore(viewedBefore) {}
    virtual ~GiftHistoryEntry() = default;

    std::string SenderPlayfabId;
    std::string GiftedItemId;
    bool ViewedBefore = false;

    void SetMsSinceBaseline(std::int64_t ms);
    std::int64_t MsSinceBaseline() const { return msSinceBaseline_; }
    std::string PlayfabKey() const;
    // Throws std::logic_error("The ms since baseline were not set") before SetMsSinceBaseline.
    Time TimeItWasSent() const;

    platform::Json ToJson() const;
    // One user-data value: the key must carry the prefix and a 64-bit number; nothing when
    // the key or the JSON is not of that form.
    static std::optional<GiftHistoryEntry> FromUserData(std::string_view key, std::string_view value);

    // ViewedBefore does not count. Equals compares as this record; == also asks for the
    // same class, so an entry of a derived class never equals a plain one.
    bool Equals(const GiftHistoryEntry& other) const;
    bool operator==(const GiftHistoryEntry& other) const { return typeid(*this) == typeid(other) && Equals(other); }
    std::size_t Hash() const;

private:
    std::int64_t msSinceBaseline_ = 0;
    std::optional<Time> sent_;
};

}  // namespace scrivora

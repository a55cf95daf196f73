#pragma once
// One entry of the ending: a player (or a streaming audience member) with the final score
// and the awarded accolade. Travels in the match-end sub-state of the mode state.
// Wire form: 1 PlayerId, 2 Score, 3 Twitch (obsolete, never read), 4 Nick, 5 AccoladeID,
// 6 AccoladeVals, 7 Disconnected, 8 StreamerService.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "match/accolades/AccoladeMessages.h"
#include "net/sync/SyncEnums.h"

namespace scrivora {

struct EndingPlayerInfo {
    std::string PlayerId;
    std::int32_t Score = 0;
    bool Twitch = false;
    std::string Nick;  // set for audience entries; players' nicks come from their objects
    AccoladeEnum AccoladeID = AccoladeEnum::None;
    std::shared_ptr<AccoladeMessages::AwardedAccoladeValues> AccoladeVals;
    bool Disconnected = false;
    Platform StreamerService = Platform::None;

    // Equal fields, and the very same value object (or none in both); Twitch is not
    // compared.
    bool operator==(const EndingPlayerInfo& other) const {
        return PlayerId == other.PlayerId && Score == other.Score && Nick == other.Nick &&
               AccoladeID == other.AccoladeID && Disconnected == other.Disconnected &&
               StreamerService == other.StreamerService && AccoladeVals == other.AccoladeVals;
    }
    std::size_t GetHashCode() const;
    // "PlayerId: {id}, Score: {score}, Nick: {nick}, StreamerService: {platform}"
    std::string ToString() const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using E = EndingPlayerInfo;
        return Fields(Field(1, "PlayerId", &E::PlayerId), Field(2, "Score", &E::Score), Field(3, "Twitch", &E::Twitch),
                      Field(4, "Nick", &E::Nick), Field(5, "AccoladeID", &E::AccoladeID),
                      Field(6, "AccoladeVals", &E::AccoladeVals), Field(7, "Disconnected", &E::Disconnected),
                      Field(8, "StreamerService", &E::StreamerService));
    }
};

}  // namespace scrivora

template <>
struct std::hash<scrivora::EndingPlayerInfo> {
    std::size_t operator()(const scrivora::EndingPlayerInfo& info) const noexcept { return info.GetHashCode(); }
};

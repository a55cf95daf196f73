#pragma once
// A synced phase timer (party message, header 107, and the Timer of every mode state).
//
// Two clocks: the game clock (ElapsedGametimeInMs) runs only when the host's round manager
// adds the unpaused frame time, so a pause stops every phase; the real clock is the wall time
// since CreatedAtEpoch, in whole seconds since 2021-01-01 00:00 UTC, which peers share.
//
// Wire choice: CreatedAtEpoch is always written, so a timer created at second 0 does not
// arrive as the receiver's "now" (decoding starts from the constructor, which takes now).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "net/party/PartyMessage.h"

namespace scrivora {

class SyncedTimerState final : public PartyMessageOf<SyncedTimerState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{107};
    static constexpr std::string_view kTypeName = "SyncedTimerState";

    // 2021-01-01 00:00:00 UTC in seconds since 1970-01-01 00:00:00 UTC.
    static constexpr std::int64_t CustomEpochUnixSeconds = 1609459200;

    std::int32_t ElapsedGametimeInMs = 0;  // game time passed in this phase
    std::int32_t RuntimeInSeconds = 0;     // duration of the phase
    std::int32_t CreatedAtEpoch = 0;       // whole seconds since the custom epoch

    // Created now, nothing elapsed, no duration.
    SyncedTimerState();
    SyncedTimerState(std::int32_t durationSeconds, std::int32_t alreadyPassedInSec);

    // Now in seconds since the custom epoch, rounded to the nearest second (halves to even).
    static std::int32_t EpochNow();
    // Seconds with fraction from startedAt (seconds since the custom epoch) to now.
    static float ElapsedF(std::int32_t startedAt);
    // ElapsedF(startedAt) / (endsAt - startedAt) clamped to 0..1; 0 when both are equal.
    static float Alpha(std::int32_t startedAt, std::int32_t endsAt);

    // The wall clock in seconds since 1970-01-01 UTC (with fraction). Tests set a fixed
    // source; an empty function restores the system clock.
    static void SetUtcNowSource(std::function<double()> secondsSinceUnixEpoch);

    float ElapsedGametimeInSec() const { return static_cast<float>(ElapsedGametimeInMs) / 1000.0f; }
    // Stores floor(seconds * 1000) whole milliseconds (saturated to the 32-bit range).
    void SetElapsedGametimeInSec(float seconds);

    // Seconds of phase time left; zero or below means it is used up.
    float DistanceToExpiry() const {
        return static_cast<float>(RuntimeInSeconds) - static_cast<float>(ElapsedGametimeInMs) / 1000.0f;
    }
    // Whole wall-clock seconds since creation, never below 0 (a sender's clock may run fast).
    std::int32_t ElapsedRealtimeInSec() const;

    // Same game time and duration; created now when updateCreationTime, else at the same time.
    std::shared_ptr<SyncedTimerState> Clone(bool updateCreationTime) const;

    // A lead-in timer of timeToPrepend seconds created now, which runs before this one; this
    // timer's creation moves timeToPrepend seconds later. Returns (lead-in, this).
    std::pair<std::shared_ptr<SyncedTimerState>, SyncedTimerState*> Prepend(std::int32_t timeToPrepend);

    // "TimerState [CreatedAtEpoch: 1000, RuntimeInSec: 30, ElapsedGametimeInSec: 5.00, ElapsedRealtimeInSec: 2]"
    std::string ToString() const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "ElapsedGametimeInMs", &SyncedTimerState::ElapsedGametimeInMs),
                      Field(2, "RuntimeInSeconds", &SyncedTimerState::RuntimeInSeconds),
                      Field(3, "CreatedAtEpoch", &SyncedTimerState::CreatedAtEpoch).AlwaysWritten());
    }
};

}  // namespace scrivora

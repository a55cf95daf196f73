// The synced phase timer on the game and UTC clocks, with saturating conversions and ties rounded
// to even.
#include "net/party/SyncedTimerState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace scrivora {
namespace {

// Keeps a phase's game time as stored milliseconds and derives its real time by comparing the
// creation second with the wall clock. Wall-clock readings pass through one replaceable source
// shared by all timers, so replacing it affects creation stamps, real elapsed time and Alpha
// together.
std::function<double()>& UtcNowSource() {
    static std::function<double()> source;
    return source;
}

double UtcNowSeconds() {
    if (const auto& source = UtcNowSource()) return source();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

double SecondsSinceCustomEpoch() {
    return UtcNowSeconds() - static_cast<double>(SyncedTimerState::CustomEpochUnixSeconds);
}

// NaN is caught first because clamp would pass it on and its cast to an integer is undefined. The
// cast drops the fraction, so callers round or floor beforehand.
std::int32_t Saturate(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

// Adds in 64 bits, then clamps: 2147483640 + 30 gives 2147483647 instead of wrapping negative.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

SyncedTimerState::SyncedTimerState() : CreatedAtEpoch(EpochNow()) {}

SyncedTimerState::SyncedTimerState(std::int32_t durationSeconds, std::int32_t alreadyPassedInSec)
    : ElapsedGametimeInMs(Saturate(static_cast<double>(alreadyPassedInSec) * 1000.0)),
      RuntimeInSeconds(durationSeconds),
      CreatedAtEpoch(EpochNow()) {}

std::int32_t SyncedTimerState::EpochNow() {
    const double seconds = SecondsSinceCustomEpoch();
    // Nearest whole second, a value exactly halfway going to the even neighbour.
    const double whole = std::floor(seconds);
    const double fraction = seconds - whole;
    double rounded = whole;
    // 10.5 stays at 10 because 10 is even, while 11.5 goes up to 12.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    return Saturate(rounded);
}

float SyncedTimerState::ElapsedF(std::int32_t startedAt) {
    // Subtracts in double and narrows last; a float cannot hold fractions of a second at
    // epoch-sized values.
    return static_cast<float>(SecondsSinceCustomEpoch() - static_cast<double>(startedAt));
}

float SyncedTimerState::Alpha(std::int32_t startedAt, std::int32_t endsAt) {
    // Guards the division below against a zero span.
    if (startedAt == endsAt) return 0.0f;
    const float span = static_cast<float>(std::int64_t{endsAt} - std::int64_t{startedAt});
    // With start 100, end 110 and now 104 this is 4 / 10 = 0.4.
    const float alpha = ElapsedF(startedAt) / span;
    if (std::isnan(alpha)) return 0.0f;
    return std::clamp(alpha, 0.0f, 1.0f);
}

void SyncedTimerState::SetUtcNowSource(std::function<double()> secondsSinceUnixEpoch) {
    UtcNowSource() = std::move(secondsSinceUnixEpoch);
}

void SyncedTimerState::SetElapsedGametimeInSec(float seconds) {
    ElapsedGametimeInMs = Saturate(std::floor(seconds * 1000.0f));
}

std::int32_t SyncedTimerState::ElapsedRealtimeInSec() const {
    // A creation time still ahead, as Prepend can leave it, gives a negative difference that the
    // clamp turns into 0.
    const std::int64_t elapsed = std::int64_t{EpochNow()} - std::int64_t{CreatedAtEpoch};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(elapsed, 0, std::numeric_limits<std::int32_t>::max()));
}

std::shared_ptr<SyncedTimerState> SyncedTimerState::Clone(bool updateCreationTime) const {
    auto copy = std::make_shared<SyncedTimerState>();
    copy->ElapsedGametimeInMs = ElapsedGametimeInMs;
    copy->RuntimeInSeconds = RuntimeInSeconds;
    // The constructor has already stamped the copy with now, so only the other case needs a write.
    if (!updateCreationTime) copy->CreatedAtEpoch = CreatedAtEpoch;
    return copy;
}

std::pair<std::shared_ptr<SyncedTimerState>, SyncedTimerState*> SyncedTimerState::Prepend(std::int32_t timeToPrepend) {
    auto leadIn = std::make_shared<SyncedTimerState>(timeToPrepend, 0);
    // Creation at 1000 with a 5 second lead-in becomes 1005; elapsed game time is untouched.
    CreatedAtEpoch = SaturatingAdd(CreatedAtEpoch, timeToPrepend);
    // The caller shares ownership of the lead-in only; the second pointer is valid just as long as
    // this timer lives.
    return {std::move(leadIn), this};
}

std::string SyncedTimerState::ToString() const {
    char elapsed[48];
    std::snprintf(elapsed, sizeof elapsed, "%.2f", static_cast<double>(ElapsedGametimeInSec()));
    return "TimerState [CreatedAtEpoch: " + std::to_string(CreatedAtEpoch) +
           ", RuntimeInSec: " + std::to_string(RuntimeInSeconds) + ", ElapsedGametimeInSec: " + elapsed +
           ", ElapsedRealtimeInSec: " + std::to_string(ElapsedRealtimeInSec()) + "]";
}

}  // namespace scrivora

// Local wall-clock ticks since 0001-01-01 and their calendar fields, by Hinnant's civil-date
// algorithms.
#include "sketchbook/matches/LocalTicks.h"

#include <chrono>
#include <ctime>

namespace scrivora {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day at the
    // year's end. 1970-01-01 becomes year 1969, day 306, and comes out as 0.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    // Rounds down as above, so days before the shifted origin land in the right 400-year era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March: 0 is March, 9 December, 10 January.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::int64_t LocalTicks::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // The offset is in seconds east of UTC, summer time included; one hour adds 36,000,000,000
    // ticks.
    return kUnixEpochTicks + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

LocalDateTime LocalTicks::ToDateTime(std::int64_t ticks) {
    const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond;
    // Division rounds towards zero, so times before 1970 are corrected downwards. One tick before
    // the epoch gives second -1, then day -1 with 86399 left: 1969-12-31 23:59:59.
    if (sinceEpoch % kTicksPerSecond < 0) --seconds;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalDateTime time;
    CivilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(rest / 3600);
    time.minute = static_cast<int>(rest % 3600 / 60);
    time.second = static_cast<int>(rest % 60);
    return time;
}

// Fields hold whole seconds, so a round trip through ToDateTime drops the fraction.
std::int64_t LocalTicks::FromDateTime(const LocalDateTime& time) {
    const std::int64_t days =
        DaysFromCivil(time.year, static_cast<unsigned>(time.month), static_cast<unsigned>(time.day));
    const std::int64_t seconds = days * 86400 + time.hour * 3600 + time.minute * 60 + time.second;
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

}  // namespace scrivora

#pragma once
// Dates of saved matches and sketches: ticks (100-nanosecond units since 0001-01-01 00:00)
// of the local wall clock, and their calendar fields for file names.
#include <cstdint>

namespace scrivora {

struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class LocalTicks {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The local clock now.
    static std::int64_t Now();
    // The calendar fields of a ticks value (no time zone applied: the ticks are local).
    static LocalDateTime ToDateTime(std::int64_t ticks);
    static std::int64_t FromDateTime(const LocalDateTime& time);
};

}  // namespace scrivora

#pragma once
// Small pure helpers: float tolerance, rotating a point about a pivot, printing a grid of
// cell codes, age tests of UTC time stamps, timing log lines, and reading an
// access-denied error. Safe from any thread.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora {

class FloatExtensions {
public:
    // |a - b| <= e; false when either is not a number.
    static bool Approximately(float a, float b, float e) { return std::fabs(a - b) <= e; }
    // The engine's approximate equality: within a millionth of the larger magnitude, or
    // within eight of the smallest denormal near zero.
    static bool Approximately(float a, float b) {
        const float tolerance =
            std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
        return std::fabs(b - a) < tolerance;
    }
};

class VectorExtensions {
public:
    // pivot + R(angles) * (point - pivot), with the engine's Euler order (z, then x, then y).
    static platform::Vector3 RotatePointAroundPivot(platform::Vector2 point, platform::Vector3 pivot,
                                                    platform::Vector3 angles);
};

class MatrixExt {
public:
    // One line per second index, cells along the first index, each followed by the
    // delimiter: 1 and more as digits, -5 "S", -3 "X", -2 "@", -1 "#", anything else "0".
    static std::string ToMatrixString(const std::vector<std::vector<std::int32_t>>& matrix, std::string_view delimiter);
    static std::string ToMatrixString(const std::vector<std::vector<std::int8_t>>& matrix, std::string_view delimiter);
    static std::string CellCode(std::int32_t value);
};

class DateTimeExt {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // True when more than the limit has passed from `toCheck` to `now` (the current UTC time
    // unless given). Exactly the limit, or a time stamp in the future, is false.
    static bool IsOlderThanUtcMillis(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now = Now());
    static bool IsOlderThanUtcSeconds(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now = Now());
    static bool IsOlderThanUtcMinutes(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now = Now());
    static bool IsOlderThanUtcHours(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now = Now());
    static TimePoint Now() { return std::chrono::system_clock::now(); }
};

// A stopwatch on the high-resolution monotonic clock.
class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;
    static Stopwatch StartNew() {
        Stopwatch sw;
        sw.Start();
        return sw;
    }
    void Start() {
        if (running_) return;
        started_ = Clock::now();
        running_ = true;
    }
    void Stop() {
        if (!running_) return;
        elapsed_ += Clock::now() - started_;
        running_ = false;
    }
    Clock::duration Elapsed() const { return running_ ? elapsed_ + (Clock::now() - started_) : elapsed_; }

private:
    Clock::time_point started_{};
    Clock::duration elapsed_{0};
    bool running_ = false;
};

class StopWatchExt {
public:
    // Stops `sw` and logs "Operation {context} took {ticks} ticks ({ms} ms)" (ticks are
    // the clock's nanoseconds).
    static void Report(Stopwatch& sw, std::string_view context);
    static std::string ReportText(const Stopwatch& sw, std::string_view context);
};

class ExceptionExt {
public:
    // The path named in an access-denied message "Access to the path '<path>' is denied."
    // (markers compared without regard to case). Nothing when the message names none.
    static std::optional<std::string> TryGetPath(std::string_view message);

    // The first of `e` and its nested exceptions, down to the fifth nested level, that is a
    // T (or derived from it).
    template <typename T>
    static std::optional<T> TryGetOfType(const std::exception& e) {
        if (const auto* hit = dynamic_cast<const T*>(&e)) return *hit;
        const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
        if (nested == nullptr) return std::nullopt;
        return TryGetOfTypeFrom<T>(nested->nested_ptr(), 1);
    }

private:
    template <typename T>
    static std::optional<T> TryGetOfTypeFrom(std::exception_ptr ptr, int level) {
        if (level > 5 || !ptr) return std::nullopt;
        try {
            std::rethrow_exception(ptr);
        } catch (const std::exception& e) {
            if (const auto* hit = dynamic_cast<const T*>(&e)) return *hit;
            const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
            if (nested == nullptr) return std::nullopt;
            return TryGetOfTypeFrom<T>(nested->nested_ptr(), level + 1);
        } catch (...) {
            return std::nullopt;
        }
    }
};

}  // namespace scrivora

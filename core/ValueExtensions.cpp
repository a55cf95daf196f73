// Small pure helpers: float tolerance, rotation about a pivot, grids of cell codes, UTC age tests
// and timing log lines.
#include "core/ValueExtensions.h"

#include <algorithm>
#include <cctype>

#include "core/log/LogHandler.h"

namespace scrivora {

using platform::Vector3;

// The functions here work only on their arguments, except that Report stops the stopwatch it is
// given and writes a debug log line. Both matrix printers run one template, which turns each cell
// into text through CellCode. The four age tests convert their limit to milliseconds and share one
// strict comparison. TryGetPath finds two marker texts in an error message and cuts the path out
// by fixed offsets from them.
Vector3 VectorExtensions::RotatePointAroundPivot(platform::Vector2 point, Vector3 pivot, Vector3 angles) {
    constexpr float kDegToRad = 0.017453292f;
    const float x = angles.x * kDegToRad, y = angles.y * kDegToRad, z = angles.z * kDegToRad;
    // The 2D point lies at z = 0, so a pivot with another z gives an offset in depth, which the
    // turns about x and y carry into the result.
    Vector3 d{point.x - pivot.x, point.y - pivot.y, 0.0f - pivot.z};
    // z first, then x, then y.
    d = {d.x * std::cos(z) - d.y * std::sin(z), d.x * std::sin(z) + d.y * std::cos(z), d.z};
    d = {d.x, d.y * std::cos(x) - d.z * std::sin(x), d.y * std::sin(x) + d.z * std::cos(x)};
    d = {d.x * std::cos(y) + d.z * std::sin(y), d.y, -d.x * std::sin(y) + d.z * std::cos(y)};
    // With angles (0, 0, 90), pivot (1, 0, 0) and point (2, 0), the offset (1, 0, 0) turns to
    // about (0, 1, 0), and adding the pivot gives about (1, 1, 0).
    return pivot + d;
}

// Codes without a letter of their own, such as -4, print like an empty 0. Numbers are not padded,
// so 12 takes two characters where 3 takes one.
std::string MatrixExt::CellCode(std::int32_t value) {
    if (value >= 1) return std::to_string(value);
    switch (value) {
        case -5: return "S";
        case -3: return "X";
        case -2: return "@";
        case -1: return "#";
        default: return "0";
    }
}

namespace {

template <typename Cell>
std::string MatrixText(const std::vector<std::vector<Cell>>& matrix, std::string_view delimiter) {
    // The inner vectors may differ in length. The longest one sets the number of lines, and
    // shorter ones are filled up with 0.
    std::size_t rows = 0;
    for (const auto& column : matrix) rows = std::max(rows, column.size());
    std::string out;
    for (std::size_t j = 0; j < rows; ++j) {
        // The outer index runs across the line: {{1, 2}, {3}} with "," prints "1,3," and then
        // "2,0,".
        for (const auto& column : matrix) {
            out += MatrixExt::CellCode(j < column.size() ? column[j] : 0);
            out.append(delimiter);
        }
        out += '\n';
    }
    return out;
}

// The difference is not rounded to milliseconds first, so any fraction beyond the limit already
// counts as older.
bool OlderThan(DateTimeExt::TimePoint toCheck, DateTimeExt::TimePoint now, std::chrono::milliseconds limit) {
    return now - toCheck > limit;
}

// Position of `needle` in `text` compared without regard to ASCII case, or npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle) {
    auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char a, char b) {
        // The casts matter because tolower is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

}  // namespace

std::string MatrixExt::ToMatrixString(const std::vector<std::vector<std::int32_t>>& matrix,
                                      std::string_view delimiter) {
    return MatrixText(matrix, delimiter);
}
std::string MatrixExt::ToMatrixString(const std::vector<std::vector<std::int8_t>>& matrix, std::string_view delimiter) {
    return MatrixText(matrix, delimiter);
}

bool DateTimeExt::IsOlderThanUtcMillis(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now) {
    return OlderThan(toCheck, now, std::chrono::milliseconds(maxLifetime));
}
bool DateTimeExt::IsOlderThanUtcSeconds(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now) {
    return OlderThan(toCheck, now, std::chrono::seconds(maxLifetime));
}
bool DateTimeExt::IsOlderThanUtcMinutes(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now) {
    return OlderThan(toCheck, now, std::chrono::minutes(maxLifetime));
}
bool DateTimeExt::IsOlderThanUtcHours(TimePoint toCheck, std::int64_t maxLifetime, TimePoint now) {
    return OlderThan(toCheck, now, std::chrono::hours(maxLifetime));
}

std::string StopWatchExt::ReportText(const Stopwatch& sw, std::string_view context) {
    // Read once, so both figures describe the same moment even while the stopwatch runs. The
    // milliseconds are cut off, not rounded: 1999999 ticks print as 1 ms.
    const auto elapsed = sw.Elapsed();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return "Operation " + std::string(context) + " took " + std::to_string(ticks) + " ticks (" + std::to_string(ms) +
           " ms)";
}

void StopWatchExt::Report(Stopwatch& sw, std::string_view context) {
    // Stopping first keeps the cost of building and logging the text out of the measured time.
    sw.Stop();
    EngineLog::Log(LogLevel::Debug, ReportText(sw, context));
}

std::optional<std::string> ExceptionExt::TryGetPath(std::string_view message) {
    constexpr std::string_view kStart = "Access to the path ";
    constexpr std::string_view kEnd = " is denied.";
    const bool blank = std::all_of(message.begin(), message.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (message.empty() || blank) return std::nullopt;
    // The start marker is 19 characters long, so the opening quote is at b + 19 and the path
    // begins at b + 20.
    const std::size_t b = FindIgnoringCase(message, kStart);
    const std::size_t c = FindIgnoringCase(message, kEnd);
    if (b == std::string_view::npos || c == std::string_view::npos) return std::nullopt;
    // The path sits between the quotes after the start marker; a message without one
    // ("Access to the path is denied.") names no path.
    if (c < b + 21) return std::nullopt;
    // The closing quote is at c - 1. For "Access to the path 'a' is denied." b is 0 and c is 22,
    // which gives a length of 1. The test above also keeps this unsigned length from wrapping
    // below zero.
    return std::string(message.substr(b + 20, c - 1 - (b + 20)));
}

}  // namespace scrivora

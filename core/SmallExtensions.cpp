// Vector helpers on transforms, and localised "time since" and short local date texts.
#include "core/SmallExtensions.h"

#include <cmath>
#include <ctime>

#include "core/scene/TransformExtensions.h"

namespace scrivora {

platform::Vector2 TalvenVec2Ext::ShiftByTransform(Vector2 source, const platform::RectTransform& transform) {
    constexpr float kDegToRad = 0.017453292f;
    float degrees = std::fmod(TransformExtensions::WorldEulerAngles(transform).z, 360.0f);
    // fmod keeps the sign of its first argument, so -90 stays negative and becomes 270 here.
    if (degrees < 0) degrees += 360.0f;
    const float r = degrees * kDegToRad;
    const Vector3 position = transform.Position();
    // At 90 degrees a source of (1, 0) turns into about (0, 1) before the position is added.
    return {source.x * std::cos(r) - source.y * std::sin(r) + position.x,
            source.x * std::sin(r) + source.y * std::cos(r) + position.y};
}

std::string TalvenTimeExt::LocalisedTimeSince(TimePoint updatedAt, const TimeSinceTexts& texts, TimePoint now) {
    using namespace std::chrono;
    const auto span = now - updatedAt;
    const double totalMinutes = duration<double, std::ratio<60>>(span).count();
    const double totalHours = duration<double, std::ratio<3600>>(span).count();
    // Limits are compared before truncation: 60.0 minutes still shows 60 minutes, 60.5 moves on to
    // hours and shows 1, and 24.5 hours gives the date. An unconnected smart hook yields an empty
    // text.
    if (totalMinutes <= 60.0) {
        return texts.smart("MinutesAgo", static_cast<long long>(std::trunc(totalMinutes)));
    }
    if (totalHours <= 24.0) {
        return texts.smart("HoursAgo", static_cast<long long>(std::trunc(totalHours)));
    }
    return texts.shortDate ? texts.shortDate(updatedAt) : ShortLocalDate(updatedAt);
}

std::string TalvenTimeExt::ShortLocalDate(TimePoint moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    // %x follows the process's time locale; in the C locale it prints month/day/year with two
    // digits each.
    std::strftime(text, sizeof text, "%x", &local);
    return text;
}

}  // namespace scrivora

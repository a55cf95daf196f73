#pragma once
// Small helpers the screens use on engine values: 2D vector arithmetic and conversion to
// and from the drawing point record, side tests, normalisation into a box, the localised
// "time since" text, and destroying objects. Pure apart from the clock read; main thread
// for the object helpers.
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMath.h"
#include "core/RequiredHook.h"

namespace scrivora {

class TalvenVec2Ext {
public:
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;

    // To and from any point record with float members x and y (the drawing's SerializableV2).
    template <typename Point>
    static std::vector<Point> ToSerializable(std::span<const Vector2> points) {
        std::vector<Point> out;
        out.reserve(points.size());
        for (const auto& p : points) out.push_back(Point{p.x, p.y});
        return out;
    }
    template <typename Point>
    static std::vector<Vector2> ToEngine(std::span<const Point> points) {
        std::vector<Vector2> out;
        out.reserve(points.size());
        for (const auto& p : points) out.push_back(Vector2{p.x, p.y});
        return out;
    }

    static Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    static Vector2 Add(Vector2 a, Vector3 b) { return {a.x + b.x, a.y + b.y}; }
    static Vector2 MultiplyWith(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 MultiplyWith(Vector2 a, Vector3 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 DivideBy(Vector2 a, Vector3 b) { return {a.x / b.x, a.y / b.y}; }
    // Rotated about the origin by the transform's z angle, then moved by its world position.
    static Vector2 ShiftByTransform(Vector2 source, const platform::RectTransform& transform);

    static bool IsLeft(Vector2 p, Vector2 ref) { return p.x < ref.x; }
    static bool IsRight(Vector2 p, Vector2 ref) { return p.x > ref.x; }
    static bool IsUp(Vector2 p, Vector2 ref) { return p.y > ref.y; }
    static bool IsBelow(Vector2 p, Vector2 ref) { return p.y < ref.y; }
    static bool IsLeftOrUp(Vector2 p, Vector2 ref) { return p.x < ref.x || p.y > ref.y; }
    static bool IsRightOrBelow(Vector2 p, Vector2 ref) { return p.x > ref.x || p.y < ref.y; }

    // Each MinMax vector holds the minimum in x and the maximum in y.
    static Vector2 Normalize(Vector2 point, Vector2 xMinMax, Vector2 yMinMax) {
        return {(point.x - xMinMax.x) / (xMinMax.y - xMinMax.x), (point.y - yMinMax.x) / (yMinMax.y - yMinMax.x)};
    }
    static Vector2 DeNormalize(Vector2 point, Vector2 xMinMax, Vector2 yMinMax) {
        return {(xMinMax.y - xMinMax.x) * point.x + xMinMax.x, (yMinMax.y - yMinMax.x) * point.y + yMinMax.x};
    }
};

// What the "time since" text needs of the localisation.
struct TimeSinceTexts {
    // The smart text of `key` ("MinutesAgo", "HoursAgo") with the named argument "time".
    RequiredHook<std::string(std::string_view key, long long time)> smart{"TimeSinceTexts", "smart"};
    // The moment in the current culture's short date form.
    // Optional: the C library's short date of the process locale answers; only tests fix it.
    OptionalHook<std::string(std::chrono::system_clock::time_point)> shortDate;
};

class TalvenTimeExt {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Up to 60 minutes: "MinutesAgo" with whole minutes; up to 24 hours: "HoursAgo" with
    // whole hours; older: the short date. A moment in the future counts as 0 or fewer minutes.
    static std::string LocalisedTimeSince(TimePoint updatedAt, const TimeSinceTexts& texts,
                                          TimePoint now = std::chrono::system_clock::now());
    static std::string ShortLocalDate(TimePoint moment);
};

// Which font of a font's fallback chain draws a character. Font: any type with
// `bool HasCharacter(char32_t) const` (its own table only) and
// `const std::vector<const Font*>& FallbackFonts() const`.
class TalvenRichTextExtensions {
public:
    template <typename Font>
    static bool GetFontUsedForCharacter(const Font& mainFont, char32_t character, const Font*& font) {
        std::vector<const Font*> visited;
        font = Search(&mainFont, character, visited);
        return font != nullptr;
    }

private:
    // Depth first in the listed order; a font met twice (a loop in the chain) is skipped.
    template <typename Font>
    static const Font* Search(const Font* candidate, char32_t character, std::vector<const Font*>& visited) {
        if (candidate == nullptr) return nullptr;
        for (const Font* seen : visited) {
            if (seen == candidate) return nullptr;
        }
        visited.push_back(candidate);
        if (candidate->HasCharacter(character)) return candidate;
        for (const Font* fallback : candidate->FallbackFonts()) {
            if (const Font* found = Search(fallback, character, visited)) return found;
        }
        return nullptr;
    }
};

class TalvenEngineExt {
public:
    static void DestroyWithLog(platform::Component* component) { platform::Component::Destroy(component); }
    static void DestroyWithLog(platform::SceneObject* object) { platform::SceneObject::Destroy(object); }
};

}  // namespace scrivora

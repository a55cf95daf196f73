// Draws labels as wobbled procedural strokes, with one random turn, stretch, brush and colour per
// drawing so every call looks like another hand.
#include "modes/ai/classifier/LabelSketcher.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace scrivora {

namespace {

using Path = std::vector<SerializableV2>;
constexpr float kPi = std::numbers::pi_v<float>;

// Points run from angle `from` to angle `to` with both ends included, so `steps` segments give
// `steps` + 1 points; `steps` must not be 0, as it divides. With y up, `to` above `from` runs
// counterclockwise and `to` below it clockwise, which Moon and Umbrella use to join arcs.
Path Arc(float cx, float cy, float rx, float ry, float from, float to, int steps) {
    Path path;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        path.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return path;
}

// `start` only moves where the pen sets down. The last point repeats the first, but Sketch wobbles
// each on its own, so the ends meet only roughly, as by hand.
Path Circle(float cx, float cy, float r, float start = 0.0f) { return Arc(cx, cy, r, r, start, start + 2 * kPi, 32); }

// Needs at least one corner. `corners` is a copy, so closing it leaves the caller's list alone. A
// closed triangle becomes four corners, three sides of six points and the final corner: 19 points.
Path Polygon(std::vector<SerializableV2> corners, bool closed = true) {
    if (closed) corners.push_back(corners.front());
    // Corners joined by segments of several points, so that wobble bends the sides.
    Path path;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        // `s` stops short of the side's end, because the next side starts with that corner;
        // otherwise each joint would appear twice.
        for (int s = 0; s < 6; ++s) {
            const float t = static_cast<float>(s) / 6.0f;
            path.push_back({corners[i].x + (corners[i + 1].x - corners[i].x) * t,
                            corners[i].y + (corners[i + 1].y - corners[i].y) * t});
        }
    }
    path.push_back(corners.back());
    return path;
}

Path Line(float x0, float y0, float x1, float y1) { return Polygon({{x0, y0}, {x1, y1}}, false); }

using Shape = std::vector<Path>;

Shape Star(SketchRandom& r) {
    std::vector<SerializableV2> corners;
    const float inner = r.Uniform(0.35f, 0.5f);
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes 36 degrees a corner, so the even corners are the five tips
        // and the odd ones the notches.
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float radius = i % 2 == 0 ? 1.0f : inner;
        corners.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return {Polygon(corners)};
}

Shape Heart(SketchRandom&) {
    Path path;
    for (int i = 0; i <= 40; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / 40.0f;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Both axes are divided by 16 to keep the proportions: x spans -1 to 1, the notch at t = 0
        // lies at 5/16 and the point at t = pi at -17/16.
        path.push_back({x / 16.0f, y / 16.0f});
    }
    return {path};
}

Shape House(SketchRandom& r) {
    const float roof = r.Uniform(0.5f, 0.9f);
    // The roof stays open because the top of the walls already draws its base; the door below is
    // open at the floor for the same reason.
    Shape s{Polygon({{-0.8f, -1.0f}, {0.8f, -1.0f}, {0.8f, 0.2f}, {-0.8f, 0.2f}}),
            Polygon({{-1.0f, 0.2f}, {0.0f, 0.2f + roof}, {1.0f, 0.2f}}, false)};
    if (r.Uniform(0, 1) < 0.7f)
        s.push_back(Polygon({{-0.2f, -1.0f}, {-0.2f, -0.4f}, {0.2f, -0.4f}, {0.2f, -1.0f}}, false));
    return s;
}

Shape Sun(SketchRandom& r) {
    const float core = r.Uniform(0.4f, 0.55f);
    Shape s{Circle(0, 0, core, r.Uniform(0, 2 * kPi))};
    // The cast drops the fraction, which gives 7 to 10 rays.
    const int rays = 7 + static_cast<int>(r.Uniform(0, 4));
    for (int i = 0; i < rays; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(rays);
        s.push_back(Line((core + 0.15f) * std::cos(a), (core + 0.15f) * std::sin(a), std::cos(a), std::sin(a)));
    }
    return s;
}

Shape Moon(SketchRandom& r) {
    const float inner = r.Uniform(0.3f, 0.55f);
    Path path = Arc(0, 0, 1, 1, kPi / 2, 3 * kPi / 2, 24);  // outer edge, the left half
    // Runs bottom to top, against the outer edge, so that it picks up where that one stops and the
    // crescent is a single stroke. With `inner` 0.5 its leftmost point is -0.65, leaving a
    // crescent 0.35 thick.
    const Path back = Arc(-inner * 0.3f, 0, inner, 1, 3 * kPi / 2, kPi / 2, 24);
    path.insert(path.end(), back.begin(), back.end());
    return {path};
}

Shape Tree(SketchRandom& r) {
    const float crown = r.Uniform(0.55f, 0.75f);
    // The crown's centre sits at 0.9 of its radius, so its lower edge dips just below the trunk's
    // top at 0: a radius of 0.6 reaches down to -0.06.
    return {Polygon({{-0.15f, -1.0f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, -1.0f}}, false),
            Circle(0, crown * 0.9f, crown, r.Uniform(0, 2 * kPi))};
}

Shape Fish(SketchRandom& r) {
    const float tail = r.Uniform(0.3f, 0.45f);
    Shape s{Arc(-0.2f, 0, 0.8f, 0.45f, 0, 2 * kPi, 32), Polygon({{0.6f, 0.0f}, {1.0f, tail}, {1.0f, -tail}}, true)};
    if (r.Uniform(0, 1) < 0.6f) s.push_back(Circle(-0.65f, 0.1f, 0.06f));
    return s;
}

Shape Flower(SketchRandom& r) {
    const int petals = 5 + static_cast<int>(r.Uniform(0, 3));
    Shape s{Circle(0, 0.3f, 0.15f), Line(0, 0.05f, 0, -1.0f)};
    for (int i = 0; i < petals; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(petals);
        // Petals reach inwards to 0.35 - 0.18 = 0.17 from the centre, just clear of the core's
        // radius of 0.15.
        s.push_back(Circle(0.35f * std::cos(a), 0.3f + 0.35f * std::sin(a), 0.18f));
    }
    return s;
}

Shape Umbrella(SketchRandom& r) {
    const float hook = r.Uniform(0.12f, 0.2f);
    Path canopy = Arc(0, 0, 1, 0.8f, 0, kPi, 24);
    Path handle = Line(0, 0, 0, -0.9f);
    // Centred `hook` to the left, the arc begins exactly at the handle's end (0, -0.9) and bends
    // below it to the left, so both can form one stroke.
    const Path curl = Arc(-hook, -0.9f, hook, hook, 0, -kPi, 10);
    handle.insert(handle.end(), curl.begin(), curl.end());
    return {canopy, Line(-1, 0, 1, 0), handle};
}

Shape Spiral(SketchRandom& r) {
    const float turns = r.Uniform(2.5f, 3.5f);
    const float start = r.Uniform(0, 2 * kPi);
    Path path;
    // About 24 points a turn, however many turns were drawn: 2.5 turns give 60 steps.
    const int steps = static_cast<int>(turns * 24);
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float a = start + t * turns * 2 * kPi;
        path.push_back({t * std::cos(a), t * std::sin(a)});
    }
    return {path};
}

// Built on the first call and shared afterwards. Names match exactly, case included; std::less<>
// lets a string_view be looked up without building a string.
const std::map<std::string, std::function<Shape(SketchRandom&)>, std::less<>>& Sketches() {
    static const std::map<std::string, std::function<Shape(SketchRandom&)>, std::less<>> sketches{
        {"circle", [](SketchRandom& r) { return Shape{Circle(0, 0, 1, r.Uniform(0, 2 * kPi))}; }},
        {"square",
         [](SketchRandom&) {
             return Shape{Polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})};
         }},
        {"triangle",
         [](SketchRandom& r) {
             return Shape{Polygon({{-1, -0.8f}, {1, -0.8f}, {r.Uniform(-0.3f, 0.3f), 0.9f}})};
         }},
        {"star", Star},
        {"heart", Heart},
        {"house", House},
        {"sun", Sun},
        {"cross",
         [](SketchRandom&) {
             return Shape{Line(0, -1, 0, 1), Line(-1, 0, 1, 0)};
         }},
        {"moon", Moon},
        {"tree", Tree},
        {"fish", Fish},
        {"flower", Flower},
        {"umbrella", Umbrella},
        {"spiral", Spiral},
    };
    return sketches;
}

}  // namespace

// Every call moves the state on, so adding, dropping or reordering a draw anywhere changes all
// that follows for the same seed.
std::uint64_t SketchRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

float SketchRandom::Uniform(float lo, float hi) {
    // Keeps the top 24 bits, as many as a float holds exactly, so `unit` cannot round up to 1.
    const float unit = static_cast<float>(Next() >> 40U) / static_cast<float>(1ULL << 24U);
    return lo + (hi - lo) * unit;
}

// Uses four draws and is bounded, unlike a true normal: no result lies beyond about 3.46 sigma.
float SketchRandom::Gaussian(float sigma) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) sum += Uniform(-1, 1);
    return sum * sigma * 0.866f;  // four uniforms of variance 1/3 each: sd 1.155
}

// Alphabetical, the map's order; a position here is not a classifier output index.
const std::vector<std::string>& LabelSketcher::KnownLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> names;
        for (const auto& [name, sketch] : Sketches()) names.push_back(name);
        return names;
    }();
    return labels;
}

bool LabelSketcher::CanSketch(std::string_view label) { return Sketches().contains(label); }

std::vector<LineInformation> LabelSketcher::Sketch(std::string_view label, SketchRandom& random) {
    const auto it = Sketches().find(label);
    // Returns before any draw, so an unknown label leaves `random` where it was.
    if (it == Sketches().end()) return {};
    const Shape shape = it->second(random);
    // One hand for the whole drawing: a turn, a stretch, a brush and a colour.
    const float turn = random.Gaussian(0.12f);
    const float sx = random.Uniform(0.85f, 1.15f);
    const float sy = random.Uniform(0.85f, 1.15f);
    const auto brush = static_cast<std::uint8_t>(random.Uniform(8, 20));
    // Black is listed three times to come up in about three of seven drawings.
    static constexpr std::int32_t kColours[] = {0x000000, 0x000000, 0x000000, 0x1f3fbf, 0xbf1f1f, 0x1f7f1f, 0x5f3f1f};
    const std::int32_t colour = kColours[random.Next() % std::size(kColours)];
    std::vector<LineInformation> lines;
    for (const Path& path : shape) {
        LineInformation line;
        line.BrushSize = brush;
        line.Color = colour;
        // Strokes are numbered from 0 in the order the shape lists them.
        line.Ident = static_cast<std::int32_t>(lines.size());
        line.SortingOrder = static_cast<std::int16_t>(lines.size());
        for (const SerializableV2& p : path) {
            // Stretch first, then wobble, then turn about the origin: the wobble is thus equally
            // strong whatever the stretch.
            const float x = p.x * sx + random.Gaussian(0.015f);
            const float y = p.y * sy + random.Gaussian(0.015f);
            line.Points.push_back({x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace scrivora

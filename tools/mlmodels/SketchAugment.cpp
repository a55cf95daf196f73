// Makes the model maker's training drawings: the sketcher's drawings varied as players' drawings
// vary.
#include "tools/mlmodels/SketchAugment.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace scrivora::mlmodels {

namespace {

using Path = std::vector<SerializableV2>;
constexpr float kPi = std::numbers::pi_v<float>;
// The widest (and, inverted, the tallest) a training drawing's box is stretched to.
constexpr float kMostStretched = 4.0f;

// The five-line star most players draw, one stroke from the top point.
std::vector<LineInformation> CrossingStar(SketchRandom& r) {
    LineInformation line;
    const float start = kPi / 2 + r.Gaussian(0.05f);
    for (int i = 0; i <= 5; ++i) {
        const float a = start + static_cast<float>(i) * 4 * kPi / 5;
        line.Points.push_back({std::cos(a), std::sin(a)});
    }
    return {line};
}

// A crescent whose outer edge runs anywhere from a half to most of a circle, its tips joined
// by an inner edge that is straight (a half moon) or bowed towards the outer one.
std::vector<LineInformation> Crescent(SketchRandom& r) {
    LineInformation line;
    const float open = r.Uniform(0.0f, 0.4f) * kPi;
    for (int i = 0; i <= 28; ++i) {
        const float a = kPi / 2 - open + (kPi + 2 * open) * static_cast<float>(i) / 28.0f;
        line.Points.push_back({std::cos(a), std::sin(a)});
    }
    const SerializableV2 tip = line.Points.front();
    const float bow = r.Uniform(0.0f, 0.8f);
    for (int i = 0; i <= 16; ++i) {
        const float t = -1.0f + 2.0f * static_cast<float>(i) / 16.0f;  // bottom tip to top tip
        line.Points.push_back({tip.x - bow * (1 - t * t), -t * tip.y});
    }
    return {line};
}

// A triangle with its top corner anywhere above its base (right-angled at either end), drawn
// from any corner in one stroke or a stroke a side.
std::vector<LineInformation> AnyTriangle(SketchRandom& r) {
    std::vector<SerializableV2> corners{{-1, -0.8f}, {1, -0.8f}, {r.Uniform(-1.0f, 1.0f), 0.9f}};
    std::rotate(corners.begin(), corners.begin() + r.Next() % 3, corners.end());
    corners.push_back(corners.front());
    const auto side = [](SerializableV2 a, SerializableV2 b) {
        LineInformation line;
        for (int s = 0; s <= 6; ++s) {
            const float t = static_cast<float>(s) / 6.0f;
            line.Points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        return line;
    };
    std::vector<LineInformation> lines;
    const bool strokeASide = r.Uniform(0, 1) < 0.3f;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        LineInformation line = side(corners[i], corners[i + 1]);
        if (strokeASide || lines.empty()) {
            lines.push_back(std::move(line));
        } else {
            lines.back().Points.insert(lines.back().Points.end(), line.Points.begin() + 1, line.Points.end());
        }
    }
    return lines;
}

// Points along the path at a varying spacing, as a pointer samples a moving hand.
Path Resample(const Path& path, SketchRandom& r) {
    if (path.size() < 2) return path;
    Path out{path.front()};
    const float step = r.Uniform(0.025f, 0.08f);
    float carry = step * r.Uniform(0.5f, 1.5f);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const SerializableV2 a = path[i - 1], b = path[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        float at = carry;
        while (at < length) {
            const float t = at / length;
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            at += step * r.Uniform(0.5f, 1.5f);
        }
        carry = at - length;
    }
    out.push_back(path.back());
    return out;
}

// Slow drift of the hand plus a little tremble.
void Wobble(Path& path, SketchRandom& r) {
    const float amp = r.Uniform(0.0f, 0.05f), freq = r.Uniform(1.0f, 4.0f);
    const float px = r.Uniform(0, 2 * kPi), py = r.Uniform(0, 2 * kPi);
    const float n = static_cast<float>(std::max<std::size_t>(path.size() - 1, 1));
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float t = 2 * kPi * freq * static_cast<float>(i) / n;
        path[i].x += amp * std::sin(t + px) + r.Gaussian(0.006f);
        path[i].y += amp * std::sin(t + py) + r.Gaussian(0.006f);
    }
}

// An end that stops short of where it was going, or runs past it.
void MoveEnds(Path& path, SketchRandom& r) {
    if (path.size() < 4) return;
    if (r.Uniform(0, 1) < 0.35f) {
        const auto cut = static_cast<std::size_t>(r.Uniform(0, 0.12f) * static_cast<float>(path.size()));
        path.erase(path.end() - static_cast<std::ptrdiff_t>(cut), path.end());
    }
    if (path.size() >= 2 && r.Uniform(0, 1) < 0.35f) {
        const SerializableV2 a = path[path.size() - 2], b = path.back();
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length > 0) {
            const float extra = r.Uniform(0.03f, 0.15f) / length;
            path.push_back({b.x + (b.x - a.x) * extra, b.y + (b.y - a.y) * extra});
        }
    }
}

// Width to height of the strokes' box; 1 for a box without area.
float BoxAspect(const std::vector<LineInformation>& lines) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    float minX = kFar, maxX = -kFar, minY = kFar, maxY = -kFar;
    for (const LineInformation& line : lines) {
        for (const SerializableV2& p : line.Points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const float w = maxX - minX, h = maxY - minY;
    return w > 0 && h > 0 ? w / h : 1.0f;
}

}  // namespace

std::vector<LineInformation> AugmentedSketch(std::string_view label, SketchRandom& r) {
    const bool variant = r.Uniform(0, 1) < 0.45f;
    std::vector<LineInformation> base = variant && label == "star"       ? CrossingStar(r)
                                        : variant && label == "moon"     ? Crescent(r)
                                        : variant && label == "triangle" ? AnyTriangle(r)
                                                                         : LabelSketcher::Sketch(label, r);
    if (base.empty()) return base;
    const float mirror = r.Uniform(0, 1) < 0.5f ? -1.0f : 1.0f;
    const float turn = std::clamp(r.Gaussian(0.2f), -0.45f, 0.45f);
    // Now and then much wider or taller: a long thin rectangle is still a square, a thin
    // triangle a triangle. The drawing's own box stays within kMostStretched either way. A
    // circle stays round enough that a long rectangle does not pass for one.
    const bool wide = r.Uniform(0, 1) < 0.35f && label != "circle";
    float stretch = std::exp(wide ? r.Uniform(-1.4f, 1.4f) : r.Uniform(-0.35f, 0.35f));
    const float aspect = BoxAspect(base) * stretch;
    if (aspect > kMostStretched) stretch *= kMostStretched / aspect;
    if (aspect < 1 / kMostStretched) stretch /= kMostStretched * aspect;
    const float brush = r.Uniform(0, 1) < 0.6f ? r.Uniform(6, 15) : r.Uniform(2, 33);
    static constexpr std::int32_t kColours[] = {0x000000, 0x000000, 0x000000, 0x303030, 0x1f3fbf,
                                                0xbf1f1f, 0x1f7f1f, 0x5f3f1f, 0x7f1f9f, 0xdf7f1f};
    const std::int32_t colour = kColours[r.Next() % std::size(kColours)];
    std::vector<LineInformation> lines;
    const auto add = [&](Path path) {
        LineInformation line;
        line.BrushSize = static_cast<std::uint8_t>(brush);
        line.Color = colour;
        line.Ident = static_cast<std::int32_t>(lines.size());
        line.SortingOrder = static_cast<std::int16_t>(lines.size());
        line.Points = std::move(path);
        lines.push_back(std::move(line));
    };
    for (const LineInformation& stroke : base) {
        Path path;
        for (const SerializableV2& p : stroke.Points) {
            const float x = p.x * mirror * stretch, y = p.y;
            path.push_back({x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)});
        }
        path = Resample(path, r);
        Wobble(path, r);
        MoveEnds(path, r);
        // A stroke broken in two where the pointer was lifted for a moment.
        if (path.size() >= 8 && r.Uniform(0, 1) < 0.15f) {
            const auto at = static_cast<std::ptrdiff_t>(r.Uniform(0.25f, 0.75f) * static_cast<float>(path.size()));
            add(Path(path.begin(), path.begin() + at));
            path.erase(path.begin(), path.begin() + at + 1);
        }
        if (path.size() >= 2) add(std::move(path));
    }
    // Now and then a short stray stroke beside the drawing.
    if (r.Uniform(0, 1) < 0.12f) {
        const float x = r.Uniform(-1.1f, 1.1f), y = r.Uniform(-1.1f, 1.1f), a = r.Uniform(0, 2 * kPi);
        const float length = r.Uniform(0.08f, 0.3f);
        add({{x, y}, {x + length * std::cos(a), y + length * std::sin(a)}});
    }
    return lines;
}

}  // namespace scrivora::mlmodels

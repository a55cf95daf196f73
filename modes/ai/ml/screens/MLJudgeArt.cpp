// ML: machine learning. Paints the judge robot's faces, bubble and stars in code from layered
// shapes with 4x4 supersampling.
#include "modes/ai/ml/screens/MLJudgeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/dialogs/UiStyle.h"
#include "platform/render/Texture.h"

namespace scrivora::mljudgeart {
namespace {

using platform::Color;
using Inside = std::function<bool(float x, float y)>;  // pixel space, y down

// One shape of a picture, painted over the ones before it.
struct Layer {
    // Asked with sample positions such as x 0.125 or 0.375, not with whole pixel numbers.
    Inside inside;
    Color colour;
};

// Layers painted with 4x4 supersampling: each pixel is the mix of its samples' topmost
// layers, clear where none covers it.
std::shared_ptr<const platform::Sprite> Paint(const std::string& key, int w, int h, const std::vector<Layer>& layers) {
    // The same pictures for every client; clients on several threads paint at once.
    static std::mutex mutex;
    // The key alone finds a picture. A later call with the same key gets the first picture back
    // whatever its size and layers, so two different pictures need two keys. Entries stay until
    // the process ends.
    static std::map<std::string, std::shared_ptr<const platform::Sprite>> painted;
    // Held through the painting as well, so a second thread that wants the same picture waits and
    // then finds it, and does not paint it again.
    std::lock_guard lock(mutex);
    if (const auto found = painted.find(key); found != painted.end()) return found->second;
    platform::RgbaImage image(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // The samples sit at the centres of a 4 by 4 grid in the pixel: 0.125, 0.375,
                    // 0.625 and 0.875 along each axis.
                    const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    // Layers are searched from the last one painted, and the first hit ends the
                    // search. A translucent layer therefore does not mix with the ones under it.
                    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
                        if (!layer->inside(px, py)) continue;
                        r += layer->colour.r * layer->colour.a;
                        g += layer->colour.g * layer->colour.a;
                        b += layer->colour.b * layer->colour.a;
                        a += layer->colour.a;
                        break;
                    }
                }
            std::uint8_t* p = image.Pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            const auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            };
            // The sums are weighted by alpha, so dividing by a gives the colour of the covered
            // samples alone. With 8 of 16 samples opaque red, r and a are both 8: red stays 255
            // and only the alpha drops, to 128. Without the division, edges would darken. The test
            // on a avoids dividing by zero where nothing covers the pixel.
            p[0] = byte(a > 0 ? r / a : 0);
            p[1] = byte(a > 0 ? g / a : 0);
            p[2] = byte(a > 0 ? b / a : 0);
            p[3] = byte(a / 16);
        }
    auto sprite = platform::MakeSprite(key, std::make_shared<platform::Texture>(std::move(image)));
    painted.emplace(key, sprite);
    return sprite;
}

Inside RoundedBox(float left, float top, float w, float h, float radius) {
    return [=](float x, float y) {
        if (x < left || y < top || x > left + w || y > top + h) return false;
        // The point is pulled to the nearest spot of the box shrunk by radius, and must lie within
        // radius of it. For the head (left 24, top 38, radius 28), the point (24, 100) is exactly
        // 28 from (52, 100) and counts as inside, while the corner (24, 38) is about 40 from (52,
        // 66) and does not. The box must be at least twice the radius wide and high, or the bounds
        // given to clamp cross.
        const float cx = std::clamp(x, left + radius, left + w - radius);
        const float cy = std::clamp(y, top + radius, top + h - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Inside Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
}

// A band `thickness` wide along the circle's arc between the angles (radians, 0 = right,
// counter-clockwise on screen).
Inside Arc(float cx, float cy, float radius, float thickness, float from, float to) {
    return [=](float x, float y) {
        // y grows downwards in the picture, so dy is turned round to make angles run
        // counter-clockwise as seen.
        const float dx = x - cx, dy = cy - y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (std::fabs(d - radius) > thickness / 2) return false;
        // atan2 answers between -pi and pi, so from and to must lie in that range with from below
        // to. An arc across the far left, where the angle jumps, cannot be described.
        const float angle = std::atan2(dy, dx);
        return angle >= from && angle <= to;
    };
}

// A thick segment with round ends.
Inside Segment(float x0, float y0, float x1, float y1, float thickness) {
    return [=](float x, float y) {
        const float vx = x1 - x0, vy = y1 - y0;
        // t is the nearest place along the segment, held between 0 and 1 so that the ends come out
        // round. The two end points must differ, or this divides by zero.
        const float t = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
        const float dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
        return dx * dx + dy * dy <= thickness * thickness / 4;
    };
}

// t 0 gives a and t 1 gives b; alpha is mixed too.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr float kPi = 3.14159265f;
// Picture size in pixels. The coordinates in Robot and AddFace are fixed to it, so another size
// would crop the robot or leave a margin, not scale it.
constexpr int kRobotW = 220, kRobotH = 300;

// The face's eyes and mouth on the screen of the head (centre x 110, eyes at y 96,
// mouth at y 134), drawn in `glow`.
void AddFace(std::vector<Layer>& layers, std::string_view animation, Color glow) {
    const float eyeY = 96, mouthY = 134;
    for (const float eyeX : {78.f, 142.f}) {
        if (animation == "happy") {
            layers.push_back({Arc(eyeX, eyeY + 6, 14, 6, 0.15f, kPi - 0.15f), glow});
        } else if (animation == "sad") {
            // Drooping outer corners.
            const float outer = eyeX < 110 ? -16 : 16;
            // The inner end is the higher one. For the left eye at x 78, outer is -16 and the line
            // runs from (94, 92) down to (62, 102); the right eye mirrors it.
            layers.push_back({Segment(eyeX - outer, eyeY - 4, eyeX + outer, eyeY + 6, 6), glow});
            layers.push_back({Ellipse(eyeX, eyeY + 10, 6, 6), glow});
        } else if (animation == "intro") {
            layers.push_back({Segment(eyeX - 13, eyeY, eyeX + 13, eyeY, 5), glow});
        } else if (animation == "action") {
            layers.push_back({Ellipse(eyeX, eyeY, 15, 15), glow});
        } else {
            layers.push_back({Ellipse(eyeX, eyeY, 11, 13), glow});
        }
    }
    if (animation == "happy") {
        // Negative angles are the lower half of the circle. Its centre is at y 112, so the smile
        // is lowest at y 142 and its ends rise to about y 126.
        layers.push_back({Arc(110, mouthY - 22, 30, 6, -kPi + 0.5f, -0.5f), glow});
    } else if (animation == "sad") {
        // The upper half of a circle centred at y 156, so the mouth peaks at y 130 and its ends
        // hang down.
        layers.push_back({Arc(110, mouthY + 22, 26, 6, 0.6f, kPi - 0.6f), glow});
    } else if (animation == "action") {
        layers.push_back({Ellipse(110, mouthY, 12, 10), glow});
    } else {
        layers.push_back({Segment(88, mouthY, 132, mouthY, 6), glow});
    }
}

}  // namespace

Color SkinColour(std::string_view skin) {
    const uistyle::Palette& p = uistyle::kPalette;
    if (skin == "difficult") return p.alert;
    if (skin == "normal") return p.button;
    return Mix(p.button, p.panel, 0.55f);
}

std::shared_ptr<const platform::Sprite> Robot(std::string_view skin, std::string_view animation) {
    const uistyle::Palette& p = uistyle::kPalette;
    const Color body = SkinColour(skin), shade = Darker(body, 0.78f);
    // The face glows in the panel's colour, warmer when pleased and cooler when sad.
    const Color glow = animation == "happy" ? Mix(p.panel, Color{0.55f, 0.95f, 0.55f, 1}, 0.6f)
                       : animation == "sad" ? Mix(p.panel, Color{0.55f, 0.70f, 1.0f, 1}, 0.6f)
                                            : p.panel;
    std::vector<Layer> layers;
    // Antenna with its bulb (lit while it acts), ears, head, face screen.
    layers.push_back({Segment(110, 14, 110, 40, 6), shade});
    layers.push_back({Ellipse(110, 14, 10, 10), animation == "action" || animation == "happy" ? p.alert : shade});
    layers.push_back({RoundedBox(8, 78, 22, 40, 8), shade});
    layers.push_back({RoundedBox(190, 78, 22, 40, 8), shade});
    layers.push_back({RoundedBox(24, 38, 172, 136, 28), body});
    layers.push_back({RoundedBox(40, 56, 140, 100, 20), p.ink});
    AddFace(layers, animation, glow);
    // Neck, body with its panel of lights, arms.
    layers.push_back({RoundedBox(92, 172, 36, 16, 4), shade});
    layers.push_back({RoundedBox(44, 186, 132, 104, 22), body});
    layers.push_back({RoundedBox(70, 206, 80, 44, 10), Darker(body, 0.88f)});
    // The lights sit at x 88, 110 and 132. On the difficult skin the middle one keeps the plain
    // panel colour even when the mood tints the glow.
    for (int i = 0; i < 3; ++i)
        layers.push_back({Ellipse(88 + 22.f * i, 228, 6, 6), i == 1 && skin == "difficult" ? p.panel : glow});
    const bool cheering = animation == "happy";
    // The arms start at the shoulders at y 206. Cheering lifts the hands to y 170, and otherwise
    // they hang at y 262.
    layers.push_back({Segment(44, 206, cheering ? 14 : 22, cheering ? 170 : 262, 16), shade});
    layers.push_back({Segment(176, 206, cheering ? 206 : 198, cheering ? 170 : 262, 16), shade});
    // Skin and animation decide each layer, so the two names are enough for the key. An unknown
    // name gets an entry of its own even though it looks like a known one.
    return Paint("ml-robot-" + std::string(skin) + "-" + std::string(animation), kRobotW, kRobotH, layers);
}

std::shared_ptr<const platform::Sprite> Bubble() {
    const Color white = Color::White();
    // The box starts at x 16 and the tail reaches x 24, so the two overlap and no gap shows. The
    // tail is 34 high at x 24 and narrows to a tip near y 84.6 at x 0.
    return Paint("ml-bubble", 240, 120,
                 {{RoundedBox(16, 0, 224, 120, 22), white},
                  {[](float x, float y) {
                       // The tail: a triangle pointing left from the box's lower left.
                       return x >= 0 && x <= 24 && y >= 70 && y <= 104 && (y - 70) >= (24 - x) * 0.6f &&
                              (104 - y) >= (24 - x) * 0.8f;
                   },
                   white}});
}

std::shared_ptr<const platform::Sprite> Star() {
    return Paint("ml-star", 64, 64,
                 {{[](float x, float y) {
                       // Inside the five-pointed star: the polygon of its ten corners.
                       const float cx = 32, cy = 34;
                       float corners[20];
                       for (int i = 0; i < 10; ++i) {
                           const float radius = i % 2 == 0 ? 30.f : 12.f;
                           // Corners are 36 degrees apart, starting straight up. Even ones are
                           // points and odd ones are notches, so corner 0 lies at (32, 4).
                           const float angle = -kPi / 2 + i * kPi / 5;
                           corners[2 * i] = cx + radius * std::cos(angle);
                           corners[2 * i + 1] = cy + radius * std::sin(angle);
                       }
                       bool in = false;
                       for (int i = 0, j = 9; i < 10; j = i++) {
                           const float xi = corners[2 * i], yi = corners[2 * i + 1];
                           const float xj = corners[2 * j], yj = corners[2 * j + 1];
                           // Each edge crossed on the way to the right flips the answer, and an
                           // odd number of crossings means inside. A level edge fails the first
                           // test, so yj - yi is not zero in the division.
                           if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
                       }
                       return in;
                   },
                   Color::White()}});
}

std::shared_ptr<const platform::Sprite> Loss() {
    // The round ends reach 6 past the end points, so the cross spans 6 to 58 of the 64 pixels.
    return Paint("ml-loss", 64, 64,
                 {{Segment(12, 12, 52, 52, 12), Color::White()}, {Segment(52, 12, 12, 52, 12), Color::White()}});
}

}  // namespace scrivora::mljudgeart

// Paints the stage's white shapes in code with 4x4 supersampling, cached by a key of their
// parameters.
#include "modes/sync/stage/StageArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "app/dialogs/BoxWidgets.h"
#include "platform/render/Texture.h"
#include "ui/anim/HelperAnims.h"

namespace scrivora::stageart {

namespace {

using Coverage = std::function<bool(float x, float y)>;  // pixel-space, y down

// White with alpha from 4x4 supersampled coverage, times `shade` (0..1 alpha ramp).
std::shared_ptr<const platform::Sprite> Paint(const std::string& key, int w, int h, const Coverage& inside,
                                              const std::function<platform::Color(float, float)>& colour = {}) {
    // The same pictures for every client; clients on several threads paint at once.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const platform::Sprite>> cache;
    std::lock_guard lock(mutex);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    platform::RgbaImage image(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
            const platform::Color c = colour ? colour(x + 0.5f, y + 0.5f) : platform::Color::White();
            std::uint8_t* p = image.Pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255 * hits / 16.0f));
        }
    }
    auto sprite = platform::MakeSprite(key, std::make_shared<platform::Texture>(std::move(image)));
    cache.emplace(key, sprite);
    return sprite;
}

bool InRoundedBox(float x, float y, float left, float top, float w, float h, float r) {
    if (x < left || y < top || x > left + w || y > top + h) return false;
    const float cx = std::clamp(x, left + r, left + w - r), cy = std::clamp(y, top + r, top + h - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

std::string Key(const char* kind, int a, int b, int c = 0, int d = 0) {
    return std::string(kind) + "-" + std::to_string(a) + "x" + std::to_string(b) + "-" + std::to_string(c) + "-" +
           std::to_string(d);
}

std::string ColourKey(platform::Color c) {
    return "-" + std::to_string(std::lround(c.r * 255)) + "." + std::to_string(std::lround(c.g * 255)) + "." +
           std::to_string(std::lround(c.b * 255)) + "." + std::to_string(std::lround(c.a * 255));
}

// A coloured fill a little darker towards the bottom; white stays white.
platform::Color Shaded(platform::Color fill, float depth) {
    if (fill.r == 1 && fill.g == 1 && fill.b == 1) return fill;
    const float k = 1.0f - 0.25f * depth;
    return {fill.r * k, fill.g * k, fill.b * k, fill.a};
}

}  // namespace

std::shared_ptr<const platform::Sprite> RoundedBox(int width, int height, int radius, platform::Color fill) {
    return Paint(
        Key("box", width, height, radius) + ColourKey(fill), width, height,
        [=](float x, float y) { return InRoundedBox(x, y, 0, 0, float(width), float(height), float(radius)); },
        [=](float, float y) { return Shaded(fill, y / float(height)); });
}

std::shared_ptr<const platform::Sprite> SideDesk(int width, int height, platform::Color fill) {
    return Paint(
        Key("sidedesk", width, height) + ColourKey(fill), width, height,
        [=](float x, float y) {
            // The right edge is 70% as tall as the left one, centred.
            const float t = x / float(width), half = height * (0.5f - 0.15f * t);
            return std::fabs(y - height / 2.0f) <= half;
        },
        [=](float, float y) { return Shaded(fill, y / float(height)); });
}

std::shared_ptr<const platform::Sprite> LightCone(int width, int height) {
    return Paint(
        Key("cone", width, height), width, height,
        [=](float x, float y) {
            const float half = (0.12f + 0.88f * y / float(height)) * width / 2.0f;
            return std::fabs(x - width / 2.0f) <= half;
        },
        [=](float, float y) {
            return platform::Color{1, 1, 1, 0.55f * (1.0f - 0.7f * y / float(height))};
        });
}

std::shared_ptr<const platform::Sprite> Figure(int width, int height) {
    return Paint(Key("figure", width, height), width, height, [=](float x, float y) {
        const float cx = width / 2.0f, r = width * 0.26f, cy = r + 2;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) return true;
        return InRoundedBox(x, y, width * 0.08f, cy + r + 3, width * 0.84f, height - cy - r - 3, width * 0.3f);
    });
}

std::shared_ptr<const platform::Sprite> Disc(int diameter) {
    return Paint(Key("disc", diameter, diameter), diameter, diameter, [=](float x, float y) {
        const float r = diameter / 2.0f;
        return (x - r) * (x - r) + (y - r) * (y - r) <= r * r;
    });
}

std::shared_ptr<const platform::Sprite> Bubble(int width, int height) {
    return Paint(Key("bubble", width, height), width, height, [=](float x, float y) {
        const float body = height * 0.8f;
        if (InRoundedBox(x, y, 0, 0, float(width), body, height * 0.18f)) return true;
        // The tail: a triangle under the left quarter.
        const float t = (y - body) / (height - body);
        return t >= 0 && t <= 1 && x >= width * 0.15f && x <= width * (0.15f + 0.15f * (1 - t));
    });
}

std::shared_ptr<const platform::Sprite> CurtainCloth(int width, int height) {
    return Paint(
        Key("curtain", width, height), width, height, [](float, float) { return true; },
        [=](float x, float y) {
            const float fold = 0.5f + 0.5f * std::cos(x / float(width) * 3.14159265f * 12);
            const float fall = 0.85f + 0.15f * y / float(height);
            return platform::Color{(0.42f + 0.3f * fold) * fall, 0.05f + 0.05f * fold, 0.09f + 0.06f * fold, 1};
        });
}

std::shared_ptr<const platform::Sprite> Frame(int width, int height, int radius, int thickness, platform::Color fill) {
    return Paint(
        Key("frame", width, height, radius, thickness) + ColourKey(fill), width, height,
        [=](float x, float y) {
            const float t = float(thickness);
            return InRoundedBox(x, y, 0, 0, float(width), float(height), float(radius)) &&
                   !InRoundedBox(x, y, t, t, width - 2 * t, height - 2 * t, std::max(0.0f, radius - t));
        },
        [=](float, float) { return fill; });
}

platform::Image* Picture(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                         platform::Vector2 size, std::shared_ptr<const platform::Sprite> sprite,
                         platform::Color colour) {
    auto* image = boxwidgets::Panel(parent, name, centre, size, colour);
    image->SetSprite(std::move(sprite));
    image->raycastTarget = false;
    return image;
}

void SetScore(platform::Component& owner, const ScoreLook& look, std::int32_t& lastScore, std::int32_t newScore,
              bool isHighestScore, bool withAnim, float seconds) {
    if (newScore != lastScore) {
        if (withAnim && look.score != nullptr && owner.IsActiveAndEnabled()) {
            owner.StopAllSteps();
            owner.StartStep(HelperAnims::ScoreUp(*look.score, lastScore, newScore, seconds));
        } else if (look.score != nullptr) {
            look.score->SetText(std::to_string(newScore));
        }
        lastScore = newScore;
    }
    const bool leads = isHighestScore && newScore > 0;
    if (look.leadBorder != nullptr) look.leadBorder->Object().SetActive(leads);
    if (look.score != nullptr) look.score->color = leads ? look.leadColour : look.normalColour;
}

platform::Color CharacterColour(const std::string& character) {
    static const platform::Color palette[] = {
        {0.95f, 0.55f, 0.30f, 1}, {0.35f, 0.70f, 0.95f, 1}, {0.55f, 0.85f, 0.40f, 1}, {0.90f, 0.45f, 0.75f, 1},
        {0.98f, 0.82f, 0.30f, 1}, {0.60f, 0.50f, 0.95f, 1}, {0.40f, 0.85f, 0.80f, 1}, {0.85f, 0.35f, 0.35f, 1}};
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : character) hash = (hash ^ c) * 16777619u;
    return palette[hash % (sizeof(palette) / sizeof(palette[0]))];
}

}  // namespace scrivora::stageart

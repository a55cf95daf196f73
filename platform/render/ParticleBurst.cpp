// Steps a confetti burst: thrown mostly upwards, slowed by drag, fading over the second half of
// each life.
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

ParticleBurst::ParticleBurst(const ParticleBurstSettings& settings, std::uint32_t seed) : gravity_(settings.gravity) {
    std::mt19937 random(seed);
    const auto between = [&random](float lo, float hi) {
        return hi > lo ? std::uniform_real_distribution<float>(lo, hi)(random) : lo;
    };
    const int count = std::max(0, settings.count);
    particles_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Mostly upwards: confetti is thrown, then rains down.
        const float direction = between(0.15f, 2.99f);
        const float speed = between(settings.speedMin, settings.speedMax);
        p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
        p.life = between(settings.lifetimeMin, settings.lifetimeMax);
        p.size = between(settings.sizeMin, settings.sizeMax);
        p.angle = between(0, 6.283f);
        p.spin = between(-settings.spinMax, settings.spinMax);
        p.colour = settings.palette.empty() ? Color::White()
                                            : settings.palette[static_cast<std::size_t>(i) % settings.palette.size()];
        particles_.push_back(p);
    }
    alive_ = particles_.size();
}

void ParticleBurst::SetStartColor(Color colour) {
    for (auto& p : particles_) p.colour = colour;
}

void ParticleBurst::Step(float seconds) {
    if (!(seconds > 0) || alive_ == 0) return;
    // Air drag keeps the fall slow enough to read as paper.
    const float drag = std::exp(-1.6f * seconds);
    std::size_t alive = 0;
    for (auto& p : particles_) {
        if (p.age >= p.life) continue;
        p.age += seconds;
        p.velocity.y += gravity_ * seconds;
        p.velocity.x *= drag;
        p.velocity.y *= drag;
        p.position.x += p.velocity.x * seconds;
        p.position.y += p.velocity.y * seconds;
        p.angle += p.spin * seconds;
        if (p.age < p.life) ++alive;
    }
    alive_ = alive;
}

void ParticleBurst::AppendMesh(Mesh& mesh, Vector2 origin, Color tint) const {
    for (const auto& p : particles_) {
        if (p.age >= p.life) continue;
        Color c = p.colour * tint;
        // Full colour for the first half of the life, then a linear fade.
        const float rest = 1 - p.age / p.life;
        c.a *= std::clamp(rest * 2, 0.0f, 1.0f);
        if (c.a <= 0) continue;
        // A paper strip: twice as long as wide, turning about its centre; its width
        // shrinks with |cos| of the spin to fake the flutter.
        const float half = p.size / 2;
        const float cosA = std::cos(p.angle), sinA = std::sin(p.angle);
        const float w = half * (0.35f + 0.65f * std::abs(cosA)), h = half * 0.5f;
        const Vector2 centre{origin.x + p.position.x, origin.y + p.position.y};
        const Vector2 ax{cosA * w, sinA * w}, ay{-sinA * h, cosA * h};
        const auto v0 = mesh.AddVertex({centre.x - ax.x - ay.x, centre.y - ax.y - ay.y}, c);
        const auto v1 = mesh.AddVertex({centre.x + ax.x - ay.x, centre.y + ax.y - ay.y}, c);
        const auto v2 = mesh.AddVertex({centre.x + ax.x + ay.x, centre.y + ax.y + ay.y}, c);
        const auto v3 = mesh.AddVertex({centre.x - ax.x + ay.x, centre.y - ax.y + ay.y}, c);
        mesh.AddTriangle(v0, v1, v2);
        mesh.AddTriangle(v0, v2, v3);
    }
}

void ParticleBurstGraphic::OnUpdate() {
    if (burst.Finished()) return;
    burst.Step(static_cast<float>(GetRuntime().DeltaTime()));
    SetVerticesDirty();
}

}  // namespace scrivora::platform

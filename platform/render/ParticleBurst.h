#pragma once
// A burst of coloured quads: every particle leaves the burst's origin at once with its own
// speed and direction, falls under gravity, spins, and fades out over its life. The
// simulation is plain data (Step), so it runs and is measured without a renderer;
// ParticleBurstGraphic shows one on a canvas (the UI mesh builder draws its quads) and
// steps it with the scaled frame time. Main thread only.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

struct ParticleBurstSettings {
    int count = 48;
    float speedMin = 180, speedMax = 520;  // units per second
    float gravity = -700;                  // units per second squared (y up)
    float lifetimeMin = 2.2f, lifetimeMax = 3.6f;
    float sizeMin = 6, sizeMax = 13;
    float spinMax = 9;  // radians per second either way
    // Particles take these colours in turn (white when empty).
    std::vector<Color> palette;
};

class ParticleBurst {
public:
    ParticleBurst() = default;
    ParticleBurst(const ParticleBurstSettings& settings, std::uint32_t seed);

    // Every particle takes this one colour from now on (its fade stays).
    void SetStartColor(Color colour);
    // Advances the burst; a negative or zero step changes nothing.
    void Step(float seconds);
    bool Finished() const { return alive_ == 0; }
    std::size_t Alive() const { return alive_; }
    std::size_t Count() const { return particles_.size(); }
    // The living particles as quads around `origin`, colours multiplied by `tint`.
    void AppendMesh(Mesh& mesh, Vector2 origin, Color tint = Color::White()) const;

    struct Particle {
        Vector2 position, velocity;
        float age = 0, life = 1, size = 8, angle = 0, spin = 0;
        Color colour;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    std::vector<Particle> particles_;
    float gravity_ = 0;
    std::size_t alive_ = 0;
};

class ParticleBurstGraphic final : public Graphic {
public:
    ParticleBurst burst;

    bool HitTest(Vector2, const Rect&) const override { return false; }

protected:
    void OnCreated() override { raycastTarget = false; }
    void OnUpdate() override;
};

}  // namespace scrivora::platform

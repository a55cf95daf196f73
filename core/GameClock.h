#pragma once
// The clocks of one client's frame loop, in seconds since start. One shared interface
// instead of the `now`/`unscaledTime`/`gameTime` hooks bags used to repeat: the client
// context holds the runtime's clock and tests hand the shared stepped clock.
namespace scrivora {

class GameClock {
public:
    virtual ~GameClock() = default;
    // Frame time that follows the time scale (stops while the game is paused).
    virtual double GameTime() const = 0;
    // Frame time that ignores the time scale.
    virtual double UnscaledTime() const = 0;
};

// Headless clients and tools with no frame loop: time stands still at zero.
class NullGameClock final : public GameClock {
public:
    double GameTime() const override { return 0.0; }
    double UnscaledTime() const override { return 0.0; }
};

// The unscaled time of `clock`; none (a bag given no clock): zero.
inline double UnscaledTimeOf(const GameClock* clock) { return clock != nullptr ? clock->UnscaledTime() : 0.0; }
// The game time of `clock`; none: zero.
inline double GameTimeOf(const GameClock* clock) { return clock != nullptr ? clock->GameTime() : 0.0; }

}  // namespace scrivora

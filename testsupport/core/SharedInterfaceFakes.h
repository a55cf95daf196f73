#pragma once
// Test fakes of the client's shared interfaces (texts, design events, clock), one for
// each concern, for every rig that used to fill its own hooks.
#include <map>
#include <string>
#include <vector>

#include "core/DesignEvents.h"
#include "core/GameClock.h"
#include "core/TextLookup.h"
#include "platform/runtime/Clock.h"

namespace scrivora::testsupport {

// A key's text is its entry in `texts`, else the key after `prefix` (none: the key
// itself), so a test sees which key a screen asked for.
class FakeTextLookup final : public TextLookup {
public:
    std::string UiText(const std::string& key) const override {
        const auto found = texts.find(key);
        return found != texts.end() ? found->second : prefix + key;
    }
    std::string prefix;
    std::map<std::string, std::string> texts;
};

// Keeps every design event in order, in its own list or in one the rig already reads.
class RecordingDesignEvents final : public DesignEvents {
private:
    std::vector<std::string> own_;

public:
    RecordingDesignEvents() : events(own_) {}
    explicit RecordingDesignEvents(std::vector<std::string>& into) : events(into) {}
    void Design(const std::string& event) override { events.push_back(event); }
    std::vector<std::string>& events;
};

// A clock the test steps by hand (both times move together unless set apart), or one
// whose times are a variable the test already steps.
class SteppedGameClock final : public GameClock {
public:
    SteppedGameClock() = default;
    explicit SteppedGameClock(const double& seconds) : game_(&seconds), unscaled_(&seconds) {}
    SteppedGameClock(const SteppedGameClock&) = delete;
    SteppedGameClock& operator=(const SteppedGameClock&) = delete;
    double GameTime() const override { return *game_; }
    double UnscaledTime() const override { return *unscaled_; }
    void Step(double seconds) {
        gameTime += seconds;
        unscaledTime += seconds;
    }
    double gameTime = 0.0;
    double unscaledTime = 0.0;

private:
    const double* game_ = &gameTime;
    const double* unscaled_ = &unscaledTime;
};

// Both times are a runtime clock's reading (a rig's hand-stepped ManualClock).
class ClockReadingGameClock final : public GameClock {
public:
    explicit ClockReadingGameClock(const platform::Clock& clock) : clock_(clock) {}
    double GameTime() const override { return clock_.NowSeconds(); }
    double UnscaledTime() const override { return clock_.NowSeconds(); }

private:
    const platform::Clock& clock_;
};

}  // namespace scrivora::testsupport

#pragma once
// A stepped runtime whose wall clock (the synced timers' epoch) runs with the frames, a
// fixed number culture, and a recorder of the UI kit's sounds.
#include <string>
#include <vector>

#include "net/party/SyncedTimerState.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/tests/AudioFixtures.h"
#include "platform/text/CaseMapping.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/anim/UiSounds.h"

namespace scrivora::testsupport {

struct RecordedSound {
    UiClip clip;
    float volume = 0;
    float pitch = 0;
    std::string named;  // "click" or "back" for the named sounds
};

class RecordingUiSounds final : public UiSounds {
public:
    std::vector<RecordedSound> played;
    void PlayOneShot(const UiClip& clip, float volume, float pitch) override {
        played.push_back({clip, volume, pitch, {}});
    }
    void ButtonClick() override { played.push_back({nullptr, 0, 0, "click"}); }
    void ButtonBack() override { played.push_back({nullptr, 0, 0, "back"}); }
};

// A short silent clip for sound effects to play.
inline UiClip MakeUiClip(std::string name) {
    return platform::AudioClip::FromBytes(std::move(name), platform::testing::MakeWav(1, 1000, 8, 10));
}

struct AnimTestBed : SteppedRuntime {
    // Wall time starts at this many seconds after the synced timers' epoch.
    static constexpr double kWallStart = 100000.0;
    std::string oldLocale = platform::CurrentLocale();

    AnimTestBed() {
        platform::SetCurrentLocale("en_US");
        SyncedTimerState::SetUtcNowSource(
            [this] { return double(SyncedTimerState::CustomEpochUnixSeconds) + kWallStart + clock->NowSeconds(); });
    }
    ~AnimTestBed() {
        SyncedTimerState::SetUtcNowSource({});
        platform::SetCurrentLocale(oldLocale);
    }
    AnimTestBed(const AnimTestBed&) = delete;
    AnimTestBed& operator=(const AnimTestBed&) = delete;

    // Frames of `step` seconds until `seconds` have passed.
    void Pass(double seconds, double step = 0.1) {
        const int count = static_cast<int>(seconds / step + 0.5);
        Frames(count, step);
    }
};

}  // namespace scrivora::testsupport

#pragma once
// Music of the timed match phases. Modern: every layer plays in step from the phase's
// elapsed time (modulo the first layer's length), only layer 0 heard until a curtain
// opens layer 1. Classic: intro, middle pieces and ending chosen to fill the time left,
// played a little faster (pitch total / remaining) so the ending ends with the phase.
#include <functional>

#include "app/audio/BGMConfig.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class SyncBGMConfig final : public BGMConfig {
public:
    // `random01` draws a uniform number from 0 to 1 (for the middle pieces); by default
    // from the strong random source.
    explicit SyncBGMConfig(AudioContext& context, std::function<float()> random01 = {});

    AudioClipList LegacyClips;  // [0] intro, [1] and [2] middle pieces, [3] ending; Clips: the layers

    struct ClassicPlan {
        AudioClipList clips;
        float pitch = 1;
    };
    // The classic clip list for `remainingSeconds` of phase time, and its pitch.
    ClassicPlan BuildClassicList(float remainingSeconds) const;

    int RequiredAudioSources() const override { return int(Clips.size()); }
    platform::TimedStep Play(float totalSeconds, float skip, MusicSources sources, float baseVolume) override;
    void Transition(BGMTransition transition, bool instant) override;

private:
    platform::TimedStep PlayModern(float skip);
    platform::TimedStep PlayClassic(float totalSeconds, float skip);

    Callback<float()> random01_;
    MusicSources _sources;
    float _baseVolume = 0.6f;
};

}  // namespace scrivora

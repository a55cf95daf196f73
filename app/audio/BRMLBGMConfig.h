#pragma once
// BR ML: battle royale, machine learning.
// Battle royale music: a normal intro and loop, switched to an epic intro and loop or
// faded to silence when the battle royale asks for it.
#include "app/audio/BGMConfig.h"

namespace scrivora {

class BRMLBGMConfig final : public BGMConfig {
public:
    using BGMConfig::BGMConfig;
    // Clips: [0] normal intro, [1] normal loop, [2] epic intro, [3] epic loop.

    int RequiredAudioSources() const override { return 1; }
    platform::TimedStep Play(float totalSeconds, float skip, MusicSources sources, float baseVolume) override;
    void Transition(BGMTransition transition, bool instant) override;

private:
    platform::TimedStep IntroThenLoop(std::size_t intro, std::size_t loop);
    void StartMusic(std::size_t intro, std::size_t loop);

    float baseV = 0.6f;
};

}  // namespace scrivora

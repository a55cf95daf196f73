#pragma once
// Menu music: the intro once per run, then the loop; or the classic loop with the
// classic setting. It goes on through the menu, lobby and sketchbook scenes; transitions
// are ignored.
#include "app/audio/BGMConfig.h"

namespace scrivora {

class MainMenuBGMConfig final : public BGMConfig {
public:
    using BGMConfig::BGMConfig;

    AudioClipList LegacyClips;  // [0] the classic loop; Clips: [0] intro, [1] loop

    int RequiredAudioSources() const override { return 1; }
    platform::TimedStep Play(float totalSeconds, float skip, MusicSources sources, float baseVolume) override;
    void Transition(BGMTransition, bool) override {}
    bool ContinuePlayingThisScene(const platform::Scene& scene) const override;

private:
    platform::TimedStep PlayClassic(MusicSources sources, float baseVolume);
    platform::TimedStep PlayModern(MusicSources sources, float baseVolume);
};

}  // namespace scrivora

#pragma once
// Holds the client's audio mixer: routes each wrapper to the music or the sound group
// and turns the two volume settings into the mixer's volume parameters. Publishes itself
// to the AudioContext when created; on start it applies the persisted volumes. The
// settings menus' volume sliders call SettingsChanged as the player moves them.
#include <memory>

#include "app/audio/AudioContext.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class ZoAudioSource;

class ZoAudioSourceManager final : public platform::Component {
public:
    // `master` exposes "musicVolume" and "soundVolume" and has the groups "Music" and
    // "Sound" (AudioMixer::CreateDefault).
    ZoAudioSourceManager(AudioContext& context, std::shared_ptr<platform::AudioMixer> master);

    platform::AudioMixerGroup* MusicGroup = nullptr;
    platform::AudioMixerGroup* SoundGroup = nullptr;
    const std::shared_ptr<platform::AudioMixer>& Master() const { return master_; }

    platform::AudioMixerGroup* GetMixerGroup(const ZoAudioSource& source) const;
    void SettingsChanged(float musicVolume, float soundVolume);
    // 20 x ln(v) in decibels, with the natural logarithm; the lowest float for 0 (and
    // anything not above it).
    static float MixerValue(float volume);

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    AudioContext& context_;
    std::shared_ptr<platform::AudioMixer> master_;
};

}  // namespace scrivora

// Routes each wrapper to the music or sound group and maps the volume settings to the mixer's
// decibel parameters.
#include "app/audio/ZoAudioSourceManager.h"

#include <cmath>
#include <limits>

#include "app/audio/ZoAudioSource.h"

namespace scrivora {

ZoAudioSourceManager::ZoAudioSourceManager(AudioContext& context, std::shared_ptr<platform::AudioMixer> master)
    : context_(context), master_(std::move(master)) {
    if (master_) {
        MusicGroup = master_->FindGroup("Music");
        SoundGroup = master_->FindGroup("Sound");
    }
}

// Every type other than Sound goes to the music group. The result is null while there is no mixer.
platform::AudioMixerGroup* ZoAudioSourceManager::GetMixerGroup(const ZoAudioSource& source) const {
    return source.AudioSourceType == AudioType::Sound ? SoundGroup : MusicGroup;
}

float ZoAudioSourceManager::MixerValue(float volume) {
    // Written as a negated comparison so that NaN also ends up here instead of reaching the
    // logarithm.
    if (!(volume > 0)) return std::numeric_limits<float>::lowest();
    // Full volume gives 0 dB and a volume of 0.5 about -13.9 dB.
    return 20.0f * std::log(volume);
}

void ZoAudioSourceManager::SettingsChanged(float musicVolume, float soundVolume) {
    if (!master_) return;
    master_->SetFloat("musicVolume", MixerValue(musicVolume));
    master_->SetFloat("soundVolume", MixerValue(soundVolume));
}

// Published at creation, ahead of this component's own start, because wrappers look the manager up
// to find their mixer group.
void ZoAudioSourceManager::OnCreated() { context_.PublishManager(this); }

void ZoAudioSourceManager::OnStarted() {
    SettingsChanged(context_.Settings().MusicVolume.Value(), context_.Settings().SoundVolume.Value());
}

}  // namespace scrivora

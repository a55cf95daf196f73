// Plays the UI kit's sounds through the client's audio context.
#include "ui/anim/UiSounds.h"

#include "app/audio/MenuSounds.h"
#include "app/audio/SoundProvider.h"

namespace scrivora {

void AudioContextUiSounds::PlayOneShot(const UiClip& clip, float volume, float pitch) {
    if (auto* sounds = context_.Sounds(); sounds != nullptr && clip) sounds->PlayOneShot(clip, volume, pitch, false);
}

void AudioContextUiSounds::ButtonClick() {
    if (auto* menu = context_.Menu()) menu->ButtonClickSound();
}

void AudioContextUiSounds::ButtonBack() {
    if (auto* menu = context_.Menu()) menu->ButtonBackSound();
}

}  // namespace scrivora

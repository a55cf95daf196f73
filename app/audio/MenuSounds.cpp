// The interface sounds, each with its clip and volume; a sound asked for before the provider exists
// is dropped.
#include "app/audio/MenuSounds.h"

#include "app/audio/SoundProvider.h"

namespace scrivora {

// Sounds asked for before the client's provider and menu sounds exist are not provided
// for: they are dropped.
void MenuSounds::OnStarted() { context_.PublishMenu(this); }

void MenuSounds::Set(const AudioClipSetPtr& clips, float volume) const {
    if (auto* sounds = context_.Sounds()) sounds->PlayOneVariationShot(clips, volume, 1.0f, false);
}

void MenuSounds::Single(const std::shared_ptr<const platform::AudioClip>& clip, float volume) const {
    if (auto* sounds = context_.Sounds()) sounds->PlayOneShot(clip, volume, 1.0f, false);
}

void MenuSoundsProxy::ButtonClickSound() const {
    if (auto* m = context_.Menu()) m->ButtonClickSound();
}
void MenuSoundsProxy::ButtonBackSound() const {
    if (auto* m = context_.Menu()) m->ButtonBackSound();
}
void MenuSoundsProxy::TabSound() const {
    if (auto* m = context_.Menu()) m->TabSound();
}
void MenuSoundsProxy::SliderLinearSound() const {
    if (auto* m = context_.Menu()) m->SliderLinearSound();
}

void MouseoverGeneralSFX::OnPointerEnter(platform::PointerEventData&) {
    if (auto* m = context_.Menu()) m->ButtonMouseoverTinSound();
}

}  // namespace scrivora

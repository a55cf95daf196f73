#pragma once
// The sounds the UI kit plays, as one small interface: a one-shot clip through the
// client's sound pool and the two named interface sounds. AudioContextUiSounds sends them
// to one client's published SoundProvider and MenuSounds; tests record the calls.
#include <memory>

#include "app/audio/AudioContext.h"
#include "platform/audio/AudioClip.h"

namespace scrivora {

using UiClip = std::shared_ptr<const platform::AudioClip>;

class UiSounds {
public:
    virtual ~UiSounds() = default;
    // Not reserved: a later sound may cut it off.
    virtual void PlayOneShot(const UiClip& clip, float volume, float pitch) = 0;
    virtual void ButtonClick() = 0;
    virtual void ButtonBack() = 0;
};

// Plays through what the client's audio published; nothing while it has none.
class AudioContextUiSounds final : public UiSounds {
public:
    explicit AudioContextUiSounds(AudioContext& context) : context_(context) {}
    void PlayOneShot(const UiClip& clip, float volume, float pitch) override;
    void ButtonClick() override;
    void ButtonBack() override;

private:
    AudioContext& context_;
};

}  // namespace scrivora

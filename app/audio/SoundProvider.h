#pragma once
// Short interface and game sounds over a small pool of sound wrappers used in turn. A
// request is dropped while the app shuts down, or when the same single clip (by name)
// or the same clip set (by identity) was accepted less than 50 ms before. Reserved
// sounds get a wrapper of their own that lives until a second after the clip ends, so
// later sounds never cut them off; a change of the active scene silences the pool.
// Publishes itself to the AudioContext when it starts. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/audio/AudioClipSet.h"
#include "app/audio/AudioContext.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SceneManager.h"

namespace scrivora {

class ZoAudioSource;

class SoundProvider final : public platform::Component {
public:
    static constexpr std::int64_t kDebounceTicks = 500'000;  // 50 ms in 100-ns ticks

    explicit SoundProvider(AudioContext& context) : context_(context) {}

    int AudioSources = 5;  // pool size, read when the provider starts

    void PlayOneShot(const std::shared_ptr<const platform::AudioClip>& clip, float volume, float pitch, bool reserved);
    void PlayOneVariationShot(const AudioClipSetPtr& clips, float volume, float pitch, bool reserved);
    // True when a sound with this key must be dropped; records the key otherwise.
    bool CheckBounce(std::uint32_t key);
    // Cuts off every pooled wrapper (the active scene changed).
    void StopAllSources();

    static std::uint32_t KeyOf(const platform::AudioClip& clip);
    static std::uint32_t KeyOf(const AudioClipSet& clips);

    const std::vector<platform::Handle<ZoAudioSource>>& Pool() const { return audioSources_; }
    int NextIndex() const { return num_; }

protected:
    void OnStarted() override;

private:
    // Both kinds of request: exactly one of clip and clips is set.
    void Request(const std::shared_ptr<const platform::AudioClip>& clip, const AudioClipSetPtr& clips, float volume,
                 float pitch, bool reserved);
    platform::TimedStep ReservedStep(std::shared_ptr<const platform::AudioClip> clip, AudioClipSetPtr clips,
                                     float volume, float pitch);

    AudioContext& context_;
    std::vector<platform::Handle<ZoAudioSource>> audioSources_;
    int num_ = 0;
    platform::Event<platform::Scene*, platform::Scene*>::Scoped sceneChanged_;
};

}  // namespace scrivora

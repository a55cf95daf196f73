#pragma once
// One kind of music (menu, match phases, battle royale): its clips and how it plays them
// on the wrappers the BGMProvider hands it. Play returns the routine that starts the
// music; the provider runs it as a timed step on itself, so its next Play or Stop ends
// it. Steps a configuration starts on itself (battle royale phases, curtain fades) end
// with its Unregister or its own restart.
#include <memory>
#include <vector>

#include "app/audio/AudioContext.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Handle.h"

namespace scrivora::platform {
class Scene;
}

namespace scrivora {

class ZoAudioSource;

enum class BGMTransition { CurtainOpen = 0, CurtainClose = 1, Silence = 2, Epic = 3 };

using AudioClipList = std::vector<std::shared_ptr<const platform::AudioClip>>;
using MusicSources = std::vector<platform::Handle<ZoAudioSource>>;

class BGMConfig : public platform::Component {
public:
    explicit BGMConfig(AudioContext& context) : context_(context) {}

    AudioClipList Clips;
    MusicSources mySources;

    virtual int RequiredAudioSources() const = 0;
    virtual platform::TimedStep Play(float totalSeconds, float skip, MusicSources sources, float baseVolume) = 0;
    // Stops this configuration's own steps, then every wrapper it uses, clearing its clip.
    virtual void Unregister();
    virtual void Transition(BGMTransition transition, bool instant) = 0;
    virtual bool ContinuePlayingThisScene(const platform::Scene& scene) const;

protected:
    // The wrapper at `index` of what was handed over, or none.
    static ZoAudioSource* At(const MusicSources& sources, std::size_t index);
    bool Classic() const { return context_.Settings().PEnableClassicBGM.Value(); }

    AudioContext& context_;
};

}  // namespace scrivora

// What every music configuration shares: unregistering from the provider and picking a wrapper from
// the pool safely.
#include "app/audio/BGMConfig.h"

#include "app/audio/ZoAudioSource.h"

namespace scrivora {

void BGMConfig::Unregister() {
    StopAllSteps();
    for (auto& h : mySources)
        if (ZoAudioSource* w = h.Get()) {
            w->Stop();
            w->SetClip(nullptr);
        }
}

bool BGMConfig::ContinuePlayingThisScene(const platform::Scene&) const { return false; }

ZoAudioSource* BGMConfig::At(const MusicSources& sources, std::size_t index) {
    return index < sources.size() ? sources[index].Get() : nullptr;
}

}  // namespace scrivora

// BR: battle royale. Plays the battle royale music as intro then loop, and switches to the epic
// pair or fades out on request.
#include "app/audio/BRMLBGMConfig.h"

#include "app/audio/ZoAudioSource.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::TimedStep;

TimedStep BRMLBGMConfig::Play(float, float, MusicSources sources, float baseVolume) {
    if (ZoAudioSource* w = At(sources, 0)) w->SetPitch(1);
    mySources = std::move(sources);
    baseV = baseVolume;
    // The music runs as a step on this component, so the provider stopping its own steps does not
    // end it. That step reads mySources and baseV, which must be set first.
    StartMusic(0, 1);
    co_return;
}

void BRMLBGMConfig::StartMusic(std::size_t intro, std::size_t loop) {
    StopAllSteps();
    StartStep(IntroThenLoop(intro, loop));
}

TimedStep BRMLBGMConfig::IntroThenLoop(std::size_t intro, std::size_t loop) {
    platform::Handle<ZoAudioSource> w(At(mySources, 0));
    // Testing loop covers intro too, since the pairs are 0, 1 and 2, 3.
    if (!w || loop >= Clips.size() || !Clips[intro]) co_return;
    const auto introClip = Clips[intro];
    w->SetClip(introClip);
    w->SetVolume(baseV);
    w->SetLoop(true);
    w->Play();
    co_await platform::WaitSeconds(introClip->Length() - 0.3);
    // BGMProvider can hand this wrapper to another configuration during the wait without
    // unregistering this one. A changed clip shows that, and the loop must not replace it.
    if (!w || w->Clip() != introClip) co_return;
    w->SetClip(Clips[loop]);
    w->SetVolume(baseV);
    w->SetLoop(true);
    w->Play();
}

void BRMLBGMConfig::Transition(BGMTransition transition, bool) {
    switch (transition) {
        case BGMTransition::Epic: StartMusic(2, 3); break;
        case BGMTransition::Silence:
            // A waiting IntroThenLoop would otherwise restore baseV and start the loop in
            // mid-fade.
            StopAllSteps();
            if (ZoAudioSource* w = At(mySources, 0)) StartStep(w->FadeOut(1.5, 0, true));
            break;
        case BGMTransition::CurtainOpen:
        case BGMTransition::CurtainClose: break;
    }
}

}  // namespace scrivora

// Plays the timed phases' music: modern layers kept in step with the phase timer, or a classic
// playlist built to fill the remaining time.
#include "app/audio/SyncBGMConfig.h"

#include <cmath>

#include "app/audio/ZoAudioSource.h"
#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using platform::TimedStep;

namespace {

// A float holds whole numbers exactly up to 2^24, so neither conversion rounds.
float StrongRandom01() { return float(StrongRandom::RandInt(0, 1 << 24)) / float(1 << 24); }

double LengthOf(const std::shared_ptr<const platform::AudioClip>& clip) { return clip ? clip->Length() : 0.0; }

}  // namespace

SyncBGMConfig::SyncBGMConfig(AudioContext& context, std::function<float()> random01)
    : BGMConfig(context), random01_(random01 ? std::move(random01) : std::function<float()>(StrongRandom01)) {}

// Fewer than four clips give an empty plan, which PlayClassic takes as nothing to play.
SyncBGMConfig::ClassicPlan SyncBGMConfig::BuildClassicList(float remainingSeconds) const {
    ClassicPlan plan;
    if (LegacyClips.size() < 4) return plan;
    const auto& intro = LegacyClips[0];
    const auto& ending = LegacyClips[3];
    // An infinite time would keep the filling loop below running forever, so a value that is not
    // finite counts as no time left.
    const double remaining = std::isfinite(remainingSeconds) ? double(remainingSeconds) : 0.0;
    // Too short even for the ending: one clip is chosen and the pitch stays 1. PlayClassic then
    // starts inside that clip instead of changing its speed.
    if (remaining < LengthOf(ending)) {
        plan.clips.push_back(context_.highIntensity ? ending : intro);
        return plan;
    }
    // The ending is counted first, so the loop fills only the time before it. With 100 s left, an
    // ending of 10 s, an intro of 20 s and middle pieces of 30 s, the total goes 10, 30, 60, 90,
    // 120, and the pitch becomes 120 / 100 = 1.2.
    double total = LengthOf(ending);
    bool first = true;
    while (remaining >= total) {
        // With more than 14 s open, a draw of 0.3 or more takes piece 1; a lower draw, or a
        // shorter gap, takes piece 2.
        const auto& clip =
            first ? intro : (remaining - total > 14.0 && random01_() >= 0.3f ? LegacyClips[1] : LegacyClips[2]);
        first = false;
        if (!(LengthOf(clip) > 0)) break;  // a clip of no length would never fill the time
        plan.clips.push_back(clip);
        total += LengthOf(clip);
    }
    plan.clips.push_back(ending);
    plan.pitch = remaining > 0 ? float(total / remaining) : 1.0f;
    return plan;
}

TimedStep SyncBGMConfig::Play(float totalSeconds, float skip, MusicSources sources, float baseVolume) {
    // Copied before the next line moves the list away.
    _sources = sources;
    mySources = std::move(sources);
    _baseVolume = baseVolume;
    if (Classic()) co_await PlayClassic(totalSeconds, skip);
    else
        co_await PlayModern(skip);
}

TimedStep SyncBGMConfig::PlayModern(float skip) {
    if (Clips.empty() || !Clips[0]) co_return;
    const double length = Clips[0]->Length();
    // The first layer's length sets the position for all layers: 130 s into a phase with a 60 s
    // layer starts them at 10 s. A negative skip counts as 0.
    const double start = length > 0 ? std::fmod(std::max(0.0, double(skip)), length) : 0.0;
    for (std::size_t i = 1; i < _sources.size(); ++i)
        if (ZoAudioSource* w = At(_sources, i)) w->SetVolume(0);
    if (ZoAudioSource* w0 = At(_sources, 0)) w0->SetPitch(1);
    for (std::size_t i = 0; i < Clips.size(); ++i) {
        ZoAudioSource* w = At(_sources, i);
        if (!w) continue;
        w->Stop();  // a playing source would start over from 0, not from the position
        w->SetClip(Clips[i]);
        w->SetTimeCode(start);
        w->Play();
    }
}

TimedStep SyncBGMConfig::PlayClassic(float totalSeconds, float skip) {
    const float remaining = totalSeconds - skip;
    const ClassicPlan plan = BuildClassicList(remaining);
    // Held weakly, because the wrapper can be destroyed during the waits between clips; the loop
    // checks it again before every clip.
    platform::Handle<ZoAudioSource> w(At(_sources, 0));
    if (!w || plan.clips.empty()) co_return;
    w->SetLoop(false);
    w->SetVolume(_baseVolume);
    w->SetPitch(plan.pitch);
    LogHelper::Debug("Playing " + std::to_string(plan.clips.size()) + " clips at pitch " + std::to_string(plan.pitch));
    if (plan.clips.size() == 1) {
        w->Stop();
        w->SetClip(plan.clips[0]);
        // A 20 s clip with 8 s left starts at 12 s.
        w->SetTimeCode(LengthOf(plan.clips[0]) - remaining);  // so it ends when the phase ends
        w->Play();
        co_return;
    }
    for (const auto& clip : plan.clips) {
        if (!w) co_return;
        w->SetClip(clip);
        w->Play();
        // The pitch shortens the clip's real duration: 30 s at pitch 1.2 last 25 s. The small
        // extra lets it finish before the next clip replaces it.
        co_await platform::WaitSeconds(LengthOf(clip) / plan.pitch + 0.02);
    }
}

void SyncBGMConfig::Transition(BGMTransition transition, bool instant) {
    if (Classic()) return;
    switch (transition) {
        case BGMTransition::CurtainOpen:
            if (ZoAudioSource* w = At(_sources, 1)) {
                if (instant) w->SetVolume(_baseVolume);
                else
                    w->FadeIn(1.0, _baseVolume, 0, true);
            }
            break;
        case BGMTransition::CurtainClose:
            for (std::size_t i = 1; i < _sources.size(); ++i) {
                ZoAudioSource* w = At(_sources, i);
                if (!w) continue;
                // Both branches lower the volume without stopping the layer.
                if (instant) w->SetVolume(0);
                else
                    StartStep(w->FadeOut(1.0, 0, false));
            }
            break;
        case BGMTransition::Silence:
        case BGMTransition::Epic: break;
    }
}

}  // namespace scrivora

// The audio source wrapper on the null backend: the mixer values of the volume settings,
// one-shots against switched-off types, fades, timed stops, cut-offs, sequences and
// pausing or muting all music, all on stepped game time.
#include <cmath>
#include <limits>

#include "app/tests/AudioTestFixture.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

using testing::AudioFixture;

TEST_F(AudioFixture, VolumeSettingsBecomeNaturalLogDecibelsAndZeroIsSilence) {
    struct Case {
        float volume;
        float db;
        float gain;
    };
    const Case cases[] = {
        {0.0f, std::numeric_limits<float>::lowest(), 0.0f},
        {0.5f, -13.8629f, 0.2026f},
        {1.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(ZoAudioSourceManager::MixerValue(c.volume), c.db, 1e-3f);
        manager->SettingsChanged(c.volume, 1.0f);
        float db = 1;
        ASSERT_TRUE(manager->Master()->GetFloat("musicVolume", db));  // taken, not refused
        EXPECT_NEAR(db, c.db, 1e-3f);
        EXPECT_NEAR(manager->MusicGroup->Gain(), c.gain, 1e-3f);
        EXPECT_NEAR(manager->SoundGroup->Gain(), 1.0f, 1e-6f);
    }
    // On start the manager applies the persisted volumes (0.5 each by default).
    float sound = 0;
    settings->SoundVolume.SetValue(0.0f);
    platform::SceneObject* other = platform::SceneObject::Create(runtime, "Other");
    auto* second = other->AddComponent<ZoAudioSourceManager>(*audio, platform::AudioMixer::CreateDefault());
    Step();
    ASSERT_TRUE(second->Master()->GetFloat("soundVolume", sound));
    EXPECT_EQ(sound, std::numeric_limits<float>::lowest());
    EXPECT_EQ(audio->Manager(), second);  // the last created is the published one
}

TEST_F(AudioFixture, SwitchedOffTypeStopsVariationsButNotOneShots) {
    ZoAudioSource& w = MakeWrapper();
    auto click = Clip("click", 0.2);
    auto set = std::make_shared<AudioClipSet>(AudioClipSet{{click}});
    settings->SoundVolume.SetValue(0.0f);
    EXPECT_TRUE(w.VolumeInSettingsOff());
    EXPECT_EQ(w.PlayOneVariationShot(set, 0.5f, true), 0.0f);
    EXPECT_FALSE(w.IsPlaying());
    w.PlayOneShot(click, 0.5f, false);  // plays; the mixer keeps the type silent
    EXPECT_TRUE(w.IsPlaying());
    EXPECT_FLOAT_EQ(w.Volume(), 0.5f);

    settings->SoundVolume.SetValue(0.5f);
    w.Stop();
    EXPECT_FLOAT_EQ(w.PlayOneVariationShot(set, 0.7f, false), 0.2f);
    EXPECT_EQ(w.PlayOneVariationShot(set, 0.7f, false), 0.0f);  // a clip of the set plays
    EXPECT_EQ(w.PlayOneVariationShot(nullptr, 0.7f, true), 0.0f);
    EXPECT_EQ(w.PlayOneVariationShot(std::make_shared<AudioClipSet>(), 0.7f, true), 0.0f);
}

TEST_F(AudioFixture, UnforcedReplayKeepsPlayingAndForcedRestarts) {
    ZoAudioSource& w = MakeWrapper();
    auto tune = Clip("tune", 2.0);
    w.SetLoop(true);
    w.PlayOneShot(tune, 1.0f, false);
    EXPECT_FALSE(w.Loop());  // one-shots never loop
    Run(0.5);
    w.PlayOneShot(tune, 0.3f, false);
    EXPECT_NEAR(w.TimeCode(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(w.Volume(), 1.0f);  // nothing changed
    w.PlayOneShot(tune, 0.3f, true);
    EXPECT_NEAR(w.TimeCode(), 0.0, 1e-6);
    EXPECT_FLOAT_EQ(w.Volume(), 0.3f);
    w.PlayOneShot(nullptr, 1.0f, true);  // nothing for a missing clip
    EXPECT_TRUE(w.IsPlaying());
}

TEST_F(AudioFixture, StartSettlesAutoPlayAndDelayedPlayWaitsOnGameTime) {
    platform::SceneObject* object = platform::SceneObject::Create(runtime, "Auto");
    auto* w = object->AddComponent<ZoAudioSource>(*audio);
    w->StartPlayingOnStart = false;
    w->CreateAudioSource(0.8f, true);
    w->SetClip(Clip("loop", 5.0));
    w->SetLoop(true);
    object->SetActive(false);
    object->SetActive(true);  // the auto-playing source starts by itself
    EXPECT_TRUE(w->IsPlaying());
    Step();  // the wrapper starts: a looping auto-play source is paused for the wrapper to decide
    EXPECT_TRUE(w->IsPaused());
    EXPECT_FALSE(w->IsPlaying());
    EXPECT_EQ(audio->StartedCount(), 1u);
    EXPECT_EQ(w->WrappedAudioSource->OutputGroup(), manager->SoundGroup);

    w->Stop();
    runtime.SetTimeScale(0);
    w->PlayDelayed(0.5);
    Run(1.0);
    EXPECT_FALSE(w->IsPlaying());
    runtime.SetTimeScale(1);
    Run(0.55);
    EXPECT_TRUE(w->IsPlaying());

    w->SetEnabled(false);  // disabling the wrapper disables (and so stops) its source
    EXPECT_FALSE(w->WrappedAudioSource->Enabled());
    EXPECT_FALSE(w->IsPlaying());
    w->SetEnabled(true);
    EXPECT_TRUE(w->WrappedAudioSource->Enabled());
    w->DestroyWrapped();
    w->Play();  // no source: nothing, no failure
    w->SetTimeCode(1.0);
    EXPECT_FALSE(w->IsPlaying());
}

TEST_F(AudioFixture, SecondFadeInReplacesTheFirst) {
    ZoAudioSource& w = MakeWrapper(AudioType::BGM);
    w.SetClip(Clip("pad", 10.0));
    w.FadeIn(1.0, 1.0f, 0, false);
    const platform::StepHandle first = w.FadeInTimedStep();
    Run(0.5);
    EXPECT_NEAR(w.Volume(), 0.5f, 0.02f);
    w.FadeIn(2.0, 0.4f, 0, false);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(w.FadeInTimedStep().IsRunning());
    Step();  // the new fade starts over from 0 at the end of a frame
    EXPECT_LT(w.Volume(), 0.01f);
    Run(1.0);
    EXPECT_NEAR(w.Volume(), 0.2f, 0.01f);
    Run(1.1);
    EXPECT_FLOAT_EQ(w.Volume(), 0.4f);
    EXPECT_FALSE(w.FadeInTimedStep().IsRunning());

    runtime.SetTimeScale(0);  // a paused match holds a fade
    w.FadeIn(1.0, 1.0f, 0, false);
    Run(1.0);
    EXPECT_FLOAT_EQ(w.Volume(), 0.0f);
    runtime.SetTimeScale(1);
    Run(1.1);
    EXPECT_FLOAT_EQ(w.Volume(), 1.0f);
}

TEST_F(AudioFixture, FadeOutFromZeroEndsAtOnceAndOthersHoldOrStop) {
    ZoAudioSource& w = MakeWrapper();
    w.PlayOneShot(Clip("long", 30.0), 0.0f, true);
    platform::StepHandle fade = w.StartStep(w.FadeOut(1.0, 0.0f, true));
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_FALSE(w.IsPlaying());  // stopped, volume put back (to 0)
    EXPECT_FLOAT_EQ(w.Volume(), 0.0f);

    w.PlayOneShot(Clip("long", 30.0), 0.8f, true);
    fade = w.StartStep(w.FadeOut(1.0, 0.0f, true));
    Run(0.5);
    EXPECT_NEAR(w.Volume(), 0.4f, 0.02f);
    Run(0.6);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_FLOAT_EQ(w.Volume(), 0.8f);

    // A target above 0 is held until the step is stopped.
    w.PlayOneShot(Clip("long", 30.0), 0.8f, true);
    fade = w.StartStep(w.FadeOut(0.5, 0.2f, true));
    Run(2.0);
    EXPECT_TRUE(fade.IsRunning());
    EXPECT_FLOAT_EQ(w.Volume(), 0.2f);
    EXPECT_TRUE(w.IsPlaying());
    w.StopAllSteps();
    EXPECT_FALSE(fade.IsRunning());
}

TEST_F(AudioFixture, TimedStopWithAndWithoutFade) {
    ZoAudioSource& w = MakeWrapper();
    w.PlayOneShot(Clip("long", 30.0), 1.0f, true);
    w.StopInXSeconds(1.0, false, 0);
    Run(0.95);
    EXPECT_TRUE(w.IsPlaying());
    Run(0.1);
    EXPECT_FALSE(w.IsPlaying());

    w.PlayOneShot(Clip("long", 30.0), 1.0f, true);
    w.StopInXSeconds(2.0, true, 0.5);  // fades from 1.5 s
    Run(1.45);
    EXPECT_FLOAT_EQ(w.Volume(), 1.0f);
    Run(0.3);
    EXPECT_LT(w.Volume(), 0.6f);
    EXPECT_TRUE(w.IsPlaying());
    Run(0.3);
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_FLOAT_EQ(w.Volume(), 1.0f);  // restored after the stop
}

TEST_F(AudioFixture, SnippetPlaysPartOfAClip) {
    ZoAudioSource& w = MakeWrapper();
    w.PlaySnippetOf(Clip("long", 30.0), 10.0, 1.0, 0.7f, false, 0);
    EXPECT_TRUE(w.IsPlaying());
    EXPECT_NEAR(w.TimeCode(), 10.0, 1e-6);
    Run(1.05);
    EXPECT_FALSE(w.IsPlaying());

    w.PlaySnippetOfWithFadeInAndOut(Clip("long", 30.0), 5.0, 0, 0.6f, true, 0.5, false, 0);
    Step();
    EXPECT_NEAR(w.TimeCode(), 5.0, 0.02);  // the fade-in starts at the snippet
    Run(0.6);
    EXPECT_FLOAT_EQ(w.Volume(), 0.6f);
    Run(3.0);
    EXPECT_TRUE(w.IsPlaying());  // a duration of 0 plays to the end
}

TEST_F(AudioFixture, EndPlayAtCutsOrLoopsAndIgnoresTimesBeyondTheClip) {
    ZoAudioSource& w = MakeWrapper();
    auto clip = Clip("two", 2.0);
    w.PlayOneShot(clip, 1.0f, true);
    w.EndPlayAt(2.5);  // beyond the clip: nothing
    Run(1.5);
    EXPECT_TRUE(w.IsPlaying());

    w.StopAllSteps();
    w.PlayOneShot(clip, 1.0f, true);
    w.EndPlayAt(1.0);
    Run(1.05);
    EXPECT_FALSE(w.IsPlaying());
    w.PlayOneShot(clip, 1.0f, true);  // played again: cut again
    w.SetLoop(true);
    Run(1.05);
    EXPECT_TRUE(w.IsPlaying());  // a looping source starts over instead
    EXPECT_LT(w.TimeCode(), 0.1);
}

TEST_F(AudioFixture, SequenceSkipsIntoTheListAndHoldsWhilePaused) {
    ZoAudioSource& w = MakeWrapper(AudioType::BGM);
    auto a = Clip("a", 1.0), b = Clip("b", 2.0), c = Clip("c", 1.0);
    w.SetPitch(1.5f);
    w.PlaySequence({a, b, c}, 1.5, 0.5f);
    EXPECT_EQ(w.Clip(), b);
    EXPECT_NEAR(w.TimeCode(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(w.Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(w.Volume(), 0.5f);

    Run(0.5);
    w.Pause();
    runtime.SetTimeScale(0);
    Run(5.0);
    EXPECT_EQ(w.Clip(), b);  // held
    EXPECT_TRUE(w.SequenceTimedStep().IsRunning());
    runtime.SetTimeScale(1);
    w.UnPause();
    Run(1.05);
    EXPECT_EQ(w.Clip(), c);
    EXPECT_NEAR(w.TimeCode(), 0.0, 0.05);
    Run(1.1);
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_FALSE(w.SequenceTimedStep().IsRunning());

    w.PlayOneShot(a, 1.0f, true);
    w.PlaySequence({a, b, c}, 4.5);  // beyond the total: nothing plays, the source stops
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_FALSE(w.SequenceTimedStep().IsRunning());
}

TEST_F(AudioFixture, PauseAndMuteAllMusicSkipDestroyedAndUnregisteredWrappers) {
    ZoAudioSource& m1 = MakeWrapper(AudioType::BGM, "m1");
    ZoAudioSource& m2 = MakeWrapper(AudioType::BGM, "m2");
    ZoAudioSource& loose = MakeWrapper(AudioType::BGM, "loose");
    ZoAudioSource& sound = MakeWrapper(AudioType::Sound, "sfx");
    loose.RegisterAsAudiosource = false;
    for (ZoAudioSource* w : {&m1, &m2, &loose, &sound}) w->PlayOneShot(Clip("tune", 30.0), 0.6f, true);
    EXPECT_EQ(audio->StartedCount(), 4u);

    platform::SceneObject::DestroyImmediate(&m2.Object());
    audio->PauseAllBGM();
    EXPECT_EQ(audio->StartedCount(), 3u);  // the destroyed one dropped
    EXPECT_TRUE(m1.IsPaused());
    EXPECT_FALSE(loose.IsPaused());
    EXPECT_TRUE(sound.IsPlaying());
    audio->UnpauseAllBGM();
    EXPECT_TRUE(m1.IsPlaying());

    ZoAudioSource& m3 = MakeWrapper(AudioType::BGM, "m3");
    m3.PlayOneShot(Clip("tune", 30.0), 0.6f, true);
    audio->MuteAllBGM();
    EXPECT_TRUE(m1.Mute());
    EXPECT_TRUE(m3.Mute());
    EXPECT_FALSE(loose.Mute());
    platform::SceneObject::DestroyImmediate(&m3.Object());
    audio->UnmuteAllBGM();  // the destroyed one is skipped
    EXPECT_FALSE(m1.Mute());
    EXPECT_FLOAT_EQ(m1.Volume(), 0.0f);
    Step();
    Run(0.1);
    EXPECT_NEAR(m1.Volume(), 0.3f, 0.04f);
    Run(0.15);
    EXPECT_FLOAT_EQ(m1.Volume(), 0.6f);
}

}  // namespace
}  // namespace scrivora

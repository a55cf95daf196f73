// UI sounds: the pool used in turn, the 50 ms debounce on the injected local clock, the
// shutdown gate, reserved sounds, scene changes, and the menu sounds' table.
#include "app/audio/MenuSounds.h"
#include "app/audio/SoundProvider.h"
#include "app/tests/AudioTestFixture.h"

namespace scrivora {
namespace {

// A sound provider with its pool started, on the fixture's audio. Tests read the pool and
// NextIndex to see which wrapper took a sound, and move the clock by hand to pass or hit the
// debounce.
struct SoundProviderTest : testing::AudioFixture {
    SoundProvider* sounds = nullptr;
    void SetUp() override {
        // The base sets up the runtime and the audio that the lines below use, so it has to run
        // first.
        AudioFixture::SetUp();
        platform::SceneObject* object = platform::SceneObject::Create(runtime, "Sounds");
        // The scene change test loads scenes, and the provider must outlive them.
        object->KeepAcrossSceneLoads();
        sounds = object->AddComponent<SoundProvider>(*audio);
        Step();
        Step();  // the pool's wrappers start
    }
    // The clock counts 10,000 ticks per millisecond, so 60 ms adds 600,000. The value is widened
    // before multiplying to avoid int overflow. No frame runs here, so playback does not advance.
    void AfterMs(int ms) { ticks += std::int64_t(ms) * 10'000; }
    ZoAudioSource& Pooled(std::size_t i) { return *sounds->Pool()[i].Get(); }
    // Counts the pool alone; a reserved sound plays on a wrapper outside it and is not included.
    int PlayingCount() {
        int n = 0;
        for (auto& h : sounds->Pool()) n += h->IsPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(SoundProviderTest, PoolRotatesAndASixthSoundCutsTheOldest) {
    ASSERT_EQ(sounds->Pool().size(), 5u);
    EXPECT_EQ(audio->Sounds(), sounds);
    EXPECT_TRUE(audio->soundsInitialised);
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    // Two seconds is long enough for all five to be still playing after the half second of frames
    // below, even at pitch 1.2.
    for (int i = 0; i < 6; ++i) clips.push_back(Clip("s" + std::to_string(i), 2.0));
    for (int i = 0; i < 5; ++i) {
        sounds->PlayOneShot(clips[std::size_t(i)], 0.5f, 1.2f, false);
        Step(0.1);
    }
    EXPECT_EQ(PlayingCount(), 5);
    // Five sounds have used slots 0 to 4, and the index has wrapped to the first again.
    EXPECT_EQ(sounds->NextIndex(), 0);
    sounds->PlayOneShot(clips[5], 0.5f, 1.0f, false);
    EXPECT_EQ(Pooled(0).Clip(), clips[5]);
    EXPECT_NEAR(Pooled(0).TimeCode(), 0.0, 1e-6);
    EXPECT_FLOAT_EQ(Pooled(1).Pitch(), 1.2f);
    // Still five: the new sound replaced the one in slot 0 instead of adding to the pool.
    EXPECT_EQ(PlayingCount(), 5);

    // The same clip more than 50 ms later goes to the next wrapper: it plays twice.
    AfterMs(60);
    sounds->PlayOneShot(clips[5], 0.5f, 1.0f, false);
    EXPECT_EQ(Pooled(1).Clip(), clips[5]);
    EXPECT_TRUE(Pooled(0).IsPlaying());
}

TEST_F(SoundProviderTest, DebounceAt30MsSpacingSoundsAt0And60And120) {
    auto click = Clip("click", 0.05);
    auto set = std::make_shared<AudioClipSet>(AudioClipSet{{click}});
    std::vector<int> accepted;
    // 0 sounds, 30 is too close to it, and 60 sounds because it is measured from 0: the dropped
    // call at 30 does not restart the wait. In the same way 90 is dropped, 120 sounds and 150 is
    // dropped.
    for (int ms = 0; ms <= 150; ms += 30) {
        ticks = std::int64_t(ms) * 10'000;
        const int before = sounds->NextIndex();
        sounds->PlayOneVariationShot(set, 0.5f, 1.0f, false);
        // The index moves only for a call that passed the debounce, so the change marks an
        // accepted one.
        if (sounds->NextIndex() != before) accepted.push_back(ms);
    }
    EXPECT_EQ(accepted, (std::vector<int>{0, 60, 120}));

    // Keys: a single clip by its name, a set by its identity.
    auto sameName = Clip("click", 1.0);
    EXPECT_EQ(SoundProvider::KeyOf(*click), SoundProvider::KeyOf(*sameName));
    auto otherSet = std::make_shared<AudioClipSet>(AudioClipSet{{click}});
    // The two sets hold the same clip and still have different keys.
    EXPECT_NE(SoundProvider::KeyOf(*set), SoundProvider::KeyOf(*otherSet));
    AfterMs(100);
    const int before = sounds->NextIndex();
    sounds->PlayOneShot(click, 1.0f, 1.0f, false);
    sounds->PlayOneShot(sameName, 1.0f, 1.0f, false);           // same name in the same frame: dropped
    sounds->PlayOneVariationShot(otherSet, 1.0f, 1.0f, false);  // another set: sounds
    // Adding 5 before the remainder allows for the wrap: the index goes from 3 to 0 here, and (0 -
    // 3 + 5) % 5 gives the two accepted sounds.
    EXPECT_EQ((sounds->NextIndex() - before + 5) % 5, 2);
}

TEST_F(SoundProviderTest, IndexAdvancesWhenNothingPlaysAndShutdownDropsEverything) {
    auto set = std::make_shared<AudioClipSet>(AudioClipSet{{Clip("tick", 1.0)}});
    settings->SoundVolume.SetValue(0.0f);
    sounds->PlayOneVariationShot(set, 0.5f, 1.0f, false);
    // The turn is used up although the volume of zero keeps the sound from playing.
    EXPECT_EQ(sounds->NextIndex(), 1);
    EXPECT_EQ(PlayingCount(), 0);

    // Volume and clock are both set so that neither could silence the next calls; only the
    // shutdown can.
    settings->SoundVolume.SetValue(0.5f);
    shuttingDown = true;
    AfterMs(100);
    sounds->PlayOneShot(Clip("late", 1.0), 1.0f, 1.0f, false);
    sounds->PlayOneShot(Clip("reserved", 1.0), 1.0f, 1.0f, true);
    EXPECT_EQ(sounds->NextIndex(), 1);
    EXPECT_EQ(PlayingCount(), 0);
    // The reserved call is dropped before it adds a wrapper, so only the five of the pool exist.
    EXPECT_EQ(sounds->Object().GetComponents<ZoAudioSource>().size(), 5u);
}

TEST_F(SoundProviderTest, SceneChangeSilencesThePoolButNotReservedSounds) {
    runtime.Scenes().RegisterScene("Menu", [](platform::Scene&) {});
    runtime.Scenes().RegisterScene("Lobby", [](platform::Scene&) {});
    runtime.Scenes().LoadScene("Menu");
    Step();
    sounds->PlayOneShot(Clip("a", 3.0), 1.0f, 1.0f, false);
    AfterMs(100);
    sounds->PlayOneShot(Clip("b", 3.0), 1.0f, 1.0f, false);
    AfterMs(100);
    // The last argument makes it a reserved sound: it gets a wrapper of its own and takes no turn
    // in the pool.
    sounds->PlayOneShot(Clip("fanfare", 2.0), 1.0f, 0.5f, true);
    auto wrappers = sounds->Object().GetComponents<ZoAudioSource>();
    ASSERT_EQ(wrappers.size(), 6u);
    // The reserved wrapper was added after the five of the pool, so it is the last in the list.
    ZoAudioSource* reserved = wrappers.back();
    EXPECT_TRUE(reserved->IsPlaying());
    EXPECT_FLOAT_EQ(reserved->Pitch(), 0.5f);
    EXPECT_EQ(PlayingCount(), 2);

    runtime.Scenes().LoadScene("Lobby");
    Step();
    EXPECT_EQ(PlayingCount(), 0);
    EXPECT_TRUE(reserved->IsPlaying());
    EXPECT_EQ(sounds->NextIndex(), 2);  // keeps counting across scenes

    Run(4.9);  // 2 s at pitch 0.5 take 4 s; the wrapper goes a second after the clip's length
    EXPECT_EQ(sounds->Object().GetComponents<ZoAudioSource>().size(), 6u);
    Run(0.3);
    // The wrapper is due after 4 s of playing plus 1 s. It was still there at 4.9 s and has gone
    // by 5.2 s.
    EXPECT_EQ(sounds->Object().GetComponents<ZoAudioSource>().size(), 5u);
}

TEST_F(SoundProviderTest, MenuSoundsPlayTheirClipsAtTheirVolumes) {
    platform::SceneObject* object = platform::SceneObject::Create(runtime, "MenuSounds");
    auto* menu = object->AddComponent<MenuSounds>(*audio);
    menu->ButtonClick = std::make_shared<AudioClipSet>(AudioClipSet{{Clip("click", 0.5)}});
    menu->MouseOverTin = std::make_shared<AudioClipSet>(AudioClipSet{{Clip("tin", 0.5)}});
    menu->MenuSlideIn = Clip("slide-in", 0.5);
    menu->Left = Clip("left", 0.5);
    // A second instance on another object, started after the first, to see which of them the audio
    // keeps.
    auto* later = platform::SceneObject::Create(runtime, "Another")->AddComponent<MenuSounds>(*audio);
    Step();
    EXPECT_EQ(audio->Menu(), menu);  // the first started stays
    (void)later;

    struct Case {
        void (MenuSounds::*play)() const;
        const char* clip;
        float volume;
    };
    const Case cases[] = {
        {&MenuSounds::ButtonClickSound, "click", 0.5f},
        {&MenuSounds::ButtonMouseoverTinSound, "tin", 0.2f},
        {&MenuSounds::SlideIn, "slide-in", 0.4f},
        {&MenuSounds::NavigateLeft, "left", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // Passes the debounce, so a dropped sound cannot leave an older clip in the slot being
        // checked.
        AfterMs(100);
        // Read before playing, because the call itself moves the index on to the next wrapper.
        const std::size_t index = std::size_t(sounds->NextIndex());
        (menu->*c.play)();
        ZoAudioSource& w = Pooled(index);
        // The clip is dereferenced next, so an empty wrapper has to end the test here.
        ASSERT_TRUE(w.Clip());
        EXPECT_EQ(w.Clip()->Name(), c.clip);
        EXPECT_FLOAT_EQ(w.Volume(), c.volume);
        EXPECT_FLOAT_EQ(w.Pitch(), 1.0f);
    }
    AfterMs(100);
    const int before = sounds->NextIndex();
    menu->ToggleSound();  // no clip set in the template: dropped before it takes a turn
    EXPECT_EQ(sounds->NextIndex(), before);

    AfterMs(100);
    const std::size_t index = std::size_t(sounds->NextIndex());
    // The proxy is given no clips; the sound heard is the one set on the registered menu sounds.
    object->AddComponent<MenuSoundsProxy>(*audio)->ButtonClickSound();
    EXPECT_EQ(Pooled(index).Clip()->Name(), "click");
    AfterMs(100);
    platform::PointerEventData pointer;
    object->AddComponent<MouseoverGeneralSFX>(*audio)->OnPointerEnter(pointer);
    // The proxy's click took slot 4, so this sound lands in (4 + 1) % 5, slot 0.
    EXPECT_EQ(Pooled((index + 1) % 5).Clip()->Name(), "tin");
}

}  // namespace
}  // namespace scrivora

// Music: configurations played on the provider's pool, phase music positioned from the
// synced timer, the classic list and its pitch, scene loads, transitions.
#include "app/audio/BGMProvider.h"
#include "app/audio/BRMLBGMConfig.h"
#include "app/audio/MainMenuBGMConfig.h"
#include "app/audio/SyncBGMConfig.h"
#include "app/tests/AudioTestFixture.h"
#include "core/GlobalVars.h"

namespace scrivora {
namespace {

struct BGMProviderTest : testing::AudioFixture {
    BGMProvider* music = nullptr;
    MainMenuBGMConfig* menu = nullptr;
    SyncBGMConfig* sync = nullptr;
    BRMLBGMConfig* brml = nullptr;
    float random = 0.5f;

    void SetUp() override {
        AudioFixture::SetUp();
        platform::SceneObject* object = platform::SceneObject::Create(runtime, "Music");
        object->KeepAcrossSceneLoads();
        music = object->AddComponent<BGMProvider>(*audio);
        menu = object->AddComponent<MainMenuBGMConfig>(*audio);
        menu->Clips = {Clip("menu-intro", 4.0), Clip("menu-loop", 20.0)};
        menu->LegacyClips = {Clip("menu-classic", 30.0)};
        sync = object->AddComponent<SyncBGMConfig>(*audio, [this] { return random; });
        sync->Clips = {Clip("layer-0", 30.0), Clip("layer-1", 30.0), Clip("layer-2", 30.0)};
        sync->LegacyClips = {Clip("classic-intro", 10.0), Clip("classic-middle-a", 16.0), Clip("classic-middle-b", 8.0),
                             Clip("classic-ending", 12.0)};
        brml = object->AddComponent<BRMLBGMConfig>(*audio);
        brml->Clips = {Clip("br-intro", 3.0), Clip("br-loop", 10.0), Clip("br-epic-intro", 2.0),
                       Clip("br-epic-loop", 10.0)};
        music->MainMenu = menu;
        music->Sync = sync;
        music->BRML = brml;
        for (const std::string& scene :
             {GlobalVars::SCENE_ACTIVE_PLATFORM_MENU(), GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY(),
              GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK(), GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC()})
            runtime.Scenes().RegisterScene(scene, [](platform::Scene&) {});
        Step();
    }
    ZoAudioSource& Wrapper(std::size_t i) { return *music->Pool()[i].Get(); }
    std::string Playing(std::size_t i) {
        ZoAudioSource& w = Wrapper(i);
        return w.IsPlaying() && w.Clip() ? w.Clip()->Name() : "";
    }
    static SyncedTimerState Timer(int runtimeSeconds, float elapsed) {
        SyncedTimerState t;
        t.RuntimeInSeconds = runtimeSeconds;
        t.SetElapsedGametimeInSec(elapsed);
        return t;
    }
};

TEST_F(BGMProviderTest, MenuIntroOnceThenLoopKeptThroughLobbyAndSketchbook) {
    EXPECT_EQ(audio->Music(), music);
    runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_MENU());
    music->PlayMenuSong();
    ASSERT_EQ(music->Pool().size(), 1u);
    EXPECT_EQ(Playing(0), "menu-intro");
    EXPECT_FLOAT_EQ(Wrapper(0).Volume(), 0.6f);
    EXPECT_FALSE(Wrapper(0).Loop());
    Run(3.65);
    EXPECT_EQ(Playing(0), "menu-intro");
    Run(0.1);
    EXPECT_EQ(Playing(0), "menu-loop");  // 0.3 s before the intro ends
    EXPECT_TRUE(Wrapper(0).Loop());

    Run(1.0);
    const double at = Wrapper(0).TimeCode();
    music->PlayMenuSong();  // already playing: nothing
    EXPECT_NEAR(Wrapper(0).TimeCode(), at, 1e-6);

    runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY());
    Step();
    EXPECT_EQ(Playing(0), "menu-loop");
    runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_SKETCHBOOK());
    Step();
    EXPECT_EQ(Playing(0), "menu-loop");
    runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC());  // a match scene stops it
    Step();
    EXPECT_EQ(Playing(0), "");
    EXPECT_EQ(Wrapper(0).Clip(), nullptr);
    EXPECT_EQ(music->Current(), nullptr);

    music->PlayMenuSong();  // later menu music: the loop at once
    EXPECT_EQ(Playing(0), "menu-loop");
}

TEST_F(BGMProviderTest, ModernLayersJoinAt37SecondsInStep) {
    music->PlaySyncSong(Timer(90, 37.0f));
    ASSERT_EQ(music->Pool().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Playing(i), "layer-" + std::to_string(i));
        EXPECT_NEAR(Wrapper(i).TimeCode(), 7.0, 1e-3);  // 37 modulo the 30 s first layer
    }
    EXPECT_FLOAT_EQ(Wrapper(0).Volume(), 0.6f);
    EXPECT_FLOAT_EQ(Wrapper(1).Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Wrapper(2).Volume(), 0.0f);
    EXPECT_TRUE(audio->highIntensity);

    Run(2.0);
    music->PlaySyncSong(Timer(90, 40.0f));  // asked again: positioned anew
    EXPECT_NEAR(Wrapper(0).TimeCode(), 10.0, 1e-3);
    Run(2.0);  // the wrappers' own start replays nothing
    EXPECT_NEAR(Wrapper(0).TimeCode(), 12.0, 1e-3);

    music->Transition(BGMTransition::CurtainOpen, true);
    EXPECT_FLOAT_EQ(Wrapper(1).Volume(), 0.6f);
    music->Transition(BGMTransition::CurtainClose, false);
    Run(1.1);
    EXPECT_FLOAT_EQ(Wrapper(1).Volume(), 0.0f);
    EXPECT_TRUE(Wrapper(1).IsPlaying());  // faded, not stopped
    music->Transition(BGMTransition::CurtainOpen, false);
    Run(1.1);
    EXPECT_FLOAT_EQ(Wrapper(1).Volume(), 0.6f);
}

TEST_F(BGMProviderTest, ClassicListForTheRemainingTimeAndItsPitch) {
    // Shorter than the 12 s ending: one clip, pitch 1.
    audio->highIntensity = true;
    auto plan = sync->BuildClassicList(5.0f);
    ASSERT_EQ(plan.clips.size(), 1u);
    EXPECT_EQ(plan.clips[0]->Name(), "classic-ending");
    EXPECT_FLOAT_EQ(plan.pitch, 1.0f);
    audio->highIntensity = false;
    plan = sync->BuildClassicList(5.0f);
    EXPECT_EQ(plan.clips[0]->Name(), "classic-intro");

    // 60 s: ending 12, intro -> 22; 38 left > 14 and draw 0.5 -> middle a (16) -> 38;
    // 22 left > 14 and draw 0.5 -> a -> 54; 6 left -> b -> 62 > 60; then the ending.
    plan = sync->BuildClassicList(60.0f);
    std::vector<std::string> names;
    for (auto& c : plan.clips) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"classic-intro", "classic-middle-a", "classic-middle-a",
                                               "classic-middle-b", "classic-ending"}));
    EXPECT_FLOAT_EQ(plan.pitch, 62.0f / 60.0f);
    random = 0.2f;  // below 0.3: the short middle piece
    plan = sync->BuildClassicList(60.0f);
    EXPECT_EQ(plan.clips[1]->Name(), "classic-middle-b");
    EXPECT_GT(plan.pitch, 1.0f);
}

TEST_F(BGMProviderTest, ClassicPhaseMusicEndsWithThePhase) {
    settings->PEnableClassicBGM.SetValue(true);
    // 5 s left with a 12 s ending, by the intensity of the song asked for.
    music->PlaySyncSong(Timer(60, 55.0f));
    EXPECT_EQ(Playing(0), "classic-ending");
    EXPECT_NEAR(Wrapper(0).TimeCode(), 7.0, 1e-3);
    music->PlayChainChoiceSong(Timer(60, 55.0f));
    EXPECT_FALSE(audio->highIntensity);
    EXPECT_EQ(Playing(0), "classic-intro");
    EXPECT_NEAR(Wrapper(0).TimeCode(), 5.0, 1e-3);  // its length minus 5 s

    // The ML choice song always plans for 15 s: 15 - 3 = 12 s left, not shorter than the
    // ending: intro then ending, 22 s in 12 s.
    music->PlayMLChoiceSong(Timer(99, 3.0f));
    EXPECT_EQ(Playing(0), "classic-intro");
    EXPECT_FLOAT_EQ(Wrapper(0).Pitch(), 22.0f / 12.0f);
    Run(10.0 / (22.0 / 12.0) + 0.05);
    EXPECT_EQ(Playing(0), "classic-ending");
    Run(12.0 / (22.0 / 12.0) - 0.1);
    EXPECT_TRUE(Wrapper(0).IsPlaying());
    Run(0.2);
    EXPECT_FALSE(Wrapper(0).IsPlaying());  // ended with the phase

    ASSERT_EQ(music->Pool().size(), 3u);
    Wrapper(1).SetVolume(0.1f);
    music->Transition(BGMTransition::CurtainOpen, true);  // ignored with the classic music
    EXPECT_FLOAT_EQ(Wrapper(1).Volume(), 0.1f);
}

TEST_F(BGMProviderTest, BattleRoyaleIntroLoopEpicAndSilence) {
    music->PlayBGMLSong();
    EXPECT_EQ(Playing(0), "br-intro");
    Run(2.75);
    EXPECT_EQ(Playing(0), "br-loop");
    music->Transition(BGMTransition::Epic, false);
    EXPECT_EQ(Playing(0), "br-epic-intro");
    Run(1.75);
    EXPECT_EQ(Playing(0), "br-epic-loop");
    music->Transition(BGMTransition::Silence, true);
    Run(0.75);
    EXPECT_NEAR(Wrapper(0).Volume(), 0.3f, 0.02f);
    Run(0.8);
    EXPECT_EQ(Playing(0), "");
    EXPECT_FLOAT_EQ(Wrapper(0).Volume(), 0.6f);  // restored after the stop
}

TEST_F(BGMProviderTest, NothingHappensWithoutAConfigurationAndPauseHoldsTheMusic) {
    music->Transition(BGMTransition::CurtainOpen, false);
    music->Transition(BGMTransition::Epic, true);
    music->Stop();
    EXPECT_EQ(music->Current(), nullptr);
    EXPECT_TRUE(music->Pool().empty());

    // The match pause: time scale 0 and all music paused; the menu intro waits too.
    music->PlayMenuSong();
    Step();
    runtime.SetTimeScale(0);
    audio->PauseAllBGM();
    Run(10.0);
    EXPECT_TRUE(Wrapper(0).IsPaused());
    runtime.SetTimeScale(1);
    audio->UnpauseAllBGM();
    EXPECT_EQ(Playing(0), "menu-intro");
    Run(3.7);
    EXPECT_EQ(Playing(0), "menu-loop");
}

}  // namespace
}  // namespace scrivora

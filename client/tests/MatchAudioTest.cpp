// The composition root's ML and Chain wiring on one whole client hosting a match alone on
// the in-memory relay: the screens' clips and songs reach the client's sound pool and
// music player, every clip the ML and Chain screens name is among the generated sounds,
// and the ML scene's match-end hooks remove the in-match chat and switch off the match
// screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/audio/BGMProvider.h"
#include "app/audio/SoundProvider.h"
#include "client/MatchAudio.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "match/chatui/IngameChat.h"
#include "match/prompts/ChooseWordModule.h"
#include "match/prompts/PromptServices.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/ai/ml/MLRoundManager.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "modes/ai/ml/screens/MLMatchScene.h"
#include "net/party/SyncedTimerState.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "client/tests/ClientRig.h"

namespace scrivora {
namespace {

using testing::kAssets;
using testing::MatchClientRig;

class MatchAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingSortingLayers::RegisterAll();
        testing::DeclareOnce();
    }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
};

// The client with the ML scene registered over its drawing, with the audio as the lobby
// flow connects it.
struct MLClient : MatchClientRig {
    explicit MLClient(const std::filesystem::path& folder) : MatchClientRig(folder) {
        MLMatchSceneConfig ml;
        ml.link = [this] { return link; };
        ml.screenSources = [this] {
            MLSceneScreenSources sources;
            sources.drawing = &app->Drawing();
            ConnectMatchScreenAudio(app->Audio(), kAssets, "ml", sources.services);
            services = sources.services;
            return sources;
        };
        ml.playerHooks = [this] {
            MLPlayerHooks hooks;
            ConnectMLPlayerAudio(app->Audio(), hooks);
            return hooks;
        };
        RegisterMLMatchScene(runtime, match, std::move(ml));
    }
    MatchScreenServices services;
};

// The client with the Chain scene and its screens registered over its drawing, with the
// audio as the lobby flow connects it; the clips the screens ask for are noted on the way.
struct ChainClient : MatchClientRig {
    explicit ChainClient(const std::filesystem::path& folder) : MatchClientRig(folder) {
        ChainMatchSceneConfig chain;
        chain.link = [this] { return link; };
        chain.playerScreens = [this](ChainRoundManager& rm) {
            ChainSceneScreenSources sources;
            sources.drawing = &app->Drawing();
            ConnectMatchScreenAudio(app->Audio(), kAssets, "chain", sources.services);
            sources.services.playOneShot = [this, play = sources.services.playOneShot](const std::string& clip,
                                                                                       float volume, float pitch) {
                asked.push_back(clip);
                play(clip, volume, pitch);
            };
            return BuildChainSceneScreens(runtime, sources, rm);
        };
        chain.playerHooks = [this] {
            ChainPlayerHooks hooks;
            ConnectChainPlayerAudio(app->Audio(), hooks);
            return hooks;
        };
        RegisterChainMatchScene(runtime, match, std::move(chain));
    }
    std::vector<std::string> asked;
};

// Every clip name the Chain turn screens, the match framework's prompts and the Chain
// presentation play, from "audio/chain/" or the shared interface clips.
constexpr const char* kChainClips[] = {
    "ChooseWord",       "Whoosh1",        "Whoosh2",          "Whoosh3",    "Disappear",  "Stroke",
    "PenStroke",        "MidDrum",        "LongDrum",         "Woosh",      "Slap",       "PositiveVoteClip",
    "NegativeVoteClip", "MatchStampClip", "NoMatchStampClip", "rewardClip", "buttonClip", "ButtonClickSound",
    "SFX_Hover",        "NavigateLeft",   "NavigateRight"};

TEST_F(MatchAudioTest, EveryClipOfTheMLScreensAndVoteDisplaysIsAmongTheGeneratedSounds) {
    MatchClientRig client(root / "ann");
    NamedClips clips(client.app->Audio(), kAssets, "ml");
    for (const char* name : {"RobotAssembly", "Stroke", "GuCallClip", "GuReceivingClip", "GuProcessingClip",
                             "GuPresentationEndClip", "CorrectClip", "WrongClip"})
        EXPECT_TRUE(clips.Has(name)) << name;
    EXPECT_FALSE(clips.Has("NoSuchClip"));
    // The audience's vote displays read theirs from "audio/streaming/".
    NamedClips streaming(client.app->Audio(), kAssets, "streaming");
    for (const char* name : {"StreamVoteFinalise", "StreamWordsReceived"}) EXPECT_TRUE(streaming.Has(name)) << name;
    // The Chain screens read theirs from "audio/chain/".
    NamedClips chain(client.app->Audio(), kAssets, "chain");
    for (const char* name : kChainClips) EXPECT_TRUE(chain.Has(name)) << name;
    EXPECT_FALSE(chain.Has("NoSuchClip"));
}

// The Chain screens of the client's scene, opened as the local player opens them: the word
// choice's song and its pick's clip, the drawing turn's get-ready swishes and its song.
TEST_F(MatchAudioTest, TheClientsChainScreensReachSoundsAndMusic) {
    ChainClient client(root / "ann");
    client.StartMatch(GameMode::Chain, "char-ann");
    for (int i = 0; i < 30 && ChainZoPlayer::LocalOf(client.match) == nullptr; ++i) client.Frame();
    ChainZoPlayer* local = ChainZoPlayer::LocalOf(client.match);
    ASSERT_NE(local, nullptr);
    // The test opens the screens itself: the local player lets go of them, so the host's
    // repeated waiting state (a match alone never starts) does not close them again.
    const ChainPlayerScreens screens = local->Screens;
    local->Screens = {};
    ASSERT_NE(screens.ChooseWordModule, nullptr);
    ASSERT_NE(screens.DrawModule, nullptr);
    SoundProvider* sounds = client.app->Audio().Sounds();
    BGMProvider* music = client.app->Audio().Music();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(music, nullptr);

    // The word choice opens with its song; the pick's clip reaches the pool.
    screens.ChooseWordModule->Activate({"cat", "dog", "owl"}, SyncedTimerState(20, 0), true);
    EXPECT_NE(music->Current(), nullptr) << "the word-choice song";
    platform::Scene* scene = client.runtime.Scenes().ActiveScene();
    ASSERT_NE(scene, nullptr);
    platform::SceneObject* matchScreen = scene->FindRoot("ChainMatchScreen");
    ASSERT_NE(matchScreen, nullptr);
    platform::SceneObject* chooser = testing::FindNamed(*matchScreen, "ChooseWordModule");
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->GetComponent<ChooseWordModule>(), nullptr);
    const int before = sounds->NextIndex();
    chooser->GetComponent<ChooseWordModule>()->SendButton(1);
    client.Frame();
    ASSERT_EQ(client.asked, std::vector<std::string>{"ChooseWord"});
    EXPECT_NE(sounds->NextIndex(), before) << "the pick's clip reached the sound pool";

    // A drawing turn with its get-ready animation: three swishes, the pop, then the song.
    music->Stop();
    client.asked.clear();
    screens.DrawModule->SetActive("cat", SyncedTimerState(60, 0), true, true, true);
    for (int i = 0; i < 60 && music->Current() == nullptr; ++i) client.Frame();
    EXPECT_EQ(client.asked, (std::vector<std::string>{"Whoosh1", "Whoosh2", "Whoosh3", "Disappear"}));
    EXPECT_NE(music->Current(), nullptr) << "the drawing song";
    // Every clip asked for is one of the generated ones.
    NamedClips chain(client.app->Audio(), kAssets, "chain");
    for (const std::string& clip : client.asked) EXPECT_TRUE(chain.Has(clip)) << clip;
    // The local player's own music hooks: the guessing song and the stop.
    const ChainPlayerHooks& hooks = local->PlayerHooks;
    ASSERT_TRUE(hooks.stopMusic);
    hooks.stopMusic();
    EXPECT_EQ(music->Current(), nullptr);
    ASSERT_TRUE(hooks.playGuessSong);
    hooks.playGuessSong(SyncedTimerState(60, 0));
    EXPECT_NE(music->Current(), nullptr);
}

TEST_F(MatchAudioTest, TheClientsMLSceneReachesSoundsMusicChatAndScreens) {
    MLClient client(root / "ann");
    client.StartMatch(GameMode::ML, "2699d71d-815c-484e-9a25-77b51dddcbde");
    for (int i = 0; i < 30 && MLZoPlayer::LocalOf(client.match) == nullptr; ++i) client.Frame();
    MLRoundManager* rm = dynamic_cast<MLRoundManager*>(client.match.Round().activeRoundManager);
    ASSERT_NE(rm, nullptr);
    ASSERT_NE(MLZoPlayer::LocalOf(client.match), nullptr);

    // One-shots play on the client's pool; an unknown clip plays nothing.
    SoundProvider* sounds = client.app->Audio().Sounds();
    ASSERT_NE(sounds, nullptr);
    const int before = sounds->NextIndex();
    client.services.OneShot("GuCallClip", 0.5f, 1.0f);
    EXPECT_NE(sounds->NextIndex(), before);
    const int known = sounds->NextIndex();
    client.services.OneShot("NoSuchClip", 0.5f, 1.0f);
    EXPECT_EQ(sounds->NextIndex(), known);

    // The drawing song and the word-choice song start the phase music; stop ends it.
    BGMProvider* music = client.app->Audio().Music();
    ASSERT_NE(music, nullptr);
    SyncedTimerState timer;
    timer.RuntimeInSeconds = 60;
    client.services.Song("MLDraw", timer);
    EXPECT_NE(music->Current(), nullptr);
    const MLPlayerHooks& hooks = rm->LocalPlayerHooks;
    ASSERT_TRUE(hooks.stopMusic);
    hooks.stopMusic();
    EXPECT_EQ(music->Current(), nullptr);
    ASSERT_TRUE(hooks.playChoiceSong);
    hooks.playChoiceSong(timer);
    EXPECT_NE(music->Current(), nullptr);
    client.services.StopMusic();
    EXPECT_EQ(music->Current(), nullptr);
    EXPECT_FALSE(PlayMatchSong(client.app->Audio(), "NoSuchCue", timer));

    // The match end: the in-match chat goes and the match screen's parts switch off.
    platform::Scene* scene = client.runtime.Scenes().ActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->FindRoot("MLChat"), nullptr);
    EXPECT_NE(client.match.Panels().Active(), nullptr);
    platform::SceneObject* screen = scene->FindRoot("MLMatchScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->Children().empty());
    ASSERT_TRUE(hooks.destroyIngameChat);
    ASSERT_TRUE(hooks.deactivateMatchObjects);
    hooks.destroyIngameChat();
    hooks.deactivateMatchObjects();
    client.Frame();
    EXPECT_EQ(scene->FindRoot("MLChat"), nullptr);
    EXPECT_EQ(client.match.Panels().Active(), nullptr);
    for (const platform::SceneObject* child : screen->Children()) EXPECT_FALSE(child->ActiveSelf()) << child->Name();
}

}  // namespace
}  // namespace scrivora

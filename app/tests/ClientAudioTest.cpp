// The client's audio built from the committed clips: every interface sound and every
// piece of music is there and readable, and the built objects play them.
#include "app/audio/AudioAssets.h"
#include "app/audio/BGMProvider.h"
#include "app/audio/ClientAudio.h"
#include "app/audio/MenuSounds.h"
#include "app/audio/SoundProvider.h"
#include "app/tests/AudioTestFixture.h"

namespace scrivora {
namespace {

const std::string kAudioFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/audio";

using ClientAudioTest = testing::AudioFixture;

TEST_F(ClientAudioTest, BuiltAudioHasEveryClipAndPlaysIt) {
    AudioContext client(
        *settings, [] { return false; }, [this] { return ticks; });
    BuildClientAudio(runtime, client, kAudioFolder);
    Step();
    Step();
    ASSERT_TRUE(client.Manager() && client.Sounds() && client.Menu() && client.Music());
    MenuSounds& m = *client.Menu();
    for (const AudioClipSetPtr& set :
         {m.CopyLobbyCode, m.Toggle, m.ChatReceive, m.ChatSend, m.ButtonClick, m.MouseOverTin, m.MouseOverCharSkin,
          m.ButtonBack, m.TabSwitch, m.SliderLinear}) {
        ASSERT_TRUE(set);
        EXPECT_GE(set->clips.size(), 2u);
    }
    for (const auto& clip : {m.ClickClack, m.Left, m.Right, m.MenuSlideIn, m.MenuSlideOut}) ASSERT_TRUE(clip);

    BGMProvider& music = *client.Music();
    for (BGMConfig* config : {music.MainMenu.Get(), music.Sync.Get(), music.BRML.Get()})
        for (const auto& clip : config->Clips) ASSERT_TRUE(clip);
    // The modern layers run in step, so they share one length.
    const auto& layers = music.Sync->Clips;
    ASSERT_EQ(layers.size(), 3u);
    for (const auto& l : layers) EXPECT_DOUBLE_EQ(l->Length(), layers[0]->Length());

    m.ButtonClickSound();
    EXPECT_TRUE(client.Sounds()->Pool()[0]->IsPlaying());
    music.PlayMenuSong();
    EXPECT_NE(music.Pool()[0]->Clip()->Name().find("menu-intro"), std::string::npos);
    EXPECT_NE(audio->Music(), client.Music());  // two clients share nothing
}

TEST(AudioAssets, MissingFilesLeaveTheSoundEmpty) {
    AudioAssets assets(std::string(SCRIVORA_SOURCE_DIR) + "/no-such-folder");
    EXPECT_EQ(assets.Clip("music/menu-loop.wav"), nullptr);
    EXPECT_EQ(assets.Set("button-click"), nullptr);
}

}  // namespace
}  // namespace scrivora

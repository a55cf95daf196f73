// The Sync screens' sounds of a whole client composed by the real root (headless, no
// services): the shared word choice's clip reaches the client's sound pool, as in Chain.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/audio/SoundProvider.h"
#include "client/tests/ComposedClient.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

TEST(SyncScreenSoundsTest, TheWordChoiceClipReachesTheSoundPool) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    for (int i = 0; i < 3; ++i) client.root->Runtime().RunFrame();  // the audio starts
    const auto& build = client.composition->Lobby()->SyncScreenSources();
    ASSERT_TRUE(build);
    const SyncSceneScreenSources sources = build();
    SoundProvider* sounds = client.App().Audio().Sounds();
    ASSERT_NE(sounds, nullptr);
    const int before = sounds->NextIndex();
    sources.services.OneShot("ChooseWord", 0.5f, 1.0f);
    EXPECT_NE(sounds->NextIndex(), before) << "the word choice's clip played";
    const int known = sounds->NextIndex();
    sources.services.OneShot("NoSuchClip", 0.5f, 1.0f);
    EXPECT_EQ(sounds->NextIndex(), known);
}

}  // namespace
}  // namespace scrivora

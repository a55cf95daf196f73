// The client's text engine after start-up: the settings, the default font and the emoji
// font come from the game's assets folder.
#include "client/ClientFonts.h"

#include <gtest/gtest.h>

#include "client/tests/ClientRig.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

TEST(ClientFonts, StartUpInstallsTheGamesFonts) {
    testsupport::SteppedRuntime steps;
    ClientFonts fonts(testing::kAssets, steps.runtime.Queue());
    steps.Frames(6);
    const RichTextSettings& settings = fonts.Engine().Settings();
    ASSERT_NE(settings.defaultFont, nullptr);
    EXPECT_EQ(settings.defaultFont->key, FontAssetInstaller::kDefaultFontKey);
    ASSERT_EQ(settings.emojiFallbacks.size(), 1u);  // the game has no sprite font asset yet
    EXPECT_EQ(settings.emojiFallbacks[0]->key, FontAssetInstaller::kEmojiFontKey);
}

}  // namespace
}  // namespace scrivora

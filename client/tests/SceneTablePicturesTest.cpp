// The scene tables' pictures as the client shows them: a language's flag (none for a
// language without one), the styles of the end-of-match chat's join and leave lines (each
// line keeps its own text) and the blank key cap of the chat's keyboard buttons.
#include <gtest/gtest.h>

#include "client/SceneTablePictures.h"
#include "client/tests/ClientRig.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

TEST(SceneTablePictures, FlagsLineStylesAndTheBlankKey) {
    testsupport::ScopedLogCapture log;
    const auto tables = LoadSceneTables(DefaultSceneTablesFile(testing::kAssets));
    ASSERT_NE(tables, nullptr);
    const SceneTablePictures pictures(tables, testing::kAssets, nullptr);
    EXPECT_NE(pictures.LanguageFlag(Language::German), nullptr);
    EXPECT_EQ(SceneTablePictures(nullptr, testing::kAssets, nullptr).LanguageFlag(Language::German), nullptr);

    const SystemLineLook look = pictures.LineLook();
    ASSERT_TRUE(look);
    chat::SystemLogEntry joined("Ann joined", {}), left("Bob left", {}), other("Welcome", {});
    look("JoinLobbySystemMsg", joined);
    look("LeaveLobbySystemMsg", left);
    look("NoSuchStyle", other);
    EXPECT_TRUE(joined.ApplyIconOverride);
    EXPECT_NE(joined.OverrideIconSprite, nullptr) << "the icon is a picture of the assets";
    EXPECT_EQ(joined.OverrideBgColor, tables->SystemMessages.JoinLobbySystemMsg.OverrideBgColor);
    EXPECT_EQ(left.OverrideBgColor, tables->SystemMessages.LeaveLobbySystemMsg.OverrideBgColor);
    EXPECT_EQ(joined.Text, "Ann joined");
    EXPECT_EQ(left.Text, "Bob left");
    EXPECT_FALSE(other.ApplyIconOverride);

    ASSERT_NE(pictures.KeySprites(), nullptr);
    EXPECT_NE(pictures.KeySprites()->emptyKey, nullptr);
    EXPECT_EQ(pictures.KeySprites()->spriteFor(ShortcutType::Chat), nullptr) << "no bindings: no glyph";
}

}  // namespace
}  // namespace scrivora

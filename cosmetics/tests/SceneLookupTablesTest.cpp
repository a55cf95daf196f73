// The scene lookup tables: the shipped data file, the filling rules, the default region
// per UI language, and system lines that keep their own texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/text/Localisation.h"
#include "cosmetics/tables/BadgeTypes.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Loads the scene tables from the asset folder, or parses or fills them from inline data, and
// checks what the lookups return for present, repeated, absent and malformed entries.
// LoadSceneTables and ParseSceneTables return one object holding all the tables, and tests stop on
// a null result before reading through it. Localised names go through the Localisation in Texts.
// Warnings are read from a log capture, which has to exist before the call that logs.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

struct Texts {
    Texts() { tables.Start(kAssets / "texts"); }
    // Members are built in declaration order, and loc takes both store and tables, so it has to
    // stay last. The constructor body loads the texts only after loc exists.
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    Localisation loc{store, tables};
};

TEST(SceneLookupTablesTest, ShippedFileFillsEveryTableWithExistingPictures) {
    // Starts before the load, so the empty log checked below means the shipped file loaded without
    // a message.
    testsupport::ScopedLogCapture log;
    const auto tables = LoadSceneTables(DefaultSceneTablesFile(kAssets));
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(log.recorder->Text(), "");
    EXPECT_EQ(tables->Modes.ModeSprites.size(), 4u);
    EXPECT_EQ(tables->Badges.BadgeDict.size(), 13u);  // twelve badges and None
    EXPECT_TRUE(tables->Badges.IsInitialized);
    EXPECT_EQ(tables->Flags.FlagDictionary.size(), 12u);
    EXPECT_TRUE(tables->Keys.IsInitialised);
    EXPECT_TRUE(tables->Regions.IsInitialised);
    // CNMAIN is listed but switched off; at() throws for an absent key, so the line also fails if
    // the region is dropped from the file.
    EXPECT_FALSE(tables->Regions.RegionConfig.at(ServerRegion::CNMAIN).isEnabled);
    EXPECT_EQ(tables->Regions.RegionConfigViaTranslation.at("UIKey.RegionEMEA").serverRegion, ServerRegion::EMEA);
    // Paths in the tables are relative to the asset folder. They are gathered from the tables
    // first and checked for existence in one loop.
    std::vector<std::string> pictures{tables->Keys.EmptySprite, tables->SystemMessages.JoinLobbySystemMsg.OverrideIcon};
    for (const auto& [mode, sprite] : tables->Modes.ModeSprites) pictures.push_back(sprite);
    for (const auto& [type, badge] : tables->Badges.BadgeDict) {
        pictures.push_back(badge.BadgeSprite);
        // The hover picture is optional. An empty path joined to kAssets names the folder itself,
        // which exists, so adding it would check nothing.
        if (!badge.OnHoverSprite.empty()) pictures.push_back(badge.OnHoverSprite);
    }
    for (const auto& [language, flag] : tables->Flags.FlagDictionary) pictures.push_back(flag);
    for (const auto& [key, glyph] : tables->Keys.KeySprites) pictures.push_back(glyph);
    for (const auto& p : pictures) EXPECT_TRUE(std::filesystem::exists(kAssets / p)) << p;
    // A key without a glyph shows the empty one; a mode icon scale is uniform.
    EXPECT_EQ(tables->Keys.SpriteFor(platform::KeyCode::F12), tables->Keys.EmptySprite);
    EXPECT_EQ(tables->Modes.ModeIconScales.at(GameMode::ML).x, tables->Modes.ModeIconScales.at(GameMode::ML).z);
}

TEST(SceneLookupTablesTest, ModeTextsModifierLabelsAndAModeWithoutEntry) {
    Texts t;
    const auto tables = LoadSceneTables(DefaultSceneTablesFile(kAssets));
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->Modes.GetLocalisedModeName(t.loc, GameMode::Chain), "Chain");
    EXPECT_EQ(tables->Modes.GetLocalisedModeDesc(t.loc, GameMode::Sync), "Everyone draws the same word at once.");
    const struct {
        GameSpecialMode modifier;
        const char* text;
    } labels[] = {{GameSpecialMode::Normal, "No modifier"},
                  {GameSpecialMode::Invisible, "Invisible"},
                  {GameSpecialMode::Weight, "Gravity"},
                  {GameSpecialMode::PixelArt, "Pixel art"},
                  {GameSpecialMode(9), "No modifier"}};
    // The last row casts the number 9 to the enum and expects the same label as Normal, so a value
    // without its own label falls back instead of failing.
    for (const auto& row : labels)
        EXPECT_EQ(GameModeDictionary::GetLocalisedModifierName(t.loc, row.modifier), row.text);
    // Opened only now, so Single() sees just the warning of the next lookup. A mode without an
    // entry yields its enum name as text.
    testsupport::ScopedLogCapture log;
    EXPECT_EQ(tables->Modes.GetLocalisedModeName(t.loc, GameMode::AIBattleRoyal), "AIBattleRoyal");
    EXPECT_EQ(log.recorder->Single(), "W:No game mode entry for AIBattleRoyal");
}

TEST(SceneLookupTablesTest, FirstModeEntryStaysButLaterBadgeFlagAndRegionEntriesWin) {
    GameModeDictionary modes;
    modes.Fill({{"Chain", GameMode::Chain, "a.png", "UIKey.A", "UIKey.B", 1}});
    // The second Fill for the same mode is ignored as a whole: the sprite stays a.png and the
    // scale stays 1, not 2.
    modes.Fill({{"Chain", GameMode::Chain, "b.png", "UIKey.C", "UIKey.D", 2}});
    EXPECT_EQ(modes.ModeSprites.at(GameMode::Chain), "a.png");
    EXPECT_EQ(modes.ModeIconScales.at(GameMode::Chain).y, 1.0f);

    BadgeDictionary badges;
    // Both entries share one type within a single Fill, so the later one replaces the earlier: one
    // badge remains, named second.
    badges.Fill({{"first", badges::Launch_Party, true, "k", "a.png", ""},
                 {"second", badges::Launch_Party, false, "k", "b.png", ""}});
    ASSERT_EQ(badges.BadgeDict.size(), 1u);
    EXPECT_EQ(badges.BadgeDict.at(badges::Launch_Party).name, "second");
    // Pins the number behind the enumerator; renumbering the enum fails here.
    EXPECT_EQ(int(badges::Event_2026_SpringFestival), 110);

    LanguageFlagSpriteDictionary flags;
    std::string sprite = "unchanged";
    // A miss returns false and leaves the output argument as it was, so a caller can preset a
    // fallback.
    EXPECT_FALSE(flags.TryGetSprite(Language::Korean, sprite));
    EXPECT_EQ(sprite, "unchanged");
    flags.Fill({{Language::Korean, "a.png"}, {Language::Korean, "b.png"}});
    EXPECT_EQ(flags.GetSpriteFor(Language::Korean), "b.png");
    EXPECT_EQ(flags.GetSpriteFor(Language::German), std::nullopt);
}

TEST(SceneLookupTablesTest, DefaultRegionPerLanguage) {
    using R = ServerRegion;
    // Indexed by the numeric value of Language, so the row order must follow the enum: Language(2)
    // expects ASIA, Language(4) EMEA.
    const R expected[] = {R::Global, R::EMEA, R::ASIA, R::ASIA, R::EMEA, R::Global,
                          R::ASIA,   R::EMEA, R::EMEA, R::EMEA, R::ASIA, R::Global};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ServerRegionDictionary::GetRegionForLanguage(Language(i)), expected[i]) << i;
    EXPECT_EQ(ServerRegionDictionary::RegionNameForLanguage(Language::SChinese), "ASIA");
    try {
        // 12 is the first value past the table. It must throw rather than fall back to a region;
        // the line after it is reached only when nothing was thrown.
        ServerRegionDictionary::GetRegionForLanguage(Language(12));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "language");
    }
}

TEST(SceneLookupTablesTest, SystemLinesKeepTheirOwnTexts) {
    const auto tables = LoadSceneTables(DefaultSceneTablesFile(kAssets));
    ASSERT_NE(tables, nullptr);
    // A reference to the style inside the shared tables, not a copy. The empty Text checked at the
    // end shows that making two lines wrote nothing back into it.
    const auto& style = tables->SystemMessages.JoinLobbySystemMsg;
    std::vector<SystemLogEntry> chat;
    chat.push_back(SystemMsgDictionary::MakeLine(style, "Ada joined"));
    chat.push_back(SystemMsgDictionary::MakeLine(style, "Bo joined"));
    EXPECT_EQ(chat[0].Text, "Ada joined");
    EXPECT_EQ(chat[1].Text, "Bo joined");
    EXPECT_TRUE(chat[1].ApplyIconOverride);
    EXPECT_EQ(chat[1].OverrideIcon, "tables/sprites/system-join.png");
    EXPECT_EQ(chat[1].OverrideBgColor, tables->SystemMessages.Values.JoinLobbySystemMsgColor);
    EXPECT_TRUE(style.Text.empty());
}

TEST(SceneLookupTablesTest, BadEntriesAreLoggedAndSkipped) {
    testsupport::ScopedLogCapture log;
    // Mixes faults with one valid badge: an unknown mode name, a number where an object belongs,
    // an unknown language and a colour given as text. Each costs only its own entry or style, so
    // the badge still arrives.
    const auto tables =
        ParseSceneTables(R"({"GameModes":[{"Mode":"Nope"},7],"Badges":[{"name":"x","Type":"Launch_Party",
        "IsEnabled":true,"TranslationKey":"k","BadgeSprite":"s"}],"Keys":[],"Flags":[{"Language":"Klingon",
        "FlagSprite":"f"}],"Regions":[],"SystemMessages":{"CorrectMsgColor":"red"}})");
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->Modes.ModeSprites.empty());
    EXPECT_EQ(tables->Badges.BadgeDict.size(), 1u);
    EXPECT_TRUE(tables->Flags.FlagDictionary.empty());
    EXPECT_NE(log.recorder->Text().find("bad entry GameModes[1] skipped"), std::string::npos);
    EXPECT_NE(log.recorder->Text().find("system line style is malformed"), std::string::npos);
    // Text that is not complete JSON gives null, not a set of empty tables.
    EXPECT_EQ(ParseSceneTables("[1"), nullptr);
}

}  // namespace
}  // namespace scrivora

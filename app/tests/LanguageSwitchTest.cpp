// Language changes: the event now and two frames later, the stored language, locale
// changes made through the text layer, short codes and the shipped tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tests/LocalisationTestSupport.h"
#include "app/text/LanguageChangeEcho.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

struct SwitchRig : testing::LocalisationRig {
    SwitchRig() {
        loc->Hooks().setTextLocale = [this](const std::string& id) { textLocale = id; };
        loc->OnLanguageChanged.Subscribe([this] { ++raised; });
    }
    // A stand-in for the dialog manager's component, which runs the delayed raise.
    void AddDialogManager() {
        loc->Hooks().raiseAgainOnDialogManager = [this](std::function<void()> raise) {
            return StartRaiseAfterTwoFrames(*frames.runner, std::move(raise));
        };
    }
    testsupport::SteppedRuntime frames;
    int raised = 0;
    std::string textLocale;
};

TEST(LanguageSwitch, RaisesNowAndTwoFramesLaterOnTheDialogManager) {
    SwitchRig rig;
    rig.AddDialogManager();
    rig.frames.Frame();

    rig.loc->SetLanguage(Language::German);
    EXPECT_EQ(rig.raised, 1);
    EXPECT_EQ(rig.tables.SelectedLocale(), "de");
    EXPECT_EQ(rig.store.GetString("Language"), "German");
    EXPECT_EQ(rig.textLocale, "de");
    rig.frames.Frame();
    EXPECT_EQ(rig.raised, 1);
    rig.frames.Frame();
    EXPECT_EQ(rig.raised, 2);
    rig.frames.Frames(3);
    EXPECT_EQ(rig.raised, 2);

    // The stored language again: its locale is selected again, nothing is raised.
    rig.tables.SelectLocale("fr");  // moved away behind the lookup's back...
    rig.frames.Frames(3);
    rig.raised = 0;
    rig.store.SetString("Language", "German");  // ...while German stays stored
    rig.loc->SetLanguage(Language::German);
    EXPECT_EQ(rig.tables.SelectedLocale(), "de");
    rig.frames.Frames(3);
    EXPECT_EQ(rig.raised, 0);
}

TEST(LanguageSwitch, WithoutADialogManagerTheEventIsRaisedOnce) {
    SwitchRig rig;
    rig.loc->SetLanguage(Language::SChinese);
    rig.frames.Frames(4);
    EXPECT_EQ(rig.raised, 1);
    EXPECT_EQ(rig.textLocale, "zh_Hans");
    EXPECT_TRUE(rig.loc->IsChinese());
}

TEST(LanguageSwitch, FollowsALocaleSelectedThroughTheTextLayer) {
    SwitchRig rig;
    rig.AddDialogManager();
    rig.frames.Frame();
    rig.tables.SelectLocale("pt-BR");
    EXPECT_EQ(rig.loc->ActiveLanguage(), Language::Portuguese);
    EXPECT_EQ(rig.textLocale, "pt_BR");
    EXPECT_EQ(rig.raised, 1);
    rig.frames.Frames(2);
    EXPECT_EQ(rig.raised, 2);

    EXPECT_EQ(Localisation::GetLanguageForLocale("en-US"), Language::English);
    EXPECT_EQ(Localisation::GetLanguageForLocale("zh-TW"), Language::TChinese);
    EXPECT_THROW(rig.loc->SetLanguage(static_cast<Language>(40)), std::invalid_argument);
}

TEST(LanguageSwitch, IsChineseForASystemLocaleOrAStoredChineseLanguage) {
    SwitchRig rig;
    rig.loc->Hooks().systemLocale = [] { return std::string("zh_CN"); };
    EXPECT_TRUE(rig.loc->IsChinese());
    rig.loc->Hooks().systemLocale = [] { return std::string("de_DE"); };
    EXPECT_FALSE(rig.loc->IsChinese());
    rig.store.SetString("Language", "TChinese");
    EXPECT_TRUE(rig.loc->IsChinese());
}

TEST(LanguageSwitch, ShortCodes) {
    testing::LocalisationRig rig;
    EXPECT_EQ(rig.loc->ShortCode(Language::German), "ge");
    EXPECT_EQ(rig.loc->ShortCodeToLang("po"), Language::Polish);
    for (const auto& row : kLanguageRows) {
        EXPECT_EQ(rig.loc->ShortCode(row.language), row.shortCode);
        EXPECT_EQ(rig.loc->ShortCodeToLang(row.shortCode), row.language);
    }
    testsupport::ScopedLogCapture capture;
    EXPECT_EQ(rig.loc->ShortCodeToLang("de"), Language::English);  // a locale code, not a short code
    EXPECT_EQ(rig.loc->ShortCodeToLang(""), Language::English);
    EXPECT_EQ(capture.recorder->lines.size(), 2u);
}

// Loads the shipped tables and checks that every key member has an English text.
TEST(ShippedTexts, EveryKeyMemberHasAnEnglishText) {
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables(Localisation::LocaleCodes());
    testsupport::ScopedLogCapture capture;
    tables.Start(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets" / "texts");
    ASSERT_EQ(tables.State(), StringTableDatabase::StartState::Succeeded);
    for (const auto& code : Localisation::LocaleCodes()) {
        SCOPED_TRACE(code);
        for (const char* table : {"UIKeys", "Smart", "Rewards", "Characters"})
            EXPECT_NE(tables.GetTable(code, table), nullptr) << table;
    }
    EXPECT_TRUE(capture.recorder->lines.empty()) << capture.recorder->lines.front();

    static_assert(EnumNames<TranslateKey>::kCount == 338);
    static_assert(EnumNames<SmartTLKey>::kCount == 104);
    static_assert(EnumNames<RewardsLocKey>::kCount == 33);
    Localisation loc(store, tables);
    auto hasText = [&](const char* table, const std::string& key) {
        const auto* t = tables.GetTable("en", table);
        const auto it = t->find(key);
        return it != t->end() && !it->second.empty();
    };
    for (const auto& [key, name] : EnumNames<TranslateKey>::kValues) {
        std::string entry(name);
        if (entry.front() == '_') entry.erase(0, 1);
        EXPECT_TRUE(hasText("UIKeys", "UIKey." + entry)) << name;
    }
    for (const auto& [key, name] : EnumNames<SmartTLKey>::kValues)
        EXPECT_TRUE(hasText("Smart", "Smart." + std::string(name))) << name;
    for (const auto& [key, name] : EnumNames<RewardsLocKey>::kValues) {
        std::string entry(name);
        if (entry.front() == '_') entry.erase(0, 1);
        EXPECT_TRUE(hasText("Rewards", "Rew." + entry)) << name;
    }
    for (int month = 1; month <= 12; ++month) EXPECT_TRUE(hasText("UIKeys", "UIKey.Mo" + std::to_string(month)));
    // The arguments this layer passes fill the unit texts.
    EXPECT_EQ(loc.FormatRemainingTimespan(std::chrono::hours(26)), "1 d 2 h");
    EXPECT_EQ(loc.GetLoc(SmartTLKey::KickNick, {{"size", "+10"}, {"nick", "Ann"}}), "Kick <size=+10>Ann</size>?");
}

TEST(ShippedTexts, ADamagedTableFallsBackToEnglish) {
    const auto dir = std::filesystem::temp_directory_path() / "scrivora_damaged_texts";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        std::FILE* f = std::fopen((dir / name).c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
    };
    write("en.json", R"({"UIKeys": {"UIKey.Chat": "Chat"}, "Smart": {"Smart.Quoted": 5}})");
    write("de.json", R"({"UIKeys": {"UIKey.Chat": "Plaudern")");
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables(Localisation::LocaleCodes());
    testsupport::ScopedLogCapture capture;
    tables.Start(dir);
    EXPECT_EQ(tables.State(), StringTableDatabase::StartState::Succeeded);
    EXPECT_EQ(capture.recorder->lines.size(), 2u);  // the broken file and the broken table
    Localisation loc(store, tables);
    loc.SetLanguage(Language::German);
    EXPECT_EQ(loc.GetLoc(TranslateKey::Chat), "Chat");
    EXPECT_EQ(loc.GetLoc(SmartTLKey::Quoted, {{"s", "x"}}), "Smart.Quoted");
    EXPECT_FALSE(loc.NotInitialised());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scrivora

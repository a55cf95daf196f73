// The vote box asks for its question, its two buttons and the same-words note by name: the
// shipped tables hold a text for each in every language, so no raw key ever shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/text/Localisation.h"
#include "app/text/StringTableDatabase.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

TEST(ChainVoteTexts, EveryLanguageHasTheVoteBoxTexts) {
    testsupport::ScopedLogCapture capture;
    StringTableDatabase tables(Localisation::LocaleCodes());
    tables.Start(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets" / "texts");
    ASSERT_EQ(tables.State(), StringTableDatabase::StartState::Succeeded);
    const char* keys[] = {"UIKey.ChainDoWordsMatch", "UIKey.ChainMatch", "UIKey.ChainNoMatch",
                          "UIKey.ChainWordsAreSame"};
    for (const auto& code : Localisation::LocaleCodes()) {
        SCOPED_TRACE(code);
        const auto* table = tables.GetTable(code, "UIKeys");
        ASSERT_NE(table, nullptr);
        for (const char* key : keys) {
            const auto it = table->find(key);
            EXPECT_TRUE(it != table->end() && !it->second.empty()) << key;
        }
    }
    platform::MemoryKeyValueStore store;
    Localisation loc(store, tables);
    EXPECT_EQ(loc.GetLoc("UIKey.ChainDoWordsMatch"), "Do the words match?");
    EXPECT_EQ(loc.GetLoc("UIKey.ChainWordsAreSame"), "The words are the same!");
}

}  // namespace
}  // namespace scrivora

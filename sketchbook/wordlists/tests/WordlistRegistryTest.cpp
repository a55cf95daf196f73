// The word-list files (own and cached, byte for byte), the cache's 30-day expiry on set
// file times, and the registry's lookup order with its keyed hosting and removal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/ZoIO.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/wordlists/WordlistRegistry.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;

// Builds a record with the words w0, w1 and so on. An empty `id` stands for an unpublished list
// and an empty `saveId` for one that has not been given a save id yet. The word count lets a test
// tell two records of the same list apart.
std::shared_ptr<ZoWordlist> List(const std::string& id, const std::string& saveId, std::size_t words = 2) {
    auto list = std::make_shared<ZoWordlist>();
    list->Id = id;
    list->SaveId = saveId;
    list->Name = "List " + id;
    for (std::size_t i = 0; i < words; ++i) list->Words.push_back("w" + std::to_string(i));
    return list;
}

// Uses EXPECT because a gtest ASSERT returns without a value and cannot stand in a function that
// returns text. After a failed read the test goes on and compares whatever is in `text`.
std::string Read(const fs::path& path) {
    std::string text;
    EXPECT_TRUE(platform::FileHelper::ReadText(path, text).Ok()) << path;
    return text;
}

class WordlistFilesTest : public ::testing::Test {
protected:
    // Declared before `files`, which takes its path when it is built.
    testsupport::TempDir data;
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;

    fs::path Product() const { return data.Path() / "Scrivora"; }
    fs::path Cached(const std::string& id) const { return Product() / "cached" / (id + ".zowl"); }
    // Moves the file's write time into the past, so expiry can be tested without waiting. Saving
    // writes the file anew, so call this after the save.
    void Age(const fs::path& path, std::chrono::hours age) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    }
};

TEST_F(WordlistFilesTest, OwnAndCachedFilesHoldTheCompactJsonForm) {
    ZoWordlist list;
    list.Name = "Zoo \xC3\xA4";  // UTF-8 as it is, no byte-order mark
    list.Description = "Animals \"big\"";
    list.CreatedById = "P1";
    list.CreatedByNick = "Ann";
    list.CreatedAt = 638000000000000000;
    list.UpdatedAt = 638000000010000000;
    list.Lang = Language::French;
    list.Words = {"lion", "ox"};
    list.Popularity = 3;
    list.Flag = ContentFlag::Restricted;
    list.SaveId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // With false the list is saved as an own file, named by its save id. The id is still empty
    // here and is not needed for that.
    ASSERT_TRUE(list.Save(files, false).Ok());
    // The comparison is exact, so key order and the lack of spaces are part of the format. Enums
    // are written as numbers, French as 4 and Restricted as 1, and the save id is missing because
    // the file name carries it. The literal is split around the two UTF-8 bytes because a raw
    // string does not read escapes.
    const std::string expected =
        R"({"Id":"","Name":"Zoo )"
        "\xC3\xA4"
        R"(","Description":"Animals \"big\"","CreatedById":"P1","CreatedByNick":"Ann",)"
        R"("CreatedAt":638000000000000000,"UpdatedAt":638000000010000000,"Lang":4,"Words":["lion","ox"],)"
        R"("Popularity":3,"Flag":1})";
    EXPECT_EQ(Read(Product() / "0f8fad5b-d9cb-469f-a165-70867728950e.zowl"), expected);

    // A download without SaveId: cached under its id, and it gets a GUID save id.
    ZoWordlist downloaded;
    downloaded.Id = "AbCdE12345";
    downloaded.Words = {"a"};
    ASSERT_TRUE(downloaded.Save(files, true).Ok());
    EXPECT_TRUE(platform::IsGuidText(downloaded.SaveId)) << downloaded.SaveId;
    // In the GUID form 8-4-4-4-12 the third group starts at index 8 + 1 + 4 + 1 = 14, and its
    // first digit is the version; 4 means a random GUID.
    EXPECT_EQ(downloaded.SaveId[14], '4');
    EXPECT_EQ(Read(Cached("AbCdE12345")),
              R"({"Id":"AbCdE12345","Name":"","Description":"","CreatedById":"","CreatedByNick":"","CreatedAt":0,)"
              R"("UpdatedAt":0,"Lang":0,"Words":["a"],"Popularity":0,"Flag":0})");
    // A cached save must not leave a second copy among the own files, where it would load as the
    // player's list.
    EXPECT_FALSE(fs::exists(Product() / (downloaded.SaveId + ".zowl")));

    // An id that is not a hub code never names a cache file.
    ZoWordlist hostile;
    hostile.Id = "../escape";
    EXPECT_FALSE(hostile.Save(files, true).Ok());
    // Joined to the cache folder, the id would give cached/../escape.zowl, which is this path in
    // the product folder.
    EXPECT_FALSE(fs::exists(Product() / "escape.zowl"));
}

TEST_F(WordlistFilesTest, OwnFilesLoadWithTheirNamesAndABadFileIsSkipped) {
    // The files below are written directly and not through a list's save, so the test makes both
    // folders first.
    fs::create_directories(Product() / "cached");
    // The unknown key "Future" must be skipped, with the known fields still read.
    ASSERT_TRUE(ZoIO::WriteAtomic(Product() / "mine.zowl", R"({"Name":"Mine","Future":[1,2],"Words":["x"]})").Ok());
    ASSERT_TRUE(ZoIO::WriteAtomic(Product() / "broken.zowl", R"({"Name":)").Ok());
    ASSERT_TRUE(ZoIO::WriteAtomic(Product() / "cached" / "AAAAAAAAAA.zowl", "{}").Ok());  // not an own file
    const auto lists = WordlistRegistry(files).LoadOwnFiles();
    // One list out of three files: the broken one is skipped, and the one in the cache folder is
    // not looked at.
    ASSERT_EQ(lists.size(), 1u);
    // The JSON holds no save id; it comes from the file name without its extension.
    EXPECT_EQ(lists[0]->SaveId, "mine");
    EXPECT_EQ(lists[0]->Name, "Mine");
    EXPECT_NE(log.recorder->Text().find("Could not load wordlist " + (Product() / "broken.zowl").string() + ": "),
              std::string::npos);
    EXPECT_TRUE(fs::exists(Product() / "broken.zowl"));  // left on disk
}

TEST_F(WordlistFilesTest, CachedDownloadsExpireAfterThirtyWholeDays) {
    WordlistRegistry registry(files);
    for (const char* id : {"Young00001", "Old0000001"}) {
        ZoWordlist list;
        list.Id = id;
        list.Words = {"w"};
        ASSERT_TRUE(list.Save(files, true).Ok());
    }
    // 29 * 24 + 23 = 719 hours is one hour short of 30 days, so the file is still valid. The other
    // file, at 720 hours, has reached the limit and counts as expired.
    Age(Cached("Young00001"), std::chrono::hours(29 * 24 + 23));
    Age(Cached("Old0000001"), std::chrono::hours(30 * 24));

    const auto young = registry.HasWordlistLocally("Young00001");
    ASSERT_NE(young, nullptr);
    // Saving gave the original record a GUID, but that is not stored in the file, so the loaded
    // record takes its save id from the name.
    EXPECT_EQ(young->SaveId, "Young00001");                       // the file's base name
    EXPECT_NE(registry.HasWordlistLocally("Young00001"), young);  // a new record each time
    EXPECT_EQ(registry.HasWordlistLocally("Old0000001"), nullptr);
    // The lookup itself removes the expired file; no separate clean-up is called here.
    EXPECT_FALSE(fs::exists(Cached("Old0000001")));

    // A cached file that does not parse: logged, not found.
    ASSERT_TRUE(ZoIO::WriteAtomic(Cached("Bad0000001"), "not json").Ok());
    EXPECT_EQ(registry.HasWordlistLocally("Bad0000001"), nullptr);
    EXPECT_NE(log.recorder->Text().find("Failed to retrieve cached wordlist: "), std::string::npos);
}

TEST_F(WordlistFilesTest, LookupOrderBuiltInThenHostedByIdThenBySaveIdThenCache) {
    // Shares the id "0" with a hosted list below, so the lookup has to choose between the two.
    const auto builtIn = List("0", "b0");
    WordlistRegistry registry(files, [builtIn] { return std::vector<std::shared_ptr<ZoWordlist>>{builtIn}; });
    const auto sameId = List("0", "s0");
    const auto published = List("Pub0000001", "s1");
    const auto unpublished = List("", "0f8fad5b-d9cb-469f-a165-70867728950e");
    registry.Host(sameId);
    registry.Host(published);
    registry.Host(unpublished);
    // Copied out of the shared record and only saved, never hosted, so it can be found through the
    // cache alone.
    ZoWordlist cached = *List("Cache00001", "");
    ASSERT_TRUE(cached.Save(files, true).Ok());

    // Compares pointers, not contents: the built-in record itself must come back although a hosted
    // list has the same id.
    EXPECT_EQ(registry.HasWordlistLocally("0"), builtIn);
    EXPECT_EQ(registry.HasWordlistLocally("Pub0000001"), published);
    // This list has no id, so the text matches its save id. That step comes after the search by
    // id.
    EXPECT_EQ(registry.HasWordlistLocally("0f8fad5b-d9cb-469f-a165-70867728950e"), unpublished);
    ASSERT_NE(registry.HasWordlistLocally("Cache00001"), nullptr);
    // Each cache lookup builds a new record, so there is no pointer to compare and the id is
    // checked instead.
    EXPECT_EQ(registry.HasWordlistLocally("Cache00001")->Id, "Cache00001");
    EXPECT_EQ(registry.HasWordlistLocally("pub0000001"), nullptr);  // ordinal, case-sensitive
    EXPECT_EQ(registry.HasWordlistLocally("Missing001"), nullptr);
    EXPECT_EQ(registry.HasWordlistLocally("../Cache00001"), nullptr);

    // The first argument is the save id, the only key an unpublished list has. The hosted record
    // gets the new id in place, so the same pointer is then found under it.
    registry.UpdateWordlistId("0f8fad5b-d9cb-469f-a165-70867728950e", "New0000001");
    EXPECT_EQ(registry.HasWordlistLocally("New0000001"), unpublished);
}

TEST_F(WordlistFilesTest, HostingIsKeyedBySaveIdAndRemovalTakesEveryCopy) {
    WordlistRegistry registry(files);
    const auto first = List("Code000001", "s1");
    registry.Host(first);
    registry.Host(List("Other00001", "s2"));
    const auto refreshed = List("Code000001", "s1", 5);  // a refreshed row hosts its record again
    registry.Host(refreshed);
    // The save id "s1" is already hosted, so the refreshed record replaces the old one in its
    // position instead of adding a third entry.
    ASSERT_EQ(registry.HostedLists().size(), 2u);
    EXPECT_EQ(registry.HostedLists()[0], refreshed);
    EXPECT_EQ(registry.HasWordlistLocally("Code000001")->Words.size(), 5u);

    registry.SubscribedLists().insert("Code000001");
    // `first` is no longer the hosted object, so removal has to match by the list's keys and not
    // by address. It also drops the subscription, which is checked below.
    EXPECT_TRUE(registry.Remove(*first));  // an older record of the same list
    EXPECT_EQ(registry.HasWordlistLocally("Code000001"), nullptr);
    EXPECT_FALSE(registry.SubscribedLists().contains("Code000001"));

    // A record without a save id gets one when hosted.
    const auto bare = List("Bare000001", "");
    // Hosting is keyed by save id, so an empty one has to be filled; the GUID is written into the
    // caller's record.
    registry.Host(bare);
    EXPECT_TRUE(platform::IsGuidText(bare->SaveId));

    // A new local browser starts from nothing hosted; the run's subscriptions stay.
    registry.SubscribedLists().insert("Other00001");
    registry.BeginBrowser();
    EXPECT_TRUE(registry.HostedLists().empty());
    // A subscription alone does not make a list available: this one was only hosted and has no
    // cache file, so nothing is found once hosting is cleared.
    EXPECT_EQ(registry.HasWordlistLocally("Other00001"), nullptr);
    EXPECT_TRUE(registry.SubscribedLists().contains("Other00001"));
}

}  // namespace
}  // namespace scrivora

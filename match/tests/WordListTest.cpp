// The word-list record, the word loader and its hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/ClientServices.h"
#include "match/words/WordLoaderSelection.h"
#include "match/wordlist/ZoWordlist.h"
#include "net/party/GameSpecRecord.h"
#include "platform/codec/ProtoCodec.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Exercises the word list from its record to the words dealt in a match. The record tests cover
// how an id decides the status and how a list reads and writes its JSON and binary forms. The
// loader tests load the built-in lists, make a list active and ask for buckets of words; a list
// that is too short gives way to a built-in one. The host tests then pass ids to
// MaybeRequestWordlist, which tries the built-in lists, the device and the hub, with hooks
// standing in for the last two.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

TEST(ZoWordlistRecord, StatusAndInternalIds) {
    struct Case {
        const char* id;
        const char* createdBy;
        WordlistStatus status;
    };
    // The id is judged before the creator: "#" is deleted even for the own user, and a blank id is
    // local even when another user is named. Numbers below 20, negative ones included, are
    // internal. Only the remaining ids compare CreatedById with the user, so "20" by "me" is
    // OwnPublished.
    const Case cases[] = {
        {"#", "me", WordlistStatus::RemoteDeleted},     {"", "other", WordlistStatus::OwnOnlyLocal},
        {"  ", "other", WordlistStatus::OwnOnlyLocal},  {"0", "me", WordlistStatus::Internal},
        {"19", "me", WordlistStatus::Internal},         {"-4", "me", WordlistStatus::Internal},
        {"20", "me", WordlistStatus::OwnPublished},     {"AbCdE12345", "me", WordlistStatus::OwnPublished},
        {"AbCdE12345", "other", WordlistStatus::Remote}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ZoWordlist list;
        list.Id = c.id;
        list.CreatedById = c.createdBy;
        EXPECT_EQ(list.Status("me"), c.status);
    }
    EXPECT_TRUE(ZoWordlist::IsInternal("7"));
    EXPECT_FALSE(ZoWordlist::IsInternal("20"));
    // An id that is not a number must not be read as 0, which would make it internal.
    EXPECT_FALSE(ZoWordlist::IsInternal(""));
    EXPECT_FALSE(ZoWordlist::IsInternal("abc"));
}

TEST(ZoWordlistRecord, FileFormAndHubForm) {
    std::string error;
    // Unknown fields such as "Extra" are skipped, and a null word is left out of Words but counted
    // in AbsentWordCount.
    auto list = ZoWordlist::FromJson(
        R"({"Id":"X1","Name":"Pets","Extra":{"a":1},"Lang":1,"Words":["cat",null,"dog"],"CreatedAt":630822816000000000})",
        error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->Words, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(list->AbsentWordCount, 1u);
    EXPECT_EQ(list->Lang, Language::German);
    // Writing uses a fixed field order and fills in defaults for fields that the input lacked. The
    // absent count is not written, so it is lost when a list is saved and read again.
    EXPECT_EQ(
        list->ToJson(),
        R"({"Id":"X1","Name":"Pets","Description":"","CreatedById":"","CreatedByNick":"","CreatedAt":630822816000000000,)"
        R"("UpdatedAt":0,"Lang":1,"Words":["cat","dog"],"Popularity":0,"Flag":0})");
    // Times count 100 ns ticks from 0001-01-01, so 0 prints as that day. 630822816000000000 ticks
    // are 63082281600 s, or 730119 days, which gives 2000-01-01.
    EXPECT_EQ(list->ToString("me"),
              "[ID 'X1' / SaveId '' / Owner '' (Own: False) / WordlistName 'Pets' / WordCount 2 / "
              "Created '2000-01-01 00:00:00Z' / Updated '0001-01-01 00:00:00Z']");
    EXPECT_FALSE(ZoWordlist::FromJson("[1]", error));
    // A null word is tolerated, but a word or language of the wrong type rejects the whole list.
    EXPECT_FALSE(ZoWordlist::FromJson(R"({"Words":[1]})", error));
    EXPECT_FALSE(ZoWordlist::FromJson(R"({"Lang":"x"})", error));

    ZoWordlist small;
    small.Id = "A";
    small.Words = {"ox"};
    small.Flag = ContentFlag::Blocked;
    const platform::Bytes bytes = platform::proto::Encode(small);
    // Only the three fields set above take up bytes; empty strings and zero numbers are left out.
    EXPECT_EQ(bytes, (platform::Bytes{0x0A, 0x01, 'A', 0x4A, 0x02, 'o', 'x', 0x58, 0x02}));
}

// A list of n distinct words "w0".."w(n-1)".
ZoWordlist Numbered(int n, const char* id = "L1") {
    ZoWordlist list;
    list.Id = id;
    list.Name = "numbered";
    for (int i = 0; i < n; ++i) list.Words.push_back("w" + std::to_string(i));
    return list;
}

// Gives each test a loader with the built-in lists loaded, and records its log lines and its
// requests to send logs.
class WordLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { loader.LoadDefaultWordlistsFrom(kAssets); }
    // The set merges repeats, so its size equals count x bucket size only when no word occurs in
    // two buckets or twice in one.
    static std::set<std::string> Flat(const std::vector<std::vector<std::string>>& buckets) {
        std::set<std::string> all;
        for (const auto& bucket : buckets) all.insert(bucket.begin(), bucket.end());
        return all;
    }
    bool Logged(const std::string& text) { return capture.recorder->Text().find(text) != std::string::npos; }

    std::vector<std::string> reported;
    // The lambda runs at once to build the hooks for the constructor. `reported` is declared
    // above, so it exists before the loader can call back.
    WordLoader loader{[this] {
        WordLoaderHooks hooks;
        hooks.markShouldSendLogs = [this](const std::string& reason) { reported.push_back(reason); };
        return hooks;
    }()};
    testsupport::ScopedLogCapture capture;
};

TEST_F(WordLoaderTest, BuiltInListsAreLongEnough) {
    for (Language language : {Language::English, Language::German}) {
        const ZoWordlist* list = loader.DefaultWordlist(language);
        ASSERT_NE(list, nullptr);
        // 80 distinct words is also the least an assigned list needs for 16 buckets of 3, as the
        // bucket cases show, so the fallback list must meet it too.
        EXPECT_GE(std::set<std::string>(list->Words.begin(), list->Words.end()).size(), 80u);
        EXPECT_TRUE(ZoWordlist::IsInternal(list->Id));
    }
    // A language without its own list uses English, and says so.
    loader.UseWordsForLanguage(Language::Korean);
    EXPECT_EQ(loader.ActiveWordlistId(), loader.DefaultWordlist(Language::English)->Id);
    EXPECT_TRUE(Logged("No built-in word list for Korean, using the English one"));
}

TEST_F(WordLoaderTest, BucketCases) {
    struct Case {
        const char* name;
        ZoWordlist list;
        int count, bucketSize;
        std::size_t usedBefore;  // how many of the list's words are in `used`
        bool expectBuiltIn;      // the words come from the built-in list
        bool expectUsedEmptied;
        const char* log;  // a line logged, or ""
    };
    ZoWordlist nearDuplicates = Numbered(0, "ND1");
    for (int i = 0; i < 40; ++i) {
        // Each word goes in twice, plain and with blanks and tags, so the 80 entries pass a count
        // of lines but hold 40 distinct words.
        nearDuplicates.Words.push_back("w" + std::to_string(i));
        nearDuplicates.Words.push_back("  <b>w" + std::to_string(i) + "</b> ");
    }
    // Each case asks for 16 x 3 = 48 words, and 48 x 1.25 = 60 must be unused. With 80 words and
    // 21 used, 59 remain, so `used` is emptied; with 100 words and 39 used, 61 remain and it is
    // kept.
    const Case cases[] = {
        {"exactly 80 words", Numbered(80), 16, 3, 0, false, false, ""},
        {"79 words fall back", Numbered(79), 16, 3, 0, true, false,
         "Tried to retrieve words but listID 'L1' does not contain enough words! Falling back to default: 'English'"},
        {"the 1.25 rule empties used", Numbered(80), 16, 3, 21, false, true, ""},
        {"just enough unused words keep used", Numbered(100), 16, 3, 39, false, false, ""},
        {"entries differing in blanks or tags count once", nearDuplicates, 16, 3, 0, true, false,
         "holds only 40 distinct words! Falling back to default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged by an earlier case could satisfy the check of a later one.
        capture.recorder->Clear();
        loader.AssignActiveWordsList(c.list);
        std::unordered_set<std::string> used;
        for (std::size_t i = 0; i < c.usedBefore; ++i) used.insert("w" + std::to_string(i));
        const auto buckets = loader.GetWords(c.count, c.bucketSize, &used);
        ASSERT_EQ(buckets.size(), static_cast<std::size_t>(c.count));
        for (const auto& bucket : buckets) EXPECT_EQ(bucket.size(), static_cast<std::size_t>(c.bucketSize));
        const std::set<std::string> all = Flat(buckets);
        EXPECT_EQ(all.size(), static_cast<std::size_t>(c.count * c.bucketSize));  // all distinct
        // Tells the lists apart by the first word in sorted order: numbered words start with 'w'
        // and have at most three characters. That holds up to 100 words, since "w100" has four.
        const bool builtIn = all.begin()->front() != 'w' || all.begin()->size() > 3;
        EXPECT_EQ(builtIn, c.expectBuiltIn);
        // A set that started empty must still be empty, so GetWords does not add the words it
        // deals; that is left to the caller.
        EXPECT_EQ(used.empty(), c.expectUsedEmptied || c.usedBefore == 0);
        if (!c.expectUsedEmptied && !c.expectBuiltIn) {
            for (const std::string& word : all) EXPECT_FALSE(used.contains(word)) << word;
        }
        if (*c.log != '\0') {
            EXPECT_TRUE(Logged(c.log)) << capture.recorder->Text();
        }
    }
}

TEST_F(WordLoaderTest, AbsentEntriesAreReportedOnceEach) {
    ZoWordlist list = Numbered(90, "NUL");
    list.AbsentWordCount = 2;
    loader.AssignActiveWordsList(list);
    // The used set is optional: with null, no word is held back.
    loader.GetWords(16, 3, nullptr);
    // Both absent entries give the same text, so the two equal lines show one report per entry,
    // not one per list.
    EXPECT_EQ(reported, (std::vector<std::string>{"Wordlist contained a NULL entry: NUL",
                                                  "Wordlist contained a NULL entry: NUL"}));
    // A list whose entries are all absent is no list.
    ZoWordlist nulls;
    nulls.Id = "N2";
    nulls.AbsentWordCount = 90;
    loader.AssignActiveWordsList(nulls);
    // With no words at all the loader draws from the built-in list, so the caller still gets a
    // word.
    EXPECT_FALSE(loader.GetRandomWord().empty());
    EXPECT_TRUE(Logged("Tried to retrieve words but no words were loaded yet! Falling back to default: 'English'"));
}

TEST_F(WordLoaderTest, RandomWordLeavesUsedAlone) {
    loader.AssignActiveWordsList(Numbered(80));
    std::unordered_set<std::string> used{"w1", "w2"};
    const std::string word = loader.GetRandomWord();
    EXPECT_EQ(word.front(), 'w');
    EXPECT_EQ(used.size(), 2u);
    // Asking for zero buckets gives an empty result.
    EXPECT_TRUE(loader.GetWords(0, 3, &used).empty());
}

TEST_F(WordLoaderTest, AShortBuiltInListRepeatsAcrossBucketsAndReturns) {
    WordLoader tiny;
    // Here the fallback list is itself too short, so there is nothing longer to turn to. 48 words
    // from 5 must repeat, yet a bucket of 3 can still be filled with distinct ones, and the call
    // has to end.
    ZoWordlist builtIn = Numbered(5, "0");
    tiny.LoadDefaultWordlists({{Language::English, builtIn.ToJson()}});
    tiny.AssignActiveWordsList(builtIn);
    const auto buckets = tiny.GetWords(16, 3, nullptr);
    ASSERT_EQ(buckets.size(), 16u);
    for (const auto& bucket : buckets) {
        ASSERT_EQ(bucket.size(), 3u);
        EXPECT_EQ(std::set<std::string>(bucket.begin(), bucket.end()).size(), 3u);  // distinct within a bucket
    }
    EXPECT_TRUE(Logged("holds only 5 distinct words for 48 asked: words repeat across buckets"));
}

// The start analytics name a built-in list by its language; any other id is custom.
TEST_F(WordLoaderTest, ABuiltInListsIdGivesItsLanguage) {
    WordLoader builtIns;
    // Numbered sets no language, so the answer must come from the language each list was loaded
    // under. The id is looked up as well, not computed: German is "3" here but "1" in the assets.
    builtIns.LoadDefaultWordlists(
        {{Language::English, Numbered(5, "0").ToJson()}, {Language::German, Numbered(5, "3").ToJson()}});
    EXPECT_EQ(builtIns.DefaultListLanguage("3"), Language::German);
    EXPECT_EQ(builtIns.DefaultListLanguage("0"), Language::English);
    EXPECT_EQ(builtIns.DefaultListLanguage("77"), std::nullopt);
    EXPECT_EQ(builtIns.DefaultListLanguage(""), std::nullopt);
}

// Host and client behaviour with scripted hooks.
class FollowTheHost : public WordLoaderTest {
protected:
    void SetUp() override {
        // The built-in lists must be loaded before the last line of this method can activate one.
        WordLoaderTest::SetUp();
        loader.Hooks().localPlayerIsHost = [this] { return isHost; };
        loader.Hooks().findLocalList = [this](const std::string& id) -> std::shared_ptr<ZoWordlist> {
            lookups.push_back(id);
            // Null means the device lacks the list, which sends the loader on to the hub.
            return id == "LOCAL1" ? std::make_shared<ZoWordlist>(Numbered(80, "LOCAL1")) : nullptr;
        };
        loader.Hooks().fetchFromHub = [this](const std::string& id, auto onList, auto onFailed) {
            downloads.push_back(id);
            // The callbacks are kept, not called, so a test decides when a download arrives or
            // fails. A second request replaces the first pair.
            pendingList = std::move(onList);
            pendingFail = std::move(onFailed);
        };
        loader.UseWordsForLanguage(Language::English);
    }
    // No value stands for a host that is not known yet, which is neither true nor false.
    std::optional<bool> isHost = false;
    std::vector<std::string> lookups, downloads;
    std::function<void(std::shared_ptr<ZoWordlist>)> pendingList;
    std::function<void()> pendingFail;
};

TEST_F(FollowTheHost, HostAndClient) {
    const std::string builtIn = loader.ActiveWordlistId();
    isHost = true;
    loader.MaybeRequestWordlist("LOCAL1");
    isHost = std::nullopt;  // host unknown
    loader.MaybeRequestWordlist("LOCAL1");
    isHost = false;
    loader.MaybeRequestWordlist(builtIn);  // already active
    loader.MaybeRequestWordlist("");
    // None of the four requests reached a lookup: a host, an unknown host, an active id and an
    // empty id all stop before it.
    EXPECT_TRUE(lookups.empty());
    EXPECT_EQ(loader.ActiveWordlistId(), builtIn);

    loader.MaybeRequestWordlist("LOCAL1");  // on the device: at once
    EXPECT_EQ(loader.ActiveWordlistId(), "LOCAL1");
    loader.MaybeRequestWordlist("1");  // a built-in list by its id
    EXPECT_EQ(loader.ActiveWordlistId(), "1");
    // Still one lookup, so the built-in id "1" was resolved without asking the device.
    EXPECT_EQ(lookups, std::vector<std::string>{"LOCAL1"});

    loader.MaybeRequestWordlist("HUB0000001");
    ASSERT_EQ(downloads, std::vector<std::string>{"HUB0000001"});
    EXPECT_EQ(loader.ActiveWordlistId(), "1");  // the previous list stays until it arrives
    pendingList(std::make_shared<ZoWordlist>(Numbered(85, "HUB0000001")));
    EXPECT_EQ(loader.ActiveWordlistId(), "HUB0000001");

    loader.MaybeRequestWordlist("HUB0000002");
    pendingFail();
    // A failed download changes nothing: the list that arrived before stays active.
    EXPECT_EQ(loader.ActiveWordlistId(), "HUB0000001");
}

TEST_F(FollowTheHost, AHostsIdOutsideTheAlphabetReachesNoLookup) {
    // The host's id comes from another client, so it is checked before any hook sees it.
    // "ABCDEFGHIJK" has only plain letters and fails by its length of 11; the hub ids accepted in
    // these tests have 10.
    for (const char* id : {"../../etc", "a/b", "ABCDEFGHIJK", "co de", "<b>x</b>"}) {
        SCOPED_TRACE(id);
        loader.MaybeRequestWordlist(id);
    }
    EXPECT_TRUE(lookups.empty());
    EXPECT_TRUE(downloads.empty());
    EXPECT_TRUE(Logged("Ignoring the host's word list id"));
}

TEST_F(FollowTheHost, WithoutHubADownloadFailsAndTheListStays) {
    // An empty std::function throws when called, so the loader has to test the hook first and
    // treat its absence as a failed download.
    loader.Hooks().fetchFromHub = nullptr;
    const std::string before = loader.ActiveWordlistId();
    loader.MaybeRequestWordlist("HUB0000003");
    EXPECT_EQ(loader.ActiveWordlistId(), before);
}

TEST(WordListSelectionHook, TheSettingsRecordTakesTheBuiltInListOfTheClientsLoader) {
    GameSpec spec;
    WordListSelection none;
    spec.LoadWordlistForCurrentLanguage(none);  // no loader: no list named
    EXPECT_TRUE(spec.WordListAssetId.empty());

    WordLoaderHooks hooks;
    // The interface language picks the list, not the language in the record: French stays in
    // `spec` while the German list is named.
    hooks.uiLanguage = [] { return Language::German; };
    WordLoader loader(std::move(hooks));
    loader.LoadDefaultWordlistsFrom(kAssets);
    WordLoaderSelection selection(loader);
    spec.Lang = Language::French;
    spec.LoadWordlistForCurrentLanguage(selection);
    EXPECT_EQ(spec.WordListAssetId, "1");
    EXPECT_EQ(spec.WordListName, "Standard (Deutsch)");
    EXPECT_EQ(spec.Lang, Language::French);
    // The loader has the same list active that the record names, so the name shown and the words
    // dealt agree.
    EXPECT_EQ(selection.ActiveWordlistId(), "1");
}

}  // namespace
}  // namespace scrivora

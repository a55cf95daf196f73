// Skeleton data through the content-loading stand-in: the fallback preload and its retry
// once a second, the synchronous answer for a preloaded fallback, and exactly one onFailed
// for every way a load can fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterDictionary.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
using Fault = FileContentLoader::Fault;

// SteppedRuntime is a base class and so is built before the members, which lets content take
// runtime.Queue() in its initialiser. Loads move on only when a test calls Frames, so each test
// decides what has happened by which point.
class SkeletonLoadingTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // The order of these members matters: dictionary is built from catalogue and content, so both
    // come before it and are destroyed after it. The capture comes last and so misses anything
    // logged while the catalogue loads.
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    FileContentLoader content{kAssets, runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    testsupport::ScopedLogCapture capture;

    // Skins are found by their full form, such as "Marlo (Frost)", and bases by the plain name,
    // such as "Quill". The result is null if nothing matches, so tests assert it before use.
    const CharacterObject* ByName(const std::string& combined) const {
        for (const auto& [id, entry] : catalogue->CharObjectById())
            if (entry->CombinedName() == combined) return entry;
        return nullptr;
    }
    // Counters instead of flags, so that a callback that runs twice shows up as 2.
    struct Outcome {
        int completed = 0;
        int failed = 0;
        std::shared_ptr<const SkeletonData> data;
    };
    // Both callbacks keep a reference to outcome, so it has to live until the load has ended; the
    // tests step their frames while it is still in scope.
    void Load(const CharacterObject* entry, Outcome& outcome) {
        dictionary.LoadSkeletonDataAssetAsync(
            entry,
            [&outcome](std::shared_ptr<const SkeletonData> data) {
                ++outcome.completed;
                outcome.data = std::move(data);
            },
            [&outcome] { ++outcome.failed; });
    }
};

TEST_F(SkeletonLoadingTest, FallbacksPreloadThenAnswerSynchronously) {
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->FallbackCharacters().size(), 2u);
    // Start only sets the preload going. Nothing is initialised until frames have run.
    dictionary.Start(*runner, "heads/gu355.png");
    EXPECT_FALSE(dictionary.IsInitialised());
    EXPECT_EQ(dictionary.GU355s_Head(), "heads/gu355.png");
    Frames(3);
    ASSERT_TRUE(dictionary.IsInitialised());
    EXPECT_EQ(content.LoadsStarted(), 2);

    Outcome outcome;
    Load(catalogue->Find(CharacterCatalogue::RIRAVE_ID), outcome);
    EXPECT_EQ(outcome.completed, 1);  // before LoadSkeletonDataAssetAsync returned
    ASSERT_NE(outcome.data, nullptr);
    EXPECT_NE(outcome.data->FindAnimation("Correct_Start"), nullptr);
    // Still the two loads of the preload: the request was answered from what is already held.
    EXPECT_EQ(content.LoadsStarted(), 2);

    // The preloaded skeletons stay when a display lets go of them.
    dictionary.UnloadSkeletonDataAsset(catalogue->Find(CharacterCatalogue::RIRAVE_ID));
    EXPECT_EQ(content.Releases(), 0);
    // Twelve frames of 0.5 make six seconds, which leaves room for several of the once-a-second
    // passes before the log is searched.
    Frames(12, 0.5);
    EXPECT_NE(capture.recorder->Text().find("Finished preloading all fallback characters!"), std::string::npos);

    // A user name keeps its free character for the run.
    const CharacterObject* anna = dictionary.GetFreeCharFromUsername("Anna");
    EXPECT_EQ(anna, catalogue->FreeCharFor("Anna"));
    EXPECT_EQ(dictionary.GetFreeCharFromUsername("Anna"), anna);
}

TEST_F(SkeletonLoadingTest, AFallbackThatNeverLoadsIsRetriedOnceASecond) {
    const CharacterObject* pip = catalogue->Find(CharacterCatalogue::DEFAULT_EQUIPPED_ID);
    ASSERT_TRUE(pip->IsFallbackCharacter);
    // The fault belongs to one skeleton path, so the other fallback loads normally. It is set
    // before Start so that the very first attempt fails as well.
    content.InjectFault(pip->SkeletonDataAssetRef, Fault::LoadFails);
    dictionary.Start(*runner);
    Frames(2);
    // A failed attempt counts as a started load, so two were started but only one fallback is
    // held.
    EXPECT_EQ(content.LoadsStarted(), 2);
    EXPECT_EQ(dictionary.PreloadedFallbackCount(), 1u);
    for (int second = 1; second <= 5; ++second) {
        // Four frames of 0.25 make one second. After the third round the total is 2 + 3 = 5; a
        // sixth would mean that the loaded fallback was fetched again.
        Frames(4, 0.25);
        EXPECT_EQ(content.LoadsStarted(), 2 + second) << "one new load of the missing fallback per second";
    }
    EXPECT_FALSE(dictionary.IsInitialised());
    EXPECT_NE(capture.recorder->Text().find("Making sure we have the missing 1 fallback characters preloaded"),
              std::string::npos);

    // Once the content can be had, the next pass completes the set.
    content.ClearFaults();
    // Two seconds cover the wait for the next pass and the frames its load needs.
    Frames(8, 0.25);
    EXPECT_TRUE(dictionary.IsInitialised());
}

TEST_F(SkeletonLoadingTest, EveryFailurePathCallsOnFailedOnce) {
    const CharacterObject* quill = ByName("Quill");
    ASSERT_NE(quill, nullptr);
    struct Case {
        Fault fault;
        const char* logged;
    };
    // The cases follow the steps of a load: find the locations, check the size still to be
    // downloaded, then load. Each text is searched for as a part of the log, so some leave out the
    // tag with the character's name.
    const Case cases[] = {
        {Fault::InvalidLocations, "[Character Dictionary][Quill] Failed to load resource location: Handle was invalid"},
        {Fault::FailedLocations, "Failed to load resource location: Handle did not complete successfully!"},
        {Fault::NoLocations, "Failed to load resource location: Handle contained no locations"},
        {Fault::EmptyAddress, "Failed to load resource location: address was empty!"},
        {Fault::InvalidSize, "[Character Dictionary][Quill] Failed to load resource size: Handle was invalid"},
        {Fault::FailedSize, "Failed to load resource size: Handle did not complete successfully!"},
        {Fault::NotDownloaded,
         "[Character Dictionary][Quill] Skeleton data for character 'Quill' not fully "
         "downloaded, missing bytes: 4096"},
        {Fault::LoadFails, "[Character Dictionary][Quill] Failed to load skeleton data for character 'Quill'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Faults stay in place until cleared, so without this a case could fail on the fault of
        // the one before.
        content.ClearFaults();
        content.InjectFault(quill->SkeletonDataAssetRef, c.fault);
        capture.recorder->Clear();
        // LoadsStarted runs on through the whole test, so each case compares with its own starting
        // value.
        const int loadsBefore = content.LoadsStarted();
        Outcome outcome;
        Load(quill, outcome);
        Frames(4);
        EXPECT_EQ(outcome.failed, 1);
        EXPECT_EQ(outcome.completed, 0);
        EXPECT_NE(capture.recorder->Text().find(c.logged), std::string::npos) << capture.recorder->Text();
        // Content not on the device is never fetched from here.
        if (c.fault != Fault::LoadFails) {
            EXPECT_EQ(content.LoadsStarted(), loadsBefore);
        }
    }
    CharacterObject noSkeleton = *quill;
    noSkeleton.SkeletonDataAssetRef.clear();
    // No frame is stepped for these two, so onFailed has to run before the call returns.
    const CharacterObject* const broken[] = {nullptr, &noSkeleton};
    for (const CharacterObject* entry : broken) {
        Outcome outcome;
        Load(entry, outcome);
        EXPECT_EQ(outcome.failed, 1);  // at once
    }
}

TEST_F(SkeletonLoadingTest, ConcurrentRequestsShareOneLoadAndUnloadReleasesIt) {
    const CharacterObject* marlo = ByName("Marlo (Frost)");
    ASSERT_NE(marlo, nullptr);
    Outcome first, second;
    Load(marlo, first);
    // No frame has run since the first request, so its load is still under way and the second has
    // to join it.
    Load(marlo, second);
    Frames(4);
    EXPECT_EQ(first.completed, 1);
    EXPECT_EQ(second.completed, 1);
    EXPECT_EQ(first.failed + second.failed, 0);
    EXPECT_EQ(content.LoadsStarted(), 1);
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(first.data->FindAnimation("Correct_Start"), nullptr);  // an older skeleton: whole reactions
    EXPECT_NE(first.data->FindAnimation("Correct"), nullptr);
    EXPECT_EQ(dictionary.RunningLoadCount(), 0u);
    // One unload is enough although two requests were served: requests are not counted. Both
    // outcomes still hold the data, so Releases counts the content being let go, not the end of
    // the object.
    dictionary.UnloadSkeletonDataAsset(marlo);
    EXPECT_EQ(content.Releases(), 1);
}

TEST(SkeletonDataTest, ParsesOnlyWellFormedSkeletons) {
    const auto data = ParseSkeletonData(R"({"Name":"x","Animations":[{"Name":"Idle","Duration":1.5}]})");
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("Idle")->Duration, 1.5f);
    // In turn: no text, a root that is no object, Animations that is no array, an empty name, a
    // negative duration and an element that is no object. One bad animation refuses the whole
    // skeleton, whereas the catalogue skips just the bad entry.
    for (const char* bad : {"", "[]", R"({"Animations":{}})", R"({"Animations":[{"Name":"","Duration":1}]})",
                            R"({"Animations":[{"Name":"a","Duration":-1}]})", R"({"Animations":[3]})"})
        EXPECT_EQ(ParseSkeletonData(bad), nullptr) << bad;
}

}  // namespace
}  // namespace scrivora

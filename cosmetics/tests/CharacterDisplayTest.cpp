// The character display: animation names a skeleton really has, start-then-loop, the
// debounce/refresh/force rules on a stepped clock, placeholders, offsets, and a late load of
// a superseded request.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/DeterministicHasher.h"
#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/CharacterAdjusters.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Checks the character display on a stepped clock, from single parts up to a placer working on the
// real catalogue. The first tests build skeleton data by hand to try name lookup and track
// queueing alone. The fixture then loads the catalogue from the assets folder, starts the
// dictionary, steps it until it is initialised and wires a placer to a skeleton view. Requests go
// to the placer, whose change event raises a counter that tells a request that ran from one that
// was dropped. Loads finish only as frames are stepped, so the state right after a call differs
// from the state some frames later.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
using A = CharAnimController::CharAnimation;

// Clips keep the order of the list, which matters because the lookup by prefix takes the first
// match. The duration matters too: a clip as short as 0.001 s is left out of that search.
std::shared_ptr<const SkeletonData> Skeleton(std::vector<std::pair<std::string, float>> clips) {
    auto data = std::make_shared<SkeletonData>();
    data->Name = "test-skeleton";
    for (auto& [name, duration] : clips)
        data->Animations.push_back(
            std::make_shared<const SkeletonAnimationClip>(SkeletonAnimationClip{name, duration}));
    return data;
}

TEST(CharAnimControllerTest, NamesTheSkeletonHas) {
    testsupport::SteppedRuntime rt;
    auto* object = platform::SceneObject::Create("skeleton");
    auto* view = object->AddComponent<SkeletonView>();
    auto* controller = object->AddComponent<CharAnimController>();
    EXPECT_EQ(controller->GetAnimName(A::Idle), std::make_pair(std::string("idle"), false));  // no data yet
    // Each name is here for one rule. "--idle_wip" comes first but is passed over, so Idle gives
    // "Idle_a" and not the later "idle_b"; "TestIdle" and "test_lose" hold the word but do not
    // begin with it.
    view->skeletonData = Skeleton({{"--idle_wip", 1},
                                   {"Idle_a", 1},
                                   {"TestIdle", 1},
                                   {"idle_b", 1},
                                   {"Win", 2},
                                   {"think", 0.001f},
                                   {"Correct_Start", 1},
                                   {"--emote", 1},
                                   {"test_lose", 1}});
    // The flag tells a real match from the default: a failed lookup still gives "idle", although
    // this skeleton has no clip spelled so. A caller must check the flag before playing the name.
    const struct {
        A asked;
        const char* name;
        bool found;
    } cases[] = {
        {A::Correct_Start, "Correct_Start", true},  // exact, as the skeleton spells it
        {A::Win_Loop, "Win", true},                 // the plain member as fallback
        {A::Win_StartThenLoop, "Win", true},
        {A::Idle, "Idle_a", true},  // the first name with the prefix, in skeleton order
        {A::Think, "think", true},  // skipped for its length, but named exactly
        {A::Emote, "idle", false},  // "--" names are never matched by prefix
        {A::Lose_Start, "idle", false},
        {A::Draw, "idle", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controller->GetAnimName(c.asked), std::make_pair(std::string(c.name), c.found)) << int(c.asked);
}

// The delay counts from the end of the clip before: "a" lasts 1 s and the delay is 0.5 s, so "b"
// starts at 1.5 s. At 1.4 s "a" is still current; at 1.6 s "b" is, and the 0.1 s beyond its start
// is carried into its track time.
TEST(SkeletonStandInTest, QueuedEntriesFollowAfterTheirDelay) {
    SkeletonAnimationState state;
    auto data = Skeleton({{"a", 1}, {"b", 2}});
    state.SetAnimation(0, data->Animations[0], false);
    state.AddAnimation(0, data->Animations[1], true, 0.5f);
    state.Update(1.4f);
    EXPECT_EQ(state.GetCurrent(0)->Animation->Name, "a");
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0)->Animation->Name, "b");
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime, 0.1f, 1e-5);
    EXPECT_TRUE(state.GetCurrent(0)->Loop);
    state.SetEmptyAnimation(0, 0);
    // Clearing leaves an entry on the track that reports itself as empty, so a null check alone
    // does not tell that nothing plays.
    EXPECT_TRUE(state.GetCurrent(0)->IsEmptyAnimation());
}

// The stand-in's skeleton data is named after its file.
std::string SkeletonName(const CharacterObject* c) {
    return std::filesystem::path(c->SkeletonDataAssetRef).stem().string();
}

// The stepped runtime is a base class, so it exists before the members below, which need its queue
// and its scene.
class CharacterPlacerTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // Declaration order counts from here on: the dictionary is built from the catalogue and the
    // content loader, so both must stand above it.
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    FileContentLoader content{kAssets, runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    platform::SceneObject* placerObject = platform::SceneObject::Create("placer");
    platform::SceneObject* skeletonObject = platform::SceneObject::Create("skeleton", placerObject);
    SkeletonView* view = skeletonObject->AddComponent<SkeletonView>();
    CharacterPlacer* placer = placerObject->AddComponent<CharacterPlacer>();
    int changes = 0;

    // Everything is wired before the first request, and the frames let the dictionary finish its
    // start. A failed ASSERT here keeps the test body from running on a half-built fixture.
    void SetUp() override {
        ASSERT_NE(catalogue, nullptr);
        placer->Characters = &dictionary;
        placer->SkelGraphic = view;
        placer->SkelTransform = &platform::RectTransform::Of(*skeletonObject);
        placer->OnCharacterChanged.Subscribe([this](const CharacterObject*) { ++changes; });
        dictionary.Start(*runner);
        Frames(3);
        ASSERT_TRUE(dictionary.IsInitialised());
    }
    // The placer goes before the catalogue it uses.
    void TearDown() override { platform::SceneObject::DestroyImmediate(placerObject); }
    // A base character that is no fallback, and one of its skins.
    const CharacterObject* Base(int n = 0) const {
        // The count goes down only for characters that pass both checks, since n-- is evaluated
        // last. Base(1) therefore skips the first match, which takes n from 1 to 0, and returns
        // the second.
        for (const CharacterObject* c : catalogue->BaseCharacterObjectsList())
            if (!c->IsFallbackCharacter && !c->AvailableSkins.empty() && n-- == 0) return c;
        // Reached when the catalogue has too few matches. The tests use the result without a null
        // check, so they need at least two base characters with skins that are no fallbacks.
        return nullptr;
    }
    // Runs a request and reports whether it went ahead (it raises the change event).
    bool Runs(std::function<void()> request) {
        const int before = changes;
        request();
        // Six frames of 0.01 s let a load finish but advance the clock by only 0.06 s, so a call
        // right after this one still falls within the 100 ms debounce.
        Frames(6, 0.01);
        return changes != before;
    }
};

TEST_F(CharacterPlacerTest, StartThenLoopLeavesTheStartPartAndNoneClearsTheTrack) {
    const CharacterObject* character = Base();
    placer->SetCharacter(character, A::Idle);
    Frames(6);
    ASSERT_EQ(view->skeletonData->Name, SkeletonName(character));
    // The combined value is split at once: the placer stores and plays Win_Start without looping,
    // and Win_Loop follows on the same track.
    placer->SetAnimation(A::Win_StartThenLoop);
    EXPECT_EQ(placer->Animation, A::Win_Start);
    const SkeletonTrackEntry* entry = view->AnimationState.GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Animation->Name, "Win_Start");
    EXPECT_FALSE(entry->Loop);
    // Steps past the end of the start clip at 0.1 s a frame. The cast cuts off the fraction and
    // the two extra frames make up for it: 1.25 s gives 12 + 2 frames, or 1.4 s.
    Frames(int(entry->Animation->Duration / 0.1f) + 2);
    EXPECT_EQ(view->AnimationState.GetCurrent(0)->Animation->Name, "Win_Loop");
    EXPECT_TRUE(view->AnimationState.GetCurrent(0)->Loop);
    EXPECT_EQ(view->startingAnimation, "Win_Loop");
    placer->SetAnimation(A::None);
    EXPECT_TRUE(view->AnimationState.GetCurrent(0)->IsEmptyAnimation());
}

TEST_F(CharacterPlacerTest, DebounceRefreshAndForce) {
    const CharacterObject* character = Base();
    EXPECT_TRUE(Runs([&] { placer->SetCharacter(character, A::Idle); }));
    ASSERT_EQ(placer->CurrentlySetCharacter, character);
    ASSERT_FALSE(placer->UsingFallback());
    // The first identical call runs: the debounce had not been asked yet.
    EXPECT_TRUE(Runs([&] { placer->SetCharacter(character, A::Idle); }));
    EXPECT_FALSE(Runs([&] { placer->SetCharacter(character, A::Idle); }));  // within 100 ms
    Frame(0.1);
    // The last call that ran was 0.22 s ago: two runs of 0.06 s and the single frame of 0.1 s.
    EXPECT_TRUE(Runs([&] { placer->SetCharacter(character, A::Idle); }));
    Frame(0.1);
    // A refresh raises no change event, so Runs reports false for it even though it is not
    // ignored, as the next call shows.
    EXPECT_FALSE(Runs([&] { placer->SetCharacter(character, A::Idle, true, true); }));  // a refresh
    EXPECT_FALSE(Runs([&] { placer->SetCharacter(character, A::Idle); }));  // the refresh restarted the interval
    // Force passes the debounce with or without the refresh flag; both calls come only 0.06 s
    // after the one before.
    EXPECT_TRUE(Runs([&] { placer->SetCharacter(character, A::Idle, true, true, true); }));
    EXPECT_TRUE(Runs([&] { placer->SetCharacter(character, A::Idle, true, false, true); }));
    // Another animation is another request.
    EXPECT_TRUE(Runs([&] { placer->SetCharacter(character, A::Think); }));
}

TEST_F(CharacterPlacerTest, PlaceholderWhileLoadingAndWhenNotDownloaded) {
    const CharacterObject* character = Base();
    // The index depends only on the catalogue id and the count, so one character gets the same
    // placeholder each time and the test can work it out beforehand.
    const std::size_t index = CharacterPlacer::PlaceholderIndex(character->PlayfabCatalogID, 2);
    const CharacterObject* placeholder = dictionary.PreloadedFallbackAt(index).first;
    placer->SetCharacter(character);
    EXPECT_EQ(placer->CurrentlySetCharacter, placeholder);  // target, then its placeholder
    EXPECT_EQ(changes, 2);
    // Both events came within the call itself, before any frame. The view stays disabled until the
    // load has ended, and the third event then brings the real character.
    EXPECT_FALSE(view->Enabled());
    Frames(6);
    EXPECT_EQ(placer->CurrentlySetCharacter, character);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(view->Enabled());

    const CharacterObject* other = Base(1);
    // The fault is tied to this one asset path, so the placeholder can still be shown. After the
    // failed load it is the final state and no longer a stage on the way: the view is enabled and
    // displays the placeholder's skeleton.
    content.InjectFault(other->SkeletonDataAssetRef, FileContentLoader::Fault::NotDownloaded);
    int failed = 0;
    placer->SetCharacterAsync(other, A::Idle, true, {}, [&] { ++failed; });
    Frames(6);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(view->Enabled());
    EXPECT_TRUE(placer->UsingFallback());
    const CharacterObject* expected =
        dictionary.PreloadedFallbackAt(CharacterPlacer::PlaceholderIndex(other->PlayfabCatalogID, 2)).first;
    EXPECT_EQ(placer->CurrentlySetCharacter, expected);
    EXPECT_EQ(view->skeletonData->Name, SkeletonName(expected));
}

TEST_F(CharacterPlacerTest, PlaceholderIndexIsTheUnsignedMagnitudeOfTheHash) {
    EXPECT_EQ(CharacterPlacer::PlaceholderIndex("", 7), std::size_t(371857150u % 7));
    int checked = 0;
    for (const auto& [id, entry] : catalogue->CharObjectById()) {
        const std::int32_t h = FixedStringHash(id);
        if (h >= 0) continue;
        // Negating in unsigned arithmetic gives the magnitude without signed overflow. For a hash
        // of -4 it yields 4 and so index 1, while converting -4 directly would give 4294967292 and
        // index 0.
        EXPECT_EQ(CharacterPlacer::PlaceholderIndex(id, 3), std::size_t((0u - std::uint32_t(h)) % 3u)) << id;
        ++checked;
    }
    // Without this the test would pass with nothing checked if no id in the catalogue had a
    // negative hash.
    EXPECT_GT(checked, 0);
    // The smallest hash has no signed magnitude; its unsigned one is 2147483648.
    EXPECT_EQ(0u - std::uint32_t(INT_MIN), 2147483648u);
}

TEST_F(CharacterPlacerTest, OffsetsFallBackToTheBaseAndStayWithoutEntry) {
    const CharacterObject* base = Base();
    const CharacterObject* skin = base->AvailableSkins.front();
    placer->PositionTypeToSet = PositionType::AnchoredPosition;
    // Only the base has an entry, so the skin's request must find it through its base character.
    placer->Avatars.push_back({"base", base, {10, 20}, {2, 3}});
    placer->SetCharacter(skin);
    Frames(6);
    auto& rect = platform::RectTransform::Of(*skeletonObject);
    EXPECT_EQ(rect.AnchoredPosition(), (platform::Vector2{10, 20}));
    EXPECT_EQ(rect.LocalScale().y, 3);
    // This character has no entry of its own or through a base. The earlier position stays; it is
    // not reset to zero.
    placer->SetCharacter(Base(1));
    Frames(6);
    EXPECT_EQ(rect.AnchoredPosition(), (platform::Vector2{10, 20}));
}

TEST_F(CharacterPlacerTest, ALateLoadOfASupersededRequestChangesNothing) {
    const CharacterObject* first = Base();
    const CharacterObject* second = Base(1);
    // No frame runs between the two requests, so the first load is still open when the second
    // replaces it. Each request raises the generation by one, hence 2 at the end.
    placer->SetCharacter(first);
    placer->SetCharacter(second);
    Frames(6);
    EXPECT_EQ(placer->CurrentlySetCharacter, second);
    EXPECT_EQ(view->skeletonData->Name, SkeletonName(second));
    EXPECT_FALSE(placer->UsingFallback());
    EXPECT_EQ(placer->RequestGeneration(), 2u);
}

// At shutdown the client's dictionary can go before the scene objects that show its
// characters: a placer disabled then lets go of nothing (it would read freed memory).
TEST_F(CharacterPlacerTest, APlacerOutlivingItsDictionaryReleasesNothingWhenDisabled) {
    auto shortLived = std::make_unique<CharacterDictionary>(catalogue, content);
    shortLived->Start(*runner);
    Frames(3);
    placer->Characters = shortLived.get();
    placer->SetCharacter(Base());
    Frames(6);
    // The character itself must be loaded here; with only a placeholder showing, disabling would
    // not test the release of a loaded character.
    ASSERT_FALSE(placer->UsingFallback());
    shortLived.reset();
    // There is no expectation to check: the test passes if switching off and on again gets through
    // without touching the destroyed dictionary.
    placerObject->SetActive(false);
    placerObject->SetActive(true);
}

TEST_F(CharacterPlacerTest, FlipReloadsThroughThePlaceholderAndEndsOnTheCharacter) {
    const CharacterObject* character = Base();
    placer->SetCharacter(character);
    Frames(6);
    const int before = view->initialisations;
    placer->Flip(true, false);
    EXPECT_TRUE(view->initialFlipX);
    EXPECT_FALSE(view->initialFlipY);
    EXPECT_TRUE(placer->UsingFallback());  // the preloaded placeholder answers at once
    Frames(6);
    EXPECT_FALSE(placer->UsingFallback());
    EXPECT_EQ(view->skeletonData->Name, SkeletonName(character));
    // One initialisation is for the placeholder and one for the reloaded character, both with the
    // new flip.
    EXPECT_EQ(view->initialisations, before + 2);
}

TEST_F(CharacterPlacerTest, OffsetterFollowsThePlacerAndTheMaskFollowsTheScale) {
    const CharacterObject* base = Base();
    platform::SceneObject* badge = platform::SceneObject::Create("badge", placerObject);
    auto* offsetter = placerObject->AddComponent<CharObjectOffsetter>();
    // Disabled while it is being wired, so that enabling it finds the target and the entries
    // already in place.
    offsetter->SetEnabled(false);
    offsetter->ToAdjust = &platform::RectTransform::Of(*badge);
    offsetter->Offsets.push_back({"base", base, {4, 5, 0}, {2, 2, 1}});
    offsetter->SetEnabled(true);
    testsupport::ScopedLogCapture log;
    placer->SetCharacter(base->AvailableSkins.front());  // a skin uses its base's entry
    Frames(6);
    EXPECT_EQ(offsetter->ToAdjust->LocalPosition().x, 4);
    EXPECT_EQ(offsetter->ToAdjust->LocalScale().x, 2);
    placer->SetCharacter(Base(1));
    Frames(6);
    // A character without an entry is logged and the target keeps its last offset, as the next
    // check shows.
    EXPECT_NE(log.recorder->Text().find("No offset entry defined for placer!"), std::string::npos);
    EXPECT_EQ(offsetter->ToAdjust->LocalPosition().x, 4);

    platform::SceneObject* slot = platform::SceneObject::Create("slot");
    auto* mask = slot->AddComponent<platform::RectMask>();
    auto* adjuster = slot->AddComponent<LobbyAvatarMaskScaleAdjuster>();
    adjuster->Mask = mask;
    adjuster->MagicCoefficient = 2;
    adjuster->MaskValues = {1, 2, 3, 4};
    // With scale 0.5 and coefficient 2 the padding comes out equal to the mask values, the first
    // on the left and the fourth on top. Other numbers would change it.
    adjuster->SetScale({0.5f, 0.5f, 0});  // the grid's z of 0: the slot keeps 1, its buttons stay hittable
    EXPECT_EQ(mask->padding.top, 4);
    EXPECT_EQ(mask->padding.left, 1);
    EXPECT_EQ(platform::RectTransform::Of(*slot).LocalScale().x, 0.5f);
    EXPECT_EQ(platform::RectTransform::Of(*slot).LocalScale().z, 1);
}

}  // namespace
}  // namespace scrivora

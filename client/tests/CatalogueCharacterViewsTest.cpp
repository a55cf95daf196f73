// The client's heads and placed characters over the real catalogue: a head of an unknown
// id shows the fallback character's head and fades to grey at 0.8 of its size; a placed
// character gets a shadow that follows it exactly while the "Character shadows" setting is
// on; animation lengths come from the preloaded skeletons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/CatalogueCharacterViews.h"
#include "client/tests/ClientRig.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/ContentLoading.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using testing::kAssets;

// Builds the views over the real catalogue inside a runtime stepped by hand. The runtime is a base
// class, so it exists before the members that use its queue. The members themselves are built in
// declaration order, and that order matters: the catalogue and content feed the dictionary, and
// the dictionary feeds the views.
class CatalogueCharacterViewsTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    void SetUp() override {
        ASSERT_NE(catalogue, nullptr);
        // The 120 set here is the size behind the card head's expected offset of -0.05f * 120.
        platform::RectTransform::Of(*area).SetSizeDelta({120, 140});
    }
    // The area is a plain pointer owned by no member, so it is destroyed here, while the views and
    // the dictionary still exist.
    void TearDown() override { platform::SceneObject::DestroyImmediate(area); }
    // Kept out of SetUp so that a test can look at the views before the dictionary has loaded. The
    // three frames let the loading finish.
    void Start() {
        dictionary.Start(*runner);
        Frames(3);
        ASSERT_TRUE(dictionary.IsInitialised());
    }
    // Returns the base character at position skip, not counting fallback characters, or null when
    // there are too few. The count drops only for characters that pass the first test: with
    // fallback, A, B and skip 1, the fallback leaves it at 1, A lowers it to 0 and B is returned.
    const CharacterObject* Base(std::size_t skip) const {
        for (const CharacterObject* c : catalogue->BaseCharacterObjectsList())
            if (!c->IsFallbackCharacter && skip-- == 0) return c;
        return nullptr;
    }

    testsupport::ScopedLogCapture log;
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    FileContentLoader content{kAssets, runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    bool shadows = false;
    // The setting is read through the captured fixture, so changing shadows during a test reaches
    // views that are already built.
    CatalogueCharacterViews views{dictionary, kAssets, [this] { return shadows; }};
    platform::SceneObject* area = platform::SceneObject::Create("Area");
};

TEST_F(CatalogueCharacterViewsTest, AHeadOfAnUnknownIdShowsTheFallbackAndFadesToGrey) {
    Start();
    PlayerHeadView& head = views.AddHead(*area, true);
    head.Init("no-such-character", "Ann", HeadState::Colored, false, false);
    auto* avatar = area->GetComponent<PlayerAvatarHead>();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->HeadColored->GetSprite(), nullptr) << "the fallback character's head";
    EXPECT_EQ(avatar->Nick->Text(), "Ann");
    head.TransitionTo(HeadState::Gray);
    EXPECT_EQ(head.State(), HeadState::Gray);
    // The fade takes 0.2 s, so after 0.1 s it is halfway. The three further frames bring the total
    // to 0.4 s, well past its end, and the grey head then rests at its final size.
    Frame(0.1);
    EXPECT_TRUE(avatar->IsFading) << "0.2 s cross-fade";
    Frames(3, 0.1);
    EXPECT_FALSE(avatar->IsFading);
    EXPECT_FLOAT_EQ(avatar->HeadGrayTransform->LocalScale().x, 0.8f);
}

// A card's head (no nick) stands per character: an older-skeleton character's lower, the
// next character's back in the middle, both looks alike.
TEST_F(CatalogueCharacterViewsTest, ACardsHeadStandsPerCharacter) {
    Start();
    const CharacterObject* tomble = nullptr;
    for (const CharacterObject* c : catalogue->BaseCharacterObjectsList())
        if (c->Name == "Tomble") tomble = c;
    ASSERT_NE(tomble, nullptr);
    PlayerHeadView& head = views.AddHead(*area, false);
    auto* avatar = area->GetComponent<PlayerAvatarHead>();
    ASSERT_NE(avatar, nullptr);
    const auto y = [](platform::Image* look) {
        return platform::RectTransform::Of(look->Object()).AnchoredPosition().y;
    };
    head.Init(tomble->PlayfabCatalogID, "", HeadState::Colored, false, false);
    // That is 6 units below the middle. Both looks must share the offset, or the head would jump
    // while fading from one to the other.
    EXPECT_FLOAT_EQ(y(avatar->HeadColored), -0.05f * 120);
    EXPECT_FLOAT_EQ(y(avatar->HeadGreyscale), -0.05f * 120);
    EXPECT_NE(avatar->HeadColored->GetSprite(), nullptr);
    // The same head is filled again on purpose: the new character must clear the -6 left by the
    // previous one.
    head.Init(catalogue->BaseCharacterObjectsList().front()->PlayfabCatalogID, "", HeadState::Colored, false, false);
    EXPECT_FLOAT_EQ(y(avatar->HeadColored), 0);
}

TEST_F(CatalogueCharacterViewsTest, AShadowFollowsThePlacedCharacterWhileTheSettingIsOn) {
    Start();
    views.PlaceCharacter(*area, Base(0)->PlayfabCatalogID, CharacterAnim::Idle);
    Frames(3);
    EXPECT_EQ(area->GetComponentInChildren<CharacterShadow>(true), nullptr) << "off by default";

    shadows = true;
    // The setting takes effect when a character is placed, so a new placement follows each change
    // of the flag.
    views.PlaceCharacter(*area, Base(1)->PlayfabCatalogID, CharacterAnim::Draw);
    Frames(4);
    auto* shadow = area->GetComponentInChildren<CharacterShadow>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->ShadowProxy, nullptr);
    EXPECT_EQ(shadow->ShadowProxy->UsedCharacter, Base(1));
    ASSERT_NE(shadow->shadowOutput, nullptr);
    EXPECT_TRUE(shadow->shadowOutput->Object().ActiveInHierarchy());
    EXPECT_GT(shadow->ShadowProxy->Copies(), 0) << "the animation was copied";

    // The next character of the area takes the same shadow along.
    views.PlaceCharacter(*area, Base(2)->PlayfabCatalogID, CharacterAnim::Idle);
    Frames(4);
    // One shadow in all means the second placement reused it, which is also why the pointer taken
    // earlier can still be read.
    EXPECT_EQ(area->GetComponentsInChildren<CharacterShadow>(true).size(), 1u);
    EXPECT_EQ(shadow->ShadowProxy->UsedCharacter, Base(2));

    // Turned off, the next placement hides it.
    shadows = false;
    views.PlaceCharacter(*area, Base(0)->PlayfabCatalogID, CharacterAnim::Idle);
    Frames(2);
    // The shadow is switched off rather than destroyed, so its output can still be asked.
    EXPECT_FALSE(shadow->shadowOutput->Object().ActiveSelf());
}

TEST_F(CatalogueCharacterViewsTest, AnimationLengthsComeFromThePreloadedSkeletons) {
    EXPECT_EQ(views.AnimationSeconds(CharacterAnim::Idle), 0.0f) << "before the placeholders are in";
    Start();
    EXPECT_GT(views.AnimationSeconds(CharacterAnim::Idle), 0.0f);
    EXPECT_GT(views.AnimationSeconds(CharacterAnim::Win_StartThenLoop), 0.0f);
    // An empty id gives no picture here, while a head with an unknown id falls back to another
    // character.
    EXPECT_EQ(views.SmallAvatar(""), nullptr);
    EXPECT_NE(views.SmallAvatar(Base(0)->PlayfabCatalogID), nullptr);
}

}  // namespace
}  // namespace scrivora

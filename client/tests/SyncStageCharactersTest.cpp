// The Sync stage's characters and phone curtain as the composition root fills them: with
// the client's views a desk's or cell's area shows the catalogue's character as an
// animated skeleton in the animation the stage asks for, in place of the stage's own
// figure; an id the catalogue does not know shows its fallback. The phone stage's curtain is the shop's curtain mover
// over two halves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/AudienceCharacterWiring.h"
#include "client/CatalogueCharacterViews.h"
#include "client/SyncMatchRoot.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterDictionary.h"
#include "catalogue/ContentLoading.h"
#include "core/GlobalVars.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "modes/sync/stage/PhoneCurtain.h"
#include "modes/sync/stage/SyncStage.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "client/tests/ClientRig.h"

namespace scrivora {
namespace {

using testing::kAssets;

class SyncStageCharactersTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    void SetUp() override {
        ASSERT_NE(catalogue, nullptr);
        dictionary.Start(*runner);
        Frames(3);
        ASSERT_TRUE(dictionary.IsInitialised());
        platform::RectTransform::Of(*area).SetSizeDelta({96, 116});
        figure = platform::SceneObject::Create("Figure", area);
    }
    void TearDown() override { platform::SceneObject::DestroyImmediate(area); }

    const CharacterPlacer* Placer() const {
        const platform::SceneObject* animated = area->FindChild("AnimatedCharacter");
        return animated != nullptr ? animated->GetComponent<CharacterPlacer>() : nullptr;
    }

    testsupport::ScopedLogCapture log;
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    FileContentLoader content{kAssets, runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    CatalogueCharacterViews views{dictionary, kAssets, [] { return false; }};
    platform::SceneObject* area = platform::SceneObject::Create("CharPlacer");
    platform::SceneObject* figure = nullptr;
};

// The Chain and Sync players' audience heads show the character the stage's desks give a name.
TEST_F(SyncStageCharactersTest, AnAudienceNameTakesTheCharacterTheStageGivesIt) {
    const SyncStageServices stage = MakeSyncStageServices({nullptr, kAssets, nullptr, &dictionary, nullptr});
    const auto audience = AudienceCharacterOf(&dictionary);
    const std::string character = audience("viewer42");
    EXPECT_FALSE(character.empty());
    EXPECT_EQ(character, stage.FreeChar("viewer42"));
    EXPECT_EQ(AudienceCharacterOf(nullptr)("viewer42"), "") << "no catalogue: the default head";
}

TEST_F(SyncStageCharactersTest, AnAreaShowsTheAnimatedCharacterInPlaceOfTheFigure) {
    const std::string rirave = "2699d71d-815c-484e-9a25-77b51dddcbde";
    // Without the views the area keeps the stage's own figure.
    const SyncStageServices blank = MakeSyncStageServices({nullptr, kAssets, nullptr, &dictionary, nullptr});
    blank.PlaceCharacter(*area, rirave, CharacterAnim::Idle);
    EXPECT_TRUE(figure->ActiveSelf());
    EXPECT_EQ(Placer(), nullptr);

    const SyncStageServices stage = MakeSyncStageServices({nullptr, kAssets, &views, &dictionary, nullptr});
    ASSERT_NE(stage.characterHead(rirave), nullptr);
    stage.PlaceCharacter(*area, rirave, CharacterAnim::Draw);
    Frames(6, 0.05);
    const CharacterPlacer* placer = Placer();
    ASSERT_NE(placer, nullptr);
    ASSERT_NE(placer->CurrentlySetCharacter, nullptr);
    EXPECT_EQ(placer->CurrentlySetCharacter->PlayfabCatalogID, rirave);
    EXPECT_EQ(placer->Animation, CharacterPlacer::CharAnimation::Draw);
    EXPECT_FALSE(figure->ActiveSelf());

    // The same area takes the next character on its one placer, here in the idle animation.
    const CharacterObject* other = nullptr;
    for (const CharacterObject* c : catalogue->BaseCharacterObjectsList())
        if (c->PlayfabCatalogID != rirave && !c->IsFallbackCharacter) other = c;
    ASSERT_NE(other, nullptr);
    stage.PlaceCharacter(*area, other->PlayfabCatalogID, CharacterAnim::Idle);
    Frames(6, 0.05);
    EXPECT_EQ(Placer(), placer);
    EXPECT_EQ(placer->CurrentlySetCharacter, other);
    EXPECT_EQ(placer->Animation, CharacterPlacer::CharAnimation::Idle);

    // An id the catalogue does not know shows the catalogue's fallback character.
    stage.PlaceCharacter(*area, "no-such-character", CharacterAnim::Idle);
    Frames(6, 0.05);
    ASSERT_NE(placer->CurrentlySetCharacter, nullptr);
    EXPECT_EQ(placer->CurrentlySetCharacter->PlayfabCatalogID, rirave);
}

TEST_F(SyncStageCharactersTest, ThePhoneStagesCurtainSlidesItsHalvesOpenAndShut) {
    GlobalVars::SetIsMobile(true);
    const SyncStageServices stage = MakeSyncStageServices({nullptr, kAssets, nullptr, nullptr, nullptr});
    platform::RectTransform::Of(*area).SetSizeDelta({1280, 720});
    const SyncStagePieces pieces = BuildSyncStage(*area, stage);
    GlobalVars::SetIsMobile(false);
    PhoneCurtain* curtain = pieces.phoneCurtain;
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(PhoneCurtain::Instance(), curtain);
    platform::SceneObject* left = curtain->Object().FindChild("LeftCurtain");
    platform::SceneObject* right = curtain->Object().FindChild("RightCurtain");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const auto x = [](platform::SceneObject* half) { return platform::RectTransform::Of(*half).AnchoredPosition().x; };
    Frames(2, 0.05);
    EXPECT_FALSE(curtain->IsOpen());
    const float leftClosed = x(left);
    const float rightClosed = x(right);
    EXPECT_LT(leftClosed, 0);
    EXPECT_GT(rightClosed, 0);

    curtain->Open();
    EXPECT_TRUE(curtain->IsOpen());
    Frames(10, 0.05);
    EXPECT_LT(x(left), leftClosed - 600) << "the left half went out past the side";
    EXPECT_GT(x(right), rightClosed + 600);
    curtain->Close();
    EXPECT_FALSE(curtain->IsOpen());
    Frames(10, 0.05);
    EXPECT_FLOAT_EQ(x(left), leftClosed);
    EXPECT_FLOAT_EQ(x(right), rightClosed);
}

}  // namespace
}  // namespace scrivora

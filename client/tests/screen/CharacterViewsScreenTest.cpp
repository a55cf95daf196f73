// The client's heads and placed characters (CatalogueCharacterViews over the real
// catalogue and its skeletons) on the screens that show them, in the software renderer
// against committed references: the lobby of four players with characters in the slots
// and the waiting heads mid-fade, a waiting head's nick tooltip, a battle-royale seat row,
// the ending's podium, the phone ceremony's curtain opening and the shop's preview. SCRIVORA_UPDATE_SCREENSHOTS=1
// rewrites the references.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/CatalogueCharacterViews.h"
#include "client/LobbySlotCharacters.h"
#include "client/SyncMatchRoot.h"
#include "client/tests/ClientRig.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/ContentLoading.h"
#include "cosmetics/shop/Shop.h"
#include "cosmetics/shop/ShopScreen.h"
#include "lobby/cards/WaitForPlayersCharHeadRow.h"
#include "lobby/screen/LobbySlotCards.h"
#include "lobby/tests/screen/LobbyScreenRig.h"
#include "match/ending/EndingScreen.h"
#include "match/ending/ceremony/EndingAwardCeremony.h"
#include "match/ending/tests/EndingTestSupport.h"
#include "modes/ai/royale/ships/tests/ShipsRig.h"
#include "modes/sync/stage/BigCurtain.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenSettings.h"
#include "ui/scaling/ScreenCanvas.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

using testing::kAssets;

void ExpectClientScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("client/tests/data", actual, name);
}

// The distinct colours of a rectangle of the image (x, y from the top left).
std::size_t ColoursIn(const platform::RgbaImage& image, int x0, int y0, int width, int height) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) {
            const auto* p = image.Pixel(std::uint32_t(x), std::uint32_t(y));
            colours.insert(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
        }
    return colours.size();
}

void Camera(platform::Runtime& runtime) {
    platform::SceneObject::Create(runtime, "Main Camera")->AddComponent<platform::Camera2D>()->backgroundColor = {
        0.96f, 0.93f, 0.86f, 1};
}

// The client's character pieces on a runtime of the test's: the catalogue, its loader on
// the runtime's queue, the dictionary started on `owner` and the views over them.
struct ClientCharacterPieces {
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    std::unique_ptr<FileContentLoader> content;
    std::unique_ptr<CharacterDictionary> dictionary;
    std::unique_ptr<CatalogueCharacterViews> views;

    void Make(platform::Runtime& runtime) {
        content = std::make_unique<FileContentLoader>(kAssets, runtime.Queue());
        dictionary = std::make_unique<CharacterDictionary>(catalogue, *content);
        views = std::make_unique<CatalogueCharacterViews>(*dictionary, kAssets, [] { return false; });
    }
    // The first `n` base characters that are no fallback, by catalogue id.
    std::vector<std::string> Ids(std::size_t n) const {
        std::vector<std::string> ids;
        for (const CharacterObject* c : catalogue->BaseCharacterObjectsList())
            if (!c->IsFallbackCharacter && ids.size() < n) ids.push_back(c->PlayfabCatalogID);
        return ids;
    }
};

TEST(CharacterViewsScreen, TheLobbyOfFourShowsPlacedCharactersAndHeadsFadingIn) {
    ClientCharacterPieces pieces;
    lobby_test::LobbyScreenRig rig(4, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        pieces.Make(d.runtime);
        CatalogueCharacterViews& views = *pieces.views;
        d.seams.placeCharacter = [&views](platform::SceneObject& area, const std::string& id) {
            views.PlaceCharacter(area, id, CharacterAnim::Idle);
        };
        d.buildWaitingHeads = LobbyWaitingHeadsBuilder(d.party, views);
    });
    pieces.dictionary->Start(*rig.screen);
    rig.Run(3);
    ASSERT_TRUE(pieces.dictionary->IsInitialised());
    const std::vector<std::string> ids = pieces.Ids(4);
    for (std::size_t i = 0; i < ids.size(); ++i) rig.sync->GameSpec->PlayersAtStartOfGame[i]->AvatarId = ids[i];
    rig.sync->GameSpec->PlayersAtStartOfGame[1]->Ready = true;
    rig.Show();
    rig.Run(20);
    // Every slot shows its player's character on a placer.
    for (int i = 0; i < 4; ++i) {
        LobbyPlayerInfo_Abstract* slot = rig.SlotOf("p" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        auto* placer = slot->Object().GetComponentInChildren<CharacterPlacer>();
        ASSERT_NE(placer, nullptr) << i;
        ASSERT_NE(placer->CurrentlySetCharacter, nullptr) << i;
        EXPECT_EQ(placer->CurrentlySetCharacter->PlayfabCatalogID, ids[std::size_t(i)]);
        EXPECT_FALSE(placer->UsingFallback()) << i;
    }
    auto* row = rig.screen->Object().FindChild("WaitingHeads")->GetComponent<WaitForPlayersCharHeadRow>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->HeadFor(1)->State(), HeadState::Colored);
    EXPECT_EQ(row->HeadFor(2)->State(), HeadState::Gray);
    auto* grey = row->HeadFor(2)->Object().GetComponent<PlayerAvatarHead>();
    ASSERT_NE(grey, nullptr);
    EXPECT_FLOAT_EQ(grey->HeadGrayTransform->LocalScale().x, 0.8f) << "a waiting head stands at 0.8";

    // Cat gets ready: her head cross-fades to colour over 0.2 s; the picture is taken halfway.
    rig.sync->GameSpec->PlayersAtStartOfGame[2]->Ready = true;
    rig.scene.Frame();
    rig.scene.Frame(0.1);
    EXPECT_TRUE(grey->IsFading);
    ExpectClientScreen(rig.Render(), "lobby-four-characters.png");
    rig.scene.Frame(0.2);
    rig.scene.Frame();
    EXPECT_FALSE(grey->IsFading);
    EXPECT_EQ(row->HeadFor(2)->State(), HeadState::Colored);
}

// The slot dressing leaves the placement to ConnectLobbySlotSeams: the placement connected
// before it is still the one the slots call.
TEST(CharacterViewsScreen, DressingTheSlotsKeepsTheConnectedPlacement) {
    platform::Runtime runtime{platform::RuntimeConfig{}, std::make_shared<platform::ManualClock>()};
    LobbySlotSeams seams;
    std::string placed;
    seams.placeCharacter = [&placed](platform::SceneObject&, const std::string& id) { placed = id; };
    InstallLobbySlotCharacters(seams, nullptr);
    EXPECT_TRUE(seams.dressSlot);
    seams.placeCharacter(*platform::SceneObject::Create(runtime, "Character Area"), "rirave");
    EXPECT_EQ(placed, "rirave");
}

// The real lobby's slots as the client dresses them: each slot takes the grid's scale
// through its mask adjuster (z kept at 1, so its buttons still take a click), and a
// character of the older skeleton stands smaller and lower with the badge moved beside it.
TEST(CharacterViewsScreen, ASlotPlacesItsCharacterWithItsOffsetAndMaskAndStillTakesClicks) {
    ClientCharacterPieces pieces;
    lobby_test::LobbyScreenRig rig(4, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        pieces.Make(d.runtime);
        // Placed by the views, as ConnectLobbySlotSeams places them in the client.
        d.seams.placeCharacter = [&pieces](platform::SceneObject& area, const std::string& id) {
            pieces.views->PlaceCharacter(area, id, CharacterAnim::Idle);
        };
        InstallLobbySlotCharacters(d.seams, pieces.dictionary.get());
    });
    pieces.dictionary->Start(*rig.screen);
    rig.Run(3);
    ASSERT_TRUE(pieces.dictionary->IsInitialised());
    const CharacterObject* tomble = nullptr;
    for (const CharacterObject* c : pieces.catalogue->BaseCharacterObjectsList())
        if (c->Name == "Tomble") tomble = c;
    ASSERT_NE(tomble, nullptr);
    // Bob wears the moved character, the others ones the scene data leaves alone.
    std::vector<std::string> ids;
    for (const std::string& id : pieces.Ids(8)) {
        const std::string& name = pieces.catalogue->Find(id)->Name;
        const bool moved = std::any_of(LobbySlotPlacements().begin(), LobbySlotPlacements().end(),
                                       [&](const LobbySlotPlacement& p) { return name == p.character; });
        if (!moved && ids.size() < 3) ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 3U);
    ids.insert(ids.begin() + 1, tomble->PlayfabCatalogID);
    for (std::size_t i = 0; i < ids.size(); ++i) rig.sync->GameSpec->PlayersAtStartOfGame[i]->AvatarId = ids[i];
    rig.Show();
    rig.Run(20);

    LobbyPlayerInfo_Abstract* slot = rig.SlotOf("p1");
    ASSERT_NE(slot, nullptr);
    const platform::Vector3 scale = platform::RectTransform::Of(slot->Object()).LocalScale();
    EXPECT_EQ(scale.z, 1) << "the grid's z scale of 0 would leave the slot unclickable";
    auto* mask = slot->Parts().CharacterArea->GetComponent<platform::RectMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->padding.left, kLobbySlotMaskValues[0] * scale.x);
    EXPECT_FLOAT_EQ(mask->padding.top, kLobbySlotMaskValues[3] * scale.x);

    const platform::Vector2 size = platform::RectTransform::Of(slot->Object()).SizeDelta();
    const LobbySlotPlacement& placed = LobbySlotPlacements().front();
    ASSERT_STREQ(placed.character, "Tomble");
    auto* placer = slot->Object().GetComponentInChildren<CharacterPlacer>();
    ASSERT_NE(placer, nullptr);
    EXPECT_EQ(placer->CurrentlySetCharacter, tomble);
    EXPECT_FLOAT_EQ(placer->SkelTransform->AnchoredPosition().y, placed.skeletonOffset.y * size.y);
    EXPECT_FLOAT_EQ(placer->SkelTransform->LocalScale().x, placed.skeletonScale);
    // Another character stands where the template puts it, at its full size.
    auto* other = rig.SlotOf("p0")->Object().GetComponentInChildren<CharacterPlacer>();
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->SkelTransform->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(other->SkelTransform->LocalScale().x, 1);
    const float badgeMoved = platform::RectTransform::Of(*slot->Parts().BadgeDisplay).AnchoredPosition().x -
                             platform::RectTransform::Of(*rig.SlotOf("p0")->Parts().BadgeDisplay).AnchoredPosition().x;
    EXPECT_NEAR(badgeMoved, placed.badgeOffset.x * size.x, 1e-3);
    ExpectClientScreen(rig.Render(), "lobby-slot-placed-character.png");

    // The slot opens its button row and the host's kick button takes the click.
    rig.Click(slot->Object());
    platform::SceneObject* row = slot->Parts().ButtonWrapper.Get();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->ActiveSelf());
    rig.Click(slot->Parts().KickButton->Object());
    EXPECT_EQ(rig.kickBoxes, std::vector<std::string>{"Bob"});
}

// A waiting head's nick is no label under it but a tooltip above it while the pointer is
// over the head: it fades in over 0.05 s at its own size on the row's shrunk head, and out
// and away when the pointer leaves.
TEST(CharacterViewsScreen, AWaitingHeadShowsItsNickInATooltipWhileThePointerIsOverIt) {
    ClientCharacterPieces pieces;
    lobby_test::LobbyScreenRig rig(4, false, "p0", "p0", [&](LobbyScreenDependencies& d) {
        pieces.Make(d.runtime);
        d.buildWaitingHeads = LobbyWaitingHeadsBuilder(d.party, *pieces.views);
    });
    pieces.dictionary->Start(*rig.screen);
    rig.Run(3);
    const std::vector<std::string> ids = pieces.Ids(4);
    for (std::size_t i = 0; i < ids.size(); ++i) rig.sync->GameSpec->PlayersAtStartOfGame[i]->AvatarId = ids[i];
    rig.Show();
    auto* row = rig.screen->Object().FindChild("WaitingHeads")->GetComponent<WaitForPlayersCharHeadRow>();
    ASSERT_NE(row, nullptr);
    auto* head = row->HeadFor(1)->Object().GetComponent<PlayerAvatarHead_NameOnHover_ReadyState>();
    ASSERT_NE(head, nullptr) << "the row's heads show their nick on hover";
    ASSERT_NE(head->NickTooltip, nullptr);
    platform::SceneObject& tooltip = head->NickTooltip->Object();
    EXPECT_FALSE(tooltip.ActiveSelf());
    EXPECT_EQ(head->Nick->Text(), "Bob");
    platform::RectTransform::Of(head->Object()).SetLocalScale({0.8f, 0.8f, 1});

    // Bob waits: the grey look is the one under the pointer.
    const auto corners = platform::RectTransform::Of(head->HeadGreyscale->Object()).WorldCorners();
    rig.script.MoveMouse({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}).NextFrame();
    rig.scene.Frame();
    ASSERT_TRUE(tooltip.ActiveSelf());
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(tooltip).LocalScale().x, 1.25f) << "its own size on a shrunk head";
    rig.scene.Frame(0.03);
    EXPECT_GT(head->NickTooltip->alpha, 0.0f);
    EXPECT_LT(head->NickTooltip->alpha, 1.0f);
    rig.scene.Frame(0.05);
    rig.scene.Frame();
    EXPECT_FLOAT_EQ(head->NickTooltip->alpha, 1.0f);
    ExpectClientScreen(rig.Render(), "waiting-head-tooltip.png");

    rig.script.MoveMouse({5, 5}).NextFrame();
    rig.scene.Frame();
    rig.scene.Frame(0.1);
    rig.scene.Frame();
    EXPECT_FALSE(tooltip.ActiveSelf());
    EXPECT_FLOAT_EQ(head->NickTooltip->alpha, 0.0f);
}

TEST(CharacterViewsScreen, ABattleRoyaleSeatRowShowsTheCharacters) {
    constexpr int kWidth = 960, kHeight = 540;
    platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    ships_test::ShipsRig rig;
    Camera(rig.scene.runtime);
    ClientCharacterPieces pieces;
    pieces.Make(rig.scene.runtime);
    pieces.dictionary->Start(*rig.ships.manager);
    rig.Frames(3);
    CatalogueCharacterViews& views = *pieces.views;
    rig.services->placeCharacter = [&views](platform::SceneObject& area, const std::string& id, CharacterAnim anim) {
        views.PlaceCharacter(area, id, anim);
    };
    rig.services->smallAvatar = [&views](const std::string& id) { return views.SmallAvatar(id); };
    const std::vector<std::string> ids = pieces.Ids(4);
    std::vector<BRLobbyPlayerInfo> joined;
    for (std::size_t i = 0; i < ids.size(); ++i)
        joined.push_back({i == 0 ? "me" : "p" + std::to_string(i), "nick" + std::to_string(i), ids[i], 1});
    rig.Manager().ConfigureShips(joined, 1);
    rig.Frames(30);
    for (int seat = 0; seat < 4; ++seat) {
        auto* placer = rig.Front(seat).Object().GetComponentInChildren<CharacterPlacer>();
        ASSERT_NE(placer, nullptr) << seat;
        ASSERT_NE(placer->CurrentlySetCharacter, nullptr) << seat;
    }
    ExpectClientScreen(testsupport::RenderScreen(kWidth, kHeight), "royale-seat-row.png");
}

TEST(CharacterViewsScreen, TheEndingsPodiumShowsTheWinnersCharacters) {
    constexpr int kWidth = 640, kHeight = 360;
    platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    ending_test::EndingRig rig;
    rig.uiTexts.texts = {{"FirstRank", "1st"}, {"SecondRank", "2nd"}, {"ThirdRank", "3rd"}};
    rig.Spawn(5);
    ClientCharacterPieces pieces;
    pieces.Make(rig.scene.runtime);
    const std::vector<std::string> ids = pieces.Ids(5);
    for (std::size_t i = 0; i < ids.size(); ++i) rig.players["p" + std::to_string(i)].characterId = ids[i];
    CatalogueCharacterViews& views = *pieces.views;
    rig.hooks.showCharacter = [&views](platform::SceneObject& area, const std::string& id, bool win) {
        views.PlaceCharacter(area, id, win ? CharacterAnim::Win_StartThenLoop : CharacterAnim::Idle);
    };
    rig.hooks.characterHead = [&views](const std::string& id) { return views.HeadSprite(id); };
    rig.hooks.buildCurtain = EndingBigCurtain(std::make_shared<const SyncStageServices>());
    ConfettiHooks confetti;
    confetti.gameIsEnding = [] { return false; };
    EndingScreen& screen = BuildEndingScreen(rig.scene.runtime, rig.hooks, nullptr, confetti);
    pieces.dictionary->Start(*screen.Manager);
    rig.Frames(3);
    screen.Manager->StartEnding(ending_test::Entries({42, 35, 30, 22, 9}), false);
    rig.RunFor(11.0);
    ASSERT_EQ(screen.Ceremony->Revealed(), (std::vector<int>{3, 2, 1}));
    auto* curtain = screen.Ceremony->Object().GetComponentInChildren<BigCurtain>();
    ASSERT_NE(curtain, nullptr) << "the ceremony opens the stage's big curtain";
    EXPECT_TRUE(curtain->IsOpen());
    const auto placers = screen.Ceremony->Object().GetComponentsInChildren<CharacterPlacer>();
    ASSERT_EQ(placers.size(), 3u) << "one character on each step of the podium";
    for (const CharacterPlacer* placer : placers) EXPECT_NE(placer->CurrentlySetCharacter, nullptr);
    ExpectClientScreen(testsupport::RenderScreen(kWidth, kHeight), "ending-podium.png");
}

// On phones the ceremony opens the phone curtain (its two halves slide out) and waits 1.5
// times its opening time before the podium's reveal starts.
TEST(CharacterViewsScreen, ThePhoneCeremonyOpensItsCurtainBeforeThePodium) {
    constexpr int kWidth = 640, kHeight = 360;
    platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    ending_test::EndingRig rig(true);
    rig.uiTexts.texts = {{"FirstRank", "1st"}, {"SecondRank", "2nd"}, {"ThirdRank", "3rd"}};
    rig.Spawn(4);
    rig.hooks.buildPhoneCurtain = EndingPhoneCurtain;
    ConfettiHooks confetti;
    confetti.gameIsEnding = [] { return false; };
    EndingScreen& screen = BuildEndingScreen(rig.scene.runtime, rig.hooks, nullptr, confetti);
    auto* mover = screen.Ceremony->Object().GetComponentInChildren<CurtainMover_M>(true);
    ASSERT_NE(mover, nullptr) << "the ceremony has the phone curtain";
    EXPECT_FALSE(mover->IsOpen);
    EXPECT_EQ(screen.Ceremony->Object().FindChild("Curtain"), nullptr) << "no plain curtain beside it";
    rig.Frames(3);
    screen.Manager->StartEnding(ending_test::Entries({42, 35, 30, 22}), false);
    double waited = 0;
    while (!mover->IsOpen && waited < 5) {
        rig.scene.Frame(0.02);
        waited += 0.02;
    }
    ASSERT_TRUE(mover->IsOpen) << "the ceremony opened the curtain";
    rig.scene.Frame(mover->Time / 2);
    rig.scene.Frame();
    ExpectClientScreen(testsupport::RenderScreen(kWidth, kHeight), "ending-phone-curtain.png");
    // Still inside 1.5 times the opening time: nobody revealed yet.
    rig.scene.Frame(mover->Time * 0.8);
    EXPECT_TRUE(screen.Ceremony->Revealed().empty());
    rig.RunFor(11.0);
    EXPECT_EQ(screen.Ceremony->Revealed(), (std::vector<int>{3, 2, 1}));
}

// The shop's and the wardrobe's preview is a placer on the skeleton stand-in: with the
// client's views in place (they install the stand-in's drawing) it draws the character.
TEST(CharacterViewsScreen, TheShopPreviewDrawsTheSelectedCharacterAndSkin) {
    constexpr int kWidth = 320, kHeight = 320;
    platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    platform::testing::UiTestScene scene;
    ClientCharacterPieces pieces;
    pieces.Make(scene.runtime);
    Camera(scene.runtime);
    platform::SceneObject& canvas = MakeScreenCanvas(scene.runtime, "Shop");
    CharacterPlacer* preview = BuildShopCharacterPlacer(scene.runtime, pieces.dictionary.get(), canvas, {0, 0}, 260);
    pieces.dictionary->Start(*preview);
    for (int i = 0; i < 3; ++i) scene.Frame();
    const CharacterObject* skinned = nullptr;
    for (const CharacterObject* c : pieces.catalogue->BaseCharacterObjectsList())
        if (skinned == nullptr && !c->IsFallbackCharacter && !c->AvailableSkins.empty()) skinned = c;
    ASSERT_NE(skinned, nullptr);
    const CharacterObject* skin = skinned->AvailableSkins.back();
    ASSERT_NE(skin, skinned);
    // The area of the preview on screen: 260 square in the middle.
    const int x0 = (kWidth - 240) / 2, y0 = (kHeight - 240) / 2;
    for (const CharacterObject* shown : {skinned, skin}) {
        preview->SetCharacter(shown, CharacterPlacer::CharAnimation::Idle);
        for (int i = 0; i < 6; ++i) scene.Frame(0.05);
        ASSERT_EQ(preview->CurrentlySetCharacter, shown);
        const platform::RgbaImage image = testsupport::RenderScreen(kWidth, kHeight);
        EXPECT_GT(ColoursIn(image, x0, y0, 240, 240), 16u) << shown->CombinedName() << ": not one colour";
        if (shown == skinned) ExpectClientScreen(image, "shop-preview-character.png");
    }
}

}  // namespace
}  // namespace scrivora

// The wardrobe, the shop's recipient prompt and the lobby's gifting picker against the
// local services on 127.0.0.1 (inventory, prices, purchases, name lookups, the other
// player's inventory and the gift script over HTTP), driven by their buttons and drawn by
// the software renderer (reference screenshots in tools/services/tests/data;
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites them). Alice gives, Bob receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "account/AccountEconomy.h"
#include "account/AccountGifting.h"
#include "account/HttpBackendClient.h"
#include "account/PlayfabData.h"
#include "account/PlayfabLookups.h"
#include "app/dialogs/InfoBox.h"
#include "app/dialogs/PromptBoxes.h"
#include "app/services/RuntimeGameClock.h"
#include "app/tests/DialogTestRig.h"
#include "cosmetics/badges/BadgeSelector.h"
#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "cosmetics/shop/ShopContext.h"
#include "cosmetics/shop/ShopScreen.h"
#include "cosmetics/shop/TileAnimators.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "menus/screens/MainMenuScreen.h"
#include "net/sync/CommonMessages.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/tests/integration/ShopClientTest.h"

namespace scrivora {
namespace {

// The client in these tests is Alice's; Bob exists as an account in the services and is reached
// through them. The tests therefore check a gift twice: in what Alice's screens show and in what
// the services have booked.
class PickersGiftingLoopbackTest : public testing::ShopClientTest {
protected:
    // Declared before the gifting object, which is built from it, so that it is destroyed after
    // it.
    std::unique_ptr<PlayfabLookups> lookups;
    std::unique_ptr<AccountGifting> gifting;
    std::string alice, bob;
    // The roots of the screens a test has built; TearDown hands them to StopClient. A test that
    // destroys a screen itself must take it out of here.
    std::vector<platform::SceneObject*> screens;
    // Read through a callback whenever the shop asks, so a test sets it before it builds the
    // screen.
    bool mobile = false;

    // The accounts must exist before the client starts as Alice, and the look-ups and gifting come
    // last because they are built on the client's backend and economy. The third argument of
    // NewAccount is the ink the account starts with, so the expected balances below count down
    // from Alice's 1000.
    void SetUp() override {
        StartScreenAndServices();
        alice = NewAccount("alice@example.org", "Alice", 1000);
        bob = NewAccount("bob@example.org", "Bob", 0);
        user.PlayfabUserName = "Alice";
        StartClient(alice, [this](ShopServices& s) {
            s.lastUsedCharacterId = [this] { return AvatarSelectionManager::LastUsedCharacterId(*preferences); };
            s.inMenuOrLobby = [] { return true; };
            s.isMobile = [this] { return mobile; };
        });
        auto* owner = keeper->GetComponent<testsupport::RunnerComponent>();
        lookups = std::make_unique<PlayfabLookups>(*counted, [this] { return &user; });
        gifting = std::make_unique<AccountGifting>(AccountGifting::Dependencies{
            *counted, *lookups, *economy, characters->Dictionary(), *preferences, *owner, clock, [] { return true; }});
    }
    // Boxes that a test left open go first, before the client is stopped together with its
    // screens.
    void TearDown() override {
        for (platform::SceneObject* box : rig.VariableBoxes()) platform::SceneObject::DestroyImmediate(box);
        StopClient(screens);
    }
    // The shop with gifting by nickname, shown once the inventory has come.
    ShopScreen ShowShopWithGifts() {
        ShopScreenSettings settings;
        settings.gifts = &gifting->connector;
        ShopScreen shop = BuildShop(runtime, *context, std::move(settings));
        rig.Frames(2);
        // The inventory decides what counts as owned and which buttons a character gets, so the
        // shop is shown only when it is there.
        RunUntil([&] { return shop.loader->InventoryData.has_value(); });
        shop.shop->Show();
        rig.Frames(3);
        return shop;
    }
    // A skin on sale now for 650 whose base character is free (so both players own the base).
    const CharacterObject* EpicSkinOfAFreeBase() const {
        // Free bases matter because a gift of a skin is refused when the recipient lacks its base.
        // Null entries among the skins are skipped. The result is null if the catalogue has no
        // such skin, which the tests assert against.
        for (const CharacterObject* base : catalogue->FreeCharObjects())
            for (const CharacterObject* skin : base->AvailableSkins)
                if (skin && skin->GetPrice() == 650 && skin->IsAvailableForPurchase(kNow)) return skin;
        return nullptr;
    }
    // A purchasable base character, and a skin on sale whose base is not free.
    const CharacterObject* PurchasableBase(std::size_t nth = 0) const {
        // The counter goes down only at characters that can be bought, because the second half of
        // the condition is not evaluated for others. With nth = 1 the first match compares 1 with
        // 0 and goes on, and the second compares 0 with 0 and is returned.
        for (const CharacterObject* base : catalogue->BaseCharacterObjectsList())
            if (base->IsAvailableForPurchase(kNow) && nth-- == 0) return base;
        return nullptr;
    }
    // Both conditions are tested at the game's fixed time. Bob starts with the free characters
    // only, so he does not own the base of the skin found here.
    const CharacterObject* SkinOfAPurchasableBase() const {
        for (const CharacterObject* base : catalogue->BaseCharacterObjectsList())
            if (base->IsAvailableForPurchase(kNow))
                for (const CharacterObject* skin : base->AvailableSkins)
                    if (skin && skin->IsAvailableForPurchase(kNow)) return skin;
        return nullptr;
    }
    // Returns the texts of all open info boxes, and the tests compare the whole list. A box from
    // an earlier step must therefore be closed first: it would end the wait for a new one at once
    // and show up in the comparison.
    std::vector<std::string> InfoTexts() const {
        std::vector<std::string> texts;
        for (platform::SceneObject* box : rig.VariableBoxes())
            if (auto* info = box->GetComponentInChildren<InfoBox>(true); info && info->Message)
                texts.push_back(info->Message->Text());
        return texts;
    }
    // The wait boxes after the closed ones are gone (at the end of the frame).
    int WaitBoxes() {
        // A very short frame, so that closed boxes are removed without moving timers, such as the
        // wardrobe's retry, noticeably on.
        rig.Frame(0.01);
        return OpenWaitBoxes();
    }
    // The wait boxes open now, with no frame run: right after an action that asks the
    // services, before their answer (which the loopback services may give within a frame)
    // can close the box.
    int OpenWaitBoxes() {
        int count = 0;
        for (platform::SceneObject* box : rig.VariableBoxes())
            if (box->GetComponentInChildren<PromptCancelBox>(true) && box->ActiveInHierarchy()) ++count;
        return count;
    }
    // Removes the boxes directly and at once, without pressing their buttons, so the next
    // InfoTexts starts from an empty list.
    void CloseInfoBoxes() {
        for (platform::SceneObject* box : rig.VariableBoxes())
            if (box->GetComponentInChildren<InfoBox>(true)) platform::SceneObject::DestroyImmediate(box);
    }
    std::string Loc(TranslateKey key) const { return rig.loc->GetLoc(key); }
    // A tile without an animator counts as not selected. The tile itself must not be null.
    static bool Selected(const SkinSelector* tile) {
        const auto* animator = tile->Object().GetComponent<ShopButtonAnimator>();
        return animator && animator->Selected;
    }
    // Read from the services' store and not through the client, so it shows what was really booked
    // even when the client's balance is out of date.
    std::int64_t ServerInk(const std::string& id) const { return services->Economy().Amount(id, ZoInventory::INK_ID); }
};

TEST_F(PickersGiftingLoopbackTest, WardrobeMarksOwnedTilesEquipsAndStoresTheCharacter) {
    // No step has equipped anything yet, so this is the fallback. The id is written out on purpose
    // here, while the later checks use the constant: a changed default is noticed by this line.
    EXPECT_EQ(AvatarSelectionManager::LastUsedCharacterId(*preferences), "83ba4754-a783-4489-a5bf-a614cfd610be");
    ASSERT_NE(catalogue->Find(AvatarSelectionManager::kDefaultCharacterId), nullptr);
    EXPECT_TRUE(catalogue->FreeCharObjectById().Contains(AvatarSelectionManager::kDefaultCharacterId))
        << "the default equipped character is free";
    WardrobeScreen screen = BuildWardrobe(runtime, *context, WardrobeKind::Notification);
    screens.push_back(screen.root);
    // The cast is unchecked and relies on the kind passed to BuildWardrobe; the lobby kind creates
    // a different picker class.
    auto* picker = static_cast<NotificationInventoryAvatarSelectionManager*>(screen.picker);
    std::vector<std::string> equipped;
    picker->OnEquip.Subscribe([&equipped](const std::string& id) { equipped.push_back(id); });
    RunUntil([picker] { return picker->TilesSpawned(); });
    // The tiles stand for base characters only. Skins have none of their own, which is why other
    // tests show a skin through the loader or the picker.
    ASSERT_EQ(picker->SpawnedSelectors.size(), catalogue->BaseCharacterObjectsList().size());

    picker->Show();
    RunUntil([picker] { return picker->Shown(); });
    EXPECT_EQ(WaitBoxes(), 0);
    for (const auto& handle : picker->SpawnedSelectors) {
        const SkinSelector* tile = handle.Get();
        // Alice has bought nothing, so the owned marks must match the free characters in both
        // directions: no free one unmarked, no other one marked.
        EXPECT_EQ(tile->IsOwned == true,
                  catalogue->FreeCharObjectById().Contains(tile->CharacterData->PlayfabCatalogID))
            << tile->CharacterData->Name;
    }
    const CharacterObject* standard = catalogue->Find(AvatarSelectionManager::kDefaultCharacterId);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, standard);
    EXPECT_TRUE(Selected(TileOf(*picker, standard)));
    EXPECT_EQ(screen.balance->Text(), "1000");
    EXPECT_FALSE(screen.preview->EquipButton.Get()->Object().ActiveSelf()) << "already equipped";
    ExpectScreen(Render(), "wardrobe-owned-marks.png");

    // Another free character: equip stores it and raises the event once; not-owned hides the button.
    const CharacterObject* other = nullptr;
    // There is no break, so the last match is taken. The list of free characters is also checked
    // against the base characters, since only those have a tile to select.
    for (const CharacterObject* entry : catalogue->FreeCharObjects())
        if (entry != standard && catalogue->BaseCharactersById().Contains(entry->PlayfabCatalogID)) other = entry;
    ASSERT_NE(other, nullptr);
    TileOf(*picker, PurchasableBase())->Select();
    EXPECT_FALSE(screen.preview->EquipButton.Get()->Object().ActiveSelf());
    EXPECT_TRUE(screen.balance->Object().Parent()->ActiveSelf()) << "the balance shows for what is not owned";
    TileOf(*picker, other)->Select();
    EXPECT_FALSE(screen.balance->Object().Parent()->ActiveSelf());
    ASSERT_TRUE(screen.preview->EquipButton.Get()->Object().ActiveSelf());
    // No frame runs between the press and the checks: hiding, storing and the event all happen
    // within the click.
    screen.preview->EquipButton.Get()->Press();
    EXPECT_FALSE(picker->Shown());
    EXPECT_EQ(AvatarSelectionManager::LastUsedCharacterId(*preferences), other->PlayfabCatalogID);
    EXPECT_EQ(equipped, std::vector<std::string>{other->PlayfabCatalogID});
    picker->EquipCharacter(other->PlayfabCatalogID);  // the same again: only closes
    // An empty id raises no event either; the count of one covers both calls.
    picker->EquipCharacter("");
    EXPECT_EQ(equipped.size(), 1u);
}

// The main menu's own panels, opened by clicks on its buttons: the notification wardrobe
// equips and raises its event, and the badge picker shows the owned badges and closes on
// a choice.
TEST_F(PickersGiftingLoopbackTest, TheMenusWardrobeAndBadgeButtonsOpenTheirPanels) {
    const auto tables = LoadSceneTables(DefaultSceneTablesFile(kAssets));
    ASSERT_NE(tables, nullptr);
    // The makers' badge service is faked at the edge: the player owns the table's first two
    // enabled badges.
    std::vector<Badge> owned;
    // The badge type None is left out because the picker adds its "no badge" choice itself, which
    // makes three options out of two owned badges.
    for (const auto& [type, entry] : tables->Badges.BadgeDict)
        if (type != BadgeType::None && entry.IsEnabled && owned.size() < 2) owned.push_back({type, {}, 0});
    ASSERT_EQ(owned.size(), 2u);
    int fetches = 0;
    BadgeSelectorHooks hooks;
    hooks.preferences = preferences.get();
    hooks.clock = &clock;
    // Answers within the call, so the picker has its badges without any frames passing. The
    // counter shows later whether the cache was used.
    hooks.fetchMedals = [&](auto ok, auto) {
        ++fetches;
        ok(owned);
    };
    hooks.grantedNow = [](BadgeType type) { return Badge{type, {}, 0}; };
    BadgeSelectorState badges(hooks);
    BadgeViewServices view;
    view.badges = &tables->Badges;
    view.texts = rig.loc.get();
    view.sprite = [this](const std::string& path) { return sprites->Get(path); };
    BadgePickerOpener opener(badges, view);

    // No dialogs for the menu: its readiness notices would cover the buttons.
    MainMenuScreenServices services;
    services.preferences = preferences.get();
    services.menu.loc = rig.loc.get();
    std::vector<std::string> equipped;
    // Fills services.openWardrobe, so it has to come before the services are moved into the menu
    // below; the same goes for the badge picker's callback.
    WardrobeScreen wardrobe = OfferMenuWardrobe(runtime, *context, services.openWardrobe,
                                                [&equipped](const std::string& id) { equipped.push_back(id); });
    screens.push_back(wardrobe.root);
    services.openBadgePicker = [&opener](platform::SceneObject& page) { opener.Open(page); };
    MainMenuScreen menu = BuildMainMenu(runtime, std::move(services));
    // The menu (and the picker on its page) goes before the badge state at the end.
    struct Gone {
        // Declared after the badge state and the opener, so it is destroyed before them, also when
        // an assertion leaves the test early. The handle gives null if the menu is already gone,
        // and then nothing is destroyed twice.
        platform::Handle<platform::SceneObject> root;
        ~Gone() {
            if (auto* r = root.Get()) platform::SceneObject::DestroyImmediate(r);
        }
    } menuGone{RootOf(menu.menu->Object())->GetHandle()};
    // The clicks in this test go through the pointer and not straight to the button's Press, so a
    // panel lying over a button would be noticed.
    PointerFromScript();
    ASSERT_NE(menu.wardrobeButton, nullptr);
    ASSERT_NE(menu.badgeButton, nullptr);
    InventorySelectionManager* picker = wardrobe.picker;
    RunUntil([picker] { return picker->TilesSpawned(); });

    Click(*menu.wardrobeButton);
    RunUntil([picker] { return picker->Shown(); });
    const CharacterObject* other = OtherFreeBase();
    ASSERT_NE(other, nullptr);
    TileOf(*picker, other)->Select();
    Click(wardrobe.preview->EquipButton.Get()->Object());
    EXPECT_FALSE(picker->Shown());
    EXPECT_EQ(AvatarSelectionManager::LastUsedCharacterId(*preferences), other->PlayfabCatalogID);
    EXPECT_EQ(equipped, std::vector<std::string>{other->PlayfabCatalogID});

    Click(*menu.badgeButton);
    BadgeSelector* badgePicker = opener.Picker();
    ASSERT_NE(badgePicker, nullptr);
    EXPECT_TRUE(badgePicker->Object().ActiveInHierarchy());
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(badgePicker->ShownOptions(), 3) << "the two owned badges and no badge";
    BadgeSelectionOption* choice = nullptr;
    for (BadgeSelectionOption* option : badgePicker->SpawnedBadges())
        if (option->Type() == owned[1].Type) choice = option;
    ASSERT_NE(choice, nullptr);
    choice->OnClickHandler.Get()->Press();
    // The panel is hidden, not destroyed, which is why the second opening below can return the
    // same object.
    EXPECT_FALSE(badgePicker->Object().ActiveSelf());
    EXPECT_EQ(BadgeSelectorState::ReadSelectedBadge(*preferences), owned[1].Type);
    // Opened again within the cache's lifetime: the same panel, no second fetch.
    Click(*menu.badgeButton);
    EXPECT_EQ(opener.Picker(), badgePicker);
    EXPECT_TRUE(badgePicker->Object().ActiveSelf());
    EXPECT_EQ(fetches, 1);
}

// Two pickers of one client (the shop's context is shared) both show the equipped
// character: each marks its tile, the later one is registered, and neither calls the other
// again without end (that overflowed the stack as soon as a lobby had a wardrobe).
TEST_F(PickersGiftingLoopbackTest, TwoWardrobesOfOneClientBothMarkTheEquippedCharacter) {
    WardrobeScreen first = BuildWardrobe(runtime, *context, WardrobeKind::Notification);
    // Built on the same context as the first, which is the situation under test; both stay shown
    // from here on.
    WardrobeScreen second = BuildWardrobe(runtime, *context, WardrobeKind::Notification);
    screens.push_back(first.root);
    screens.push_back(second.root);
    for (WardrobeScreen* screen : {&first, &second}) {
        InventorySelectionManager* picker = screen->picker;
        RunUntil([picker] { return picker->TilesSpawned(); });
        picker->Show();
        RunUntil([picker] { return picker->Shown(); });
    }
    const CharacterObject* standard = catalogue->Find(AvatarSelectionManager::kDefaultCharacterId);
    ASSERT_NE(standard, nullptr);
    for (WardrobeScreen* screen : {&first, &second}) {
        SkinSelector* tile = TileOf(*screen->picker, standard);
        ASSERT_NE(tile, nullptr);
        // Called on the first picker's tile and then on the second's. Each call has to return and
        // leave its own tile marked.
        tile->SetEquipped();
        ASSERT_NE(tile->IsEquipped.Get(), nullptr);
        EXPECT_TRUE(tile->IsEquipped.Get()->ActiveSelf());
    }
    // Checked again after the loop, because the second picker's call came later and could have
    // taken the mark away from the first one's tile.
    EXPECT_TRUE(TileOf(*first.picker, standard)->IsEquipped.Get()->ActiveSelf()) << "still marked";
}

TEST_F(PickersGiftingLoopbackTest, TheLobbyWardrobeTellsTheHostAndSetsTheLocalAvatar) {
    // A joiner's lobby controller over a recording link (the relay's seam), the host "me".
    lobby_test::DeclareLobbyMessagesForTests();
    auto link = std::make_shared<sync_test::FakeMatchLink>("bob", "me", std::vector<std::string>{"me", "bob"});
    LobbySyncController sync(link, nullptr, false, GameSpec{});
    std::vector<std::string> localAvatars;
    // The scoped subscription ends with this variable, which is declared after the controller and
    // the list it writes to and so goes before both.
    auto avatarEvents = sync.OnLocalAvatarChanged.SubscribeScoped(
        [&localAvatars](const std::string& id) { localAvatars.push_back(id); });
    WardrobeScreen screen = BuildWardrobe(runtime, *context, WardrobeKind::Lobby);
    screens.push_back(screen.root);
    auto* picker = static_cast<LobbyAvatarSelectionManager*>(screen.picker);
    picker->lobbySync = [&sync] { return &sync; };
    RunUntil([picker] { return picker->TilesSpawned(); });
    picker->Show();
    RunUntil([picker] { return picker->Shown(); });
    const CharacterObject* other = OtherFreeBase();
    ASSERT_NE(other, nullptr);
    // Drops whatever was sent while the controller and the screen were set up, so that the count
    // of one below belongs to the equip click alone.
    link->sent.clear();
    TileOf(*picker, other)->Select();
    screen.preview->EquipButton.Get()->Press();
    EXPECT_EQ(AvatarSelectionManager::LastUsedCharacterId(*preferences), other->PlayfabCatalogID);
    // The local state changes with the click; no answer of the host is played back over the link
    // in this test.
    EXPECT_EQ(sync.LocalOnlyStateAvatarId(), other->PlayfabCatalogID);
    EXPECT_EQ(localAvatars, std::vector<std::string>{other->PlayfabCatalogID});
    CommonMessages::SelectedCharacterMsg expected;
    expected.CharacterId = other->PlayfabCatalogID;
    ASSERT_EQ(link->sent.size(), 1u);
    // The message is addressed to the host alone, although the lobby has two players. The payload
    // is compared in its encoded form, so a change to the message's layout counts too.
    EXPECT_EQ(link->sent[0].to, std::vector<std::string>{"me"});
    EXPECT_EQ(link->sent[0].payload, sync_test::PayloadOf(expected));
}

TEST_F(PickersGiftingLoopbackTest, BuyingASkinInTheWardrobeSelectsItsBaseTileAndPreviewsTheSkin) {
    const CharacterObject* skin = EpicSkinOfAFreeBase();
    ASSERT_NE(skin, nullptr);
    // The wardrobe has no tile for the skin, so after the purchase the tile of this base is the
    // one expected to be selected.
    const CharacterObject* base = catalogue->SkinToBaseChar().at(skin);
    WardrobeScreen screen = BuildWardrobe(runtime, *context, WardrobeKind::Notification);
    screens.push_back(screen.root);
    InventorySelectionManager* picker = screen.picker;
    RunUntil([picker] { return picker->TilesSpawned(); });
    picker->Show();
    RunUntil([picker] { return picker->Shown(); });
    TileOf(*picker, PurchasableBase())->Select();  // another tile is selected first
    screen.loader->SwitchCharacterTo(skin);
    screen.preview->PurchaseButton.Get()->Press();
    screen.loader->ConfirmDialogue.Get()->OkButton.Get()->Press();
    // Waits for both conditions, because owning the skin and showing it again are separate steps
    // after the purchase, and the checks below need both.
    RunUntil([&] { return economy->Inventory().IsCharOwned(skin) && screen.loader->CurrentlyShownChar == skin; });
    rig.Frames(3);
    EXPECT_TRUE(Selected(TileOf(*picker, base)));
    EXPECT_FALSE(Selected(TileOf(*picker, PurchasableBase())));
    EXPECT_EQ(screen.loader->CurrentlyShownChar, skin);
    // The picker remembers the bought character only until it has selected the tile; a leftover
    // value would show that this step did not finish.
    EXPECT_EQ(picker->RecentlyBoughtChar, nullptr);
    // 1000 less the skin's 650.
    EXPECT_EQ(screen.balance->Text(), "350");
    EXPECT_TRUE(screen.preview->EquipButton.Get()->Object().ActiveSelf()) << "owned now, not equipped";
}

TEST_F(PickersGiftingLoopbackTest, WardrobeRetriesEveryTwoSecondsUntilTheWaitBoxIsCancelled) {
    // A client whose backend is gone: nothing listens on the port.
    HttpBackendClient dead(http, "http://127.0.0.1:1", std::chrono::milliseconds(2000));
    dead.SetSessionTicket(user.SessionTicket);
    testing::CountingBackend deadCounted(dead);
    auto* owner = keeper->GetComponent<testsupport::RunnerComponent>();
    platform::MemoryKeyValueStore fresh;
    // Has its own empty store and its own backend, so nothing that the fixture's economy has
    // loaded or stored can stand in for the failed requests.
    AccountEconomy offline(deadCounted, *characters, fresh, *owner, clock, [this] { return &user; });
    // A copy of the fixture's services in which only the backend, the inventory and the prices are
    // exchanged; the original context stays as it is.
    ShopServices s = context->Services();
    s.backend = &deadCounted;
    s.inventory = &offline.Inventory();
    s.prices = &offline.Prices();
    ShopContext offlineContext(s, *owner);
    WardrobeScreen screen = BuildWardrobe(runtime, offlineContext, WardrobeKind::Lobby);
    screens.push_back(screen.root);
    InventorySelectionManager* picker = screen.picker;
    RunUntil([picker] { return picker->TilesSpawned(); });
    // Adds up the calls of all APIs, so the test does not depend on which requests a try is made
    // of.
    const auto calls = [&deadCounted] {
        int n = 0;
        for (const auto& [api, count] : deadCounted.calls) n += count;
        return n;
    };
    picker->Show();
    EXPECT_EQ(WaitBoxes(), 1);
    // Waiting for a call alone is not enough: the request must also have ended, since the pause
    // before the next try follows its failure.
    RunUntil([&] { return calls() >= 1 && !offline.Inventory().RequestOngoing(); });
    const int first = calls();
    rig.Frame(1.0);
    EXPECT_EQ(calls(), first) << "the retry waits 2 s";
    // With the frame before, 2.1 seconds have passed, just over the two-second pause, so the next
    // try is due.
    rig.Frame(1.1);
    RunUntil([&] { return calls() > first && !offline.Inventory().RequestOngoing(); });
    const int second = calls();
    for (platform::SceneObject* box : rig.VariableBoxes())
        if (auto* wait = box->GetComponentInChildren<PromptCancelBox>(true)) wait->CancelClick();
    // Each of these frames is longer than the pause, so a retry that survived the cancelling would
    // have had two chances to show up in the count.
    rig.Frame(2.5);
    rig.Frame(2.5);
    EXPECT_EQ(calls(), second) << "cancelled: no more requests";
    EXPECT_FALSE(picker->Shown());
    // The screen uses the offline context, which is a local of this test and ends before TearDown
    // runs. It is therefore destroyed here, and the list is cleared so that TearDown does not meet
    // the root again.
    platform::SceneObject::DestroyImmediate(screen.root);
    screens.clear();
}

// On phones an owned character's buy button gives way to the big gift button, which opens
// the same recipient prompt; the gift goes to Bob for Alice's ink.
TEST_F(PickersGiftingLoopbackTest, OnPhonesTheBigGiftButtonGivesAnOwnedCharacter) {
    const CharacterObject* owned = PurchasableBase(0);
    ASSERT_NE(owned, nullptr);
    // Granted in the services' store before the shop loads the inventory, so the client learns of
    // it like of any earlier purchase.
    ASSERT_TRUE(services->Economy().GrantCharacters(alice, {owned->PlayfabCatalogID}));
    // Has to be set before the shop is built: it decides that the preview is the phone variant,
    // which the cast below checks.
    mobile = true;
    ShopScreen shop = ShowShopWithGifts();
    auto* preview = dynamic_cast<CharacterPreview_M*>(shop.preview);
    ASSERT_NE(preview, nullptr);
    shop.loader->SwitchCharacterTo(owned);
    ASSERT_EQ(preview->CurrentChar, owned);
    EXPECT_FALSE(preview->PurchaseButton.Get()->Object().ActiveSelf());
    EXPECT_FALSE(preview->GiftButton.Get()->Object().ActiveSelf());
    ASSERT_TRUE(preview->BigGiftButton.Get()->ActiveSelf());
    // This handle points to a scene object and not to a button like the other two, so the button
    // component is fetched from it first.
    preview->BigGiftButton.Get()->GetComponent<platform::Button>()->Press();
    ASSERT_TRUE(shop.gifts->GiftSpeechBubble.Get()->ActiveSelf());
    shop.gifts->NickInput.Get()->SetText("Bob");
    shop.gifts->CheckRecipient();
    // The confirmation opens only after the name has been found and checked by the backend, so its
    // appearance marks a successful check.
    RunUntil([&] { return shop.confirm->Object().ActiveSelf(); });
    shop.confirm->OkButton.Get()->Press();
    RunUntil([&] { return !InfoTexts().empty(); });
    EXPECT_EQ(services->Economy().Amount(bob, owned->PlayfabCatalogID), 1);
    // Calculated from the catalogue price and not written as a number, because this test does not
    // pin which character it gets.
    EXPECT_EQ(ServerInk(alice), 1000 - owned->GetPrice());
    EXPECT_EQ(shop.balance->Text(), std::to_string(1000 - owned->GetPrice()));
    CloseInfoBoxes();
}

TEST_F(PickersGiftingLoopbackTest, ShopPromptChecksConfirmsAndGiftsForInk) {
    ShopScreen shop = ShowShopWithGifts();
    const CharacterObject* gift = PurchasableBase(1);
    ASSERT_NE(gift, nullptr);
    // The amounts below rest on this price: 1000 less 350 gives the 650 expected on the screen and
    // in the services.
    ASSERT_EQ(gift->GetPrice(), 350);
    shop.loader->SwitchCharacterTo(gift);
    ASSERT_TRUE(shop.preview->GiftButton.Get()->Object().ActiveSelf());
    shop.preview->GiftButton.Get()->Press();
    ASSERT_TRUE(shop.gifts->GiftSpeechBubble.Get()->ActiveSelf());

    // A failed check keeps the bubble open.
    shop.gifts->NickInput.Get()->SetText("Alice");
    shop.gifts->CheckRecipient();
    RunUntil([&] { return !InfoTexts().empty(); });
    EXPECT_EQ(InfoTexts(), std::vector<std::string>{Loc(TranslateKey::GiftRecSelf)});
    EXPECT_TRUE(shop.gifts->GiftSpeechBubble.Get()->ActiveSelf());
    CloseInfoBoxes();
    shop.gifts->NickInput.Get()->SetText("   ");  // blank: refused locally
    shop.gifts->CheckRecipient();
    // No wait box means that no check was started for the blank name.
    EXPECT_EQ(WaitBoxes(), 0);

    // Typed with spaces around it: trimmed, checked, confirmed, given.
    shop.gifts->NickInput.Get()->SetText("  Bob ");
    ExpectScreen(Render(), "shop-gift-prompt.png");
    shop.gifts->CheckRecipient();
    // The trimmed name is stored as soon as the check starts, before the answer arrives.
    EXPECT_EQ(shop.gifts->recipient, "Bob");
    // Counted without running a frame, because the answer might arrive within it and close the
    // box.
    EXPECT_EQ(OpenWaitBoxes(), 1) << "while the backend checks";
    RunUntil([&] { return shop.confirm->Object().ActiveSelf(); });
    EXPECT_EQ(WaitBoxes(), 0);
    EXPECT_NE(shop.confirm->InfoText.Get()->Text().find("Bob"), std::string::npos);
    ExpectScreen(Render(), "shop-gift-confirm.png");
    shop.confirm->OkButton.Get()->Press();
    EXPECT_EQ(OpenWaitBoxes(), 1);
    RunUntil([&] { return !InfoTexts().empty(); });
    EXPECT_EQ(WaitBoxes(), 0);
    EXPECT_EQ(InfoTexts(),
              std::vector<std::string>{rig.loc->GetLoc(
                  SmartTLKey::GiftSuccess, {{"charName", gift->CombinedLocalised(*rig.loc)}, {"playerName", "Bob"}})});
    EXPECT_EQ(shop.balance->Text(), "650");
    EXPECT_EQ(ServerInk(alice), 650);
    EXPECT_EQ(services->Economy().Amount(bob, gift->PlayfabCatalogID), 1);
    EXPECT_FALSE(shop.gifts->GiftSpeechBubble.Get()->ActiveSelf()) << "closed when the gift completes";
    EXPECT_NE(std::find(events.begin(), events.end(), "Gifting:" + gift->CombinedName()), events.end());
    CloseInfoBoxes();

    // A gift the backend refuses (the ink went elsewhere meanwhile) closes the bubble too.
    const CharacterObject* second = PurchasableBase(2);
    // Lowers the ink behind the client's back. The client still believes in 650 and lets the gift
    // through, so the refusal has to come from the backend, and the balance shown stays at 650.
    ASSERT_TRUE(services->Economy().SetAmount(alice, ZoInventory::INK_ID, 100));
    shop.loader->SwitchCharacterTo(second);
    shop.preview->GiftButton.Get()->Press();
    shop.gifts->NickInput.Get()->SetText("Bob");
    shop.gifts->CheckRecipient();
    RunUntil([&] { return shop.confirm->Object().ActiveSelf(); });
    shop.confirm->OkButton.Get()->Press();
    RunUntil([&] { return !InfoTexts().empty(); });
    EXPECT_EQ(InfoTexts(), std::vector<std::string>{Loc(TranslateKey::NotEnoughInk)});
    EXPECT_FALSE(shop.gifts->GiftSpeechBubble.Get()->ActiveSelf());
    EXPECT_EQ(shop.balance->Text(), "650") << "the balance changes only on success";
    // A refused gift must leave nothing with the recipient, whatever the message box says.
    EXPECT_EQ(services->Economy().Amount(bob, second->PlayfabCatalogID), 0);
}

TEST_F(PickersGiftingLoopbackTest, GiftingPickerSelectsTheFirstUnownedTileAndGivesA650Skin) {
    GiftingPickerScreen screen = BuildGiftingPicker(runtime, *context, gifting->connector);
    screens.push_back(screen.root);
    LobbyGiftingAvatarSelectionManager* picker = screen.picker;
    RunUntil([picker] { return picker->TilesSpawned(); });
    bool inventory = false;
    // Loads Alice's own inventory first; what the picker then asks for when it is shown concerns
    // the recipient.
    economy->Inventory().GetInventoryData([&](const auto&) { inventory = true; }, {},
                                          ZoInventory::AcceptedDataAge::UpToDate);
    RunUntil([&] { return inventory; });

    // An unknown player: the lookup's error, the picker stays closed.
    picker->Show("Nobody");
    RunUntil([&] { return !InfoTexts().empty(); });
    EXPECT_EQ(InfoTexts(), std::vector<std::string>{Loc(TranslateKey::GiftRecInvalid)});
    EXPECT_FALSE(picker->Shown());
    EXPECT_EQ(WaitBoxes(), 0);
    CloseInfoBoxes();

    picker->Show("Bob");
    RunUntil([picker] { return picker->Shown(); });
    EXPECT_EQ(WaitBoxes(), 0);
    const CharacterObject* firstUnowned = nullptr;
    // Bob owns just the free characters, so the first base character that is not free is the first
    // tile he lacks, in the order of the catalogue's list.
    for (const CharacterObject* base : catalogue->BaseCharacterObjectsList())
        if (!catalogue->FreeCharObjectById().Contains(base->PlayfabCatalogID)) {
            firstUnowned = base;
            break;
        }
    EXPECT_EQ(screen.preview->CurrentChar, firstUnowned);
    // That first tile may be one that is not on sale at the moment. The button's expected state is
    // derived from the catalogue, so the test holds in either case.
    const bool forSale = firstUnowned->IsAvailableForPurchase(kNow);
    EXPECT_EQ(screen.preview->PurchaseButton.Get()->Object().ActiveSelf(), forSale);
    EXPECT_EQ(screen.preview->PurchaseButton.Get()->Interactable(), forSale);
    // The marks show what the recipient owns, not what the giver owns.
    for (const auto& handle : picker->SpawnedSelectors)
        EXPECT_EQ(handle.Get()->IsOwned == true,
                  catalogue->FreeCharObjectById().Contains(handle.Get()->CharacterData->PlayfabCatalogID));
    ExpectScreen(Render(), "gifting-picker.png");

    // A skin whose base the recipient lacks: shown, not interactable, refused with the base text.
    if (const CharacterObject* lacking = SkinOfAPurchasableBase()) {
        picker->OnCharChange(lacking);
        EXPECT_TRUE(screen.preview->PurchaseButton.Get()->Object().ActiveSelf());
        EXPECT_FALSE(screen.preview->PurchaseButton.Get()->Interactable());
        EXPECT_FALSE(picker->CurrencyBalanceGO.Get()->ActiveSelf());
        // Called directly, since the button is not interactable: the picker has to refuse on its
        // own and name the missing base as the reason.
        picker->ClickGift();
        EXPECT_EQ(InfoTexts(), std::vector<std::string>{Loc(TranslateKey::GiftRecDoesNotOwnBase)});
        CloseInfoBoxes();
    }
    // A free character the recipient owns: no gift button.
    picker->OnCharChange(catalogue->Find(AvatarSelectionManager::kDefaultCharacterId));
    EXPECT_FALSE(screen.preview->PurchaseButton.Get()->Object().ActiveSelf());

    // A 650 skin of a base the recipient owns.
    const CharacterObject* skin = EpicSkinOfAFreeBase();
    ASSERT_NE(skin, nullptr);
    picker->OnCharChange(skin);
    ASSERT_TRUE(screen.preview->PurchaseButton.Get()->Interactable());
    EXPECT_TRUE(picker->CurrencyBalanceGO.Get()->ActiveSelf());
    screen.preview->PurchaseButton.Get()->Press();
    ASSERT_TRUE(screen.confirm->Object().ActiveSelf());
    screen.confirm->OkButton.Get()->Press();
    RunUntil([&] { return !InfoTexts().empty(); });
    EXPECT_FALSE(picker->Shown()) << "the success hid the picker";
    EXPECT_EQ(screen.balance->Text(), "350");
    EXPECT_EQ(ServerInk(alice), 350);
    CloseInfoBoxes();

    // The gift step itself: a 350 character, its success action runs once.
    const CharacterObject* base = PurchasableBase(1);
    ASSERT_NE(base, nullptr);
    // Exactly the ink that is left after the skin: 1000 - 650 = 350. This gift brings the balance
    // to 0, so the edge case of spending everything is covered as well.
    ASSERT_EQ(base->GetPrice(), 350);
    int successes = 0;
    // Opens the confirmation without the picker or a recipient check before it, to watch the
    // success action by itself.
    screen.gifts->OpenGiftConfirmDialogue("Bob", base, [&successes] { ++successes; });
    screen.confirm->OkButton.Get()->Press();
    RunUntil([&] { return !InfoTexts().empty(); });
    // A few more frames give a second call of the success action the chance to appear before it is
    // counted.
    rig.Frames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(context->Ink().LastInk(), 0) << "the shown balance (the picker's text is hidden now)";
    EXPECT_EQ(ServerInk(alice), 0);
    EXPECT_EQ(services->Economy().Amount(bob, base->PlayfabCatalogID), 1);
    EXPECT_EQ(services->Economy().Amount(bob, skin->PlayfabCatalogID), 1);
}

TEST_F(PickersGiftingLoopbackTest, ARecipientOwningEverythingGetsARandomTileAndNoGiftButton) {
    std::vector<std::string> all;
    // All characters of the catalogue, skins included, granted before the picker is shown, so no
    // tile is left that Bob lacks.
    for (const auto& [id, entry] : catalogue->CharObjectById()) all.push_back(id);
    ASSERT_TRUE(services->Economy().GrantCharacters(bob, all));
    GiftingPickerScreen screen = BuildGiftingPicker(runtime, *context, gifting->connector);
    screens.push_back(screen.root);
    LobbyGiftingAvatarSelectionManager* picker = screen.picker;
    RunUntil([picker] { return picker->TilesSpawned(); });
    // Fixes the result of the random choice, so that the tile at index 3 of the base characters
    // can be expected below.
    pick = 3;
    picker->Show("Bob");
    RunUntil([picker] { return picker->Shown(); });
    EXPECT_EQ(screen.preview->CurrentChar, catalogue->BaseCharacterObjectsList()[3]);
    EXPECT_FALSE(screen.preview->PurchaseButton.Get()->Object().ActiveSelf());
    EXPECT_FALSE(picker->CurrencyBalanceGO.Get()->ActiveSelf());
}

}  // namespace
}  // namespace scrivora

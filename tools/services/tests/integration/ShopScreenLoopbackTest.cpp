// The real shop screen against the local services on 127.0.0.1 (inventory, prices and
// purchases over HTTP), drawn by the software renderer and compared with reference
// screenshots (tools/services/tests/data), driven by its buttons: opening from the menu,
// the characters page's first click, the overview and its filters, the preview's buttons
// and countdown, the skin list, curtains, bubbles, buying and its dialogs, and the shop's
// end on a match scene. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "account/AccountEconomy.h"
#include "account/HttpBackendClient.h"
#include "account/PlayfabData.h"
#include "app/dialogs/PromptBoxes.h"
#include "app/tests/DialogTestRig.h"
#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/shop/ShopContext.h"
#include "cosmetics/shop/ShopScreen.h"
#include "cosmetics/shop/TileAnimators.h"
#include "menus/filters/FilterControls.h"
#include "menus/filters/FilterMultiSelectToggle.h"
#include "menus/screens/MainMenuScreen.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/tests/integration/ShopClientTest.h"
#include "ui/buttons/NavButtons.h"
#include "ui/helpers/LinkHelpers.h"

namespace scrivora {
namespace {

class ShopScreenLoopbackTest : public testing::ShopClientTest {
protected:
    std::string masterId, ticket;
    std::string lastUsed;
    bool inMenuOrLobby = true;
    bool mobile = false;
    int resets = 0;
    ShopScreen screen;
    platform::Handle<platform::SceneObject> menuRoot;

    // Another catalogue for the client; empty: the game's.
    std::filesystem::path clientCatalogue;

    void SetUp() override {
        if (!clientCatalogue.empty()) catalogue = LoadCatalogueFile(clientCatalogue);
        StartScreenAndServices();
        masterId = NewAccount("shop@example.org", "", 1000);
        StartClient(masterId, [this](ShopServices& s) {
            s.lastUsedCharacterId = [this] { return lastUsed; };
            s.resetPersistedChar = [this] { ++resets; };
            s.inMenuOrLobby = [this] { return inMenuOrLobby; };
            s.isMobile = [this] { return mobile; };
        });
        ticket = user.SessionTicket;
    }
    void TearDown() override {
        // The screens hold the client's catalogue: they go first.
        std::vector<platform::SceneObject*> screens;
        if (auto* menu = menuRoot.Get()) screens.push_back(menu);
        if (screen.shop == nullptr && screen.ui != nullptr) screens.push_back(screen.ui->Parent());
        StopClient(screens);
    }
    void Build(ShopScreenSettings settings = {}) {
        screen = BuildShop(runtime, *context, std::move(settings));
        rig.Frames(2);
        RunUntil([this] { return screen.loader->InventoryData.has_value(); });
    }
    static platform::Button* ButtonOf(platform::Component* c) { return c->Object().GetComponent<platform::Button>(); }
    std::vector<const CharacterObject*> VisibleOverviewTiles() const {
        std::vector<const CharacterObject*> shown;
        for (auto& handle : screen.overview->SkinList)
            if (auto* tile = handle.Get(); tile && tile->Object().ActiveSelf()) shown.push_back(tile->SkinData);
        return shown;
    }
    // The main menu with its shop button wired as the client wires it; pointer input
    // comes from `script`.
    MainMenuScreen BuildMenuWithShopButton() {
        // No dialogs for the menu: its readiness notices would cover the buttons.
        MainMenuScreenServices services;
        services.preferences = &context->Preferences();
        services.menu.loc = rig.loc.get();
        services.menu.openShop = ShopOpener(*context);
        MainMenuScreen menu = BuildMainMenu(runtime, std::move(services));
        menuRoot = RootOf(menu.menu->Object())->GetHandle();
        PointerFromScript();
        return menu;
    }
    void OpenSkins() {
        rig.Frames(2);
        screen.tabs[2]->Button.Get()->Press();
        RunUntil([this] { return screen.overview->finishedSpawn; });
        rig.Frames(3);
    }
};

TEST_F(ShopScreenLoopbackTest, OpenedFromTheMenuOnOneOfTheFirstFourUnownedCharacters) {
    Build();
    EXPECT_FALSE(Shop::Showing(*context));
    pick = 2;
    screen.shop->Show();  // the main menu's shop button
    rig.Frames(3);
    EXPECT_TRUE(Shop::Showing(*context));
    // By name: Bramble, Flute, Marlo, Nova, … of which the player owns none.
    ASSERT_NE(screen.characterClick->LastClicked.Get(), nullptr);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, Entry("Marlo"));
    EXPECT_EQ(screen.preview->PreviewCharacterName.Get()->Text(), "Marlo");
    EXPECT_EQ(screen.characterClick->LastClicked.Get()->Object().GetComponent<GameAnalyticsBtn>()->EventNameOverride,
              "Shop:Char:Marlo:Base");
    EXPECT_EQ(screen.balance->Text(), "1000");
    // Marlo's family in the skin list: the base, a spacer and Frost (Pumpkin has expired).
    EXPECT_EQ(screen.skinList->SkinListHost.Get()->ChildCount(), 3u);
    ExpectScreen(Render(), "shop-characters.png");
}

TEST_F(ShopScreenLoopbackTest, TheMenusShopButtonOpensTheShopAndCarriesTheSummaryBubble) {
    Build();
    MainMenuScreen menu = BuildMenuWithShopButton();
    ASSERT_NE(menu.shopButton, nullptr);
    // Quill is the catalogue's one new entry for sale and unseen: the button's bubble shows.
    platform::Handle<ShopNotificationBubble> bubble = AttachShopEntryBubble(*context, *menu.shopButton);
    rig.Frames(2);
    ASSERT_NE(bubble.Get(), nullptr);
    EXPECT_TRUE(bubble.Get()->IsActive);
    EXPECT_TRUE(bubble.Get()->Object().ActiveInHierarchy());
    EXPECT_FALSE(Shop::Showing(*context));

    Click(*menu.shopButton);
    EXPECT_TRUE(Shop::Showing(*context));
    EXPECT_TRUE(screen.ui->ActiveInHierarchy());
    ASSERT_NE(screen.characterClick->LastClicked.Get(), nullptr);  // the page's first click ran

    // Quill seen inside the shop: the menu's bubble and the shop's summary bubble both go.
    ASSERT_TRUE(screen.summaryBubble->IsActive);
    preferences->SetInt("HasSeenSkin_Quill:Base", 1);
    context->RecheckRequirements();
    EXPECT_FALSE(bubble.Get()->IsActive);
    EXPECT_FALSE(screen.summaryBubble->IsActive);
}

TEST_F(ShopScreenLoopbackTest, AllCharactersOwnedOpensWithoutAClick) {
    std::vector<std::string> all;
    for (const CharacterObject* base : catalogue->BaseCharacterObjectsList()) all.push_back(base->PlayfabCatalogID);
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, all));
    Build();
    screen.shop->Show();
    rig.Frames(4);
    EXPECT_EQ(screen.characterClick->LastClicked.Get(), nullptr);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, nullptr);
}

TEST_F(ShopScreenLoopbackTest, TheOverviewAndItsFilters) {
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, {Entry("Tiko (Retro)")->PlayfabCatalogID}));
    Build();
    screen.shop->Show();
    OpenSkins();
    // Purchasable, not owned, not hidden: the purchasable skins of the catalogue.
    std::vector<const CharacterObject*> purchasable;
    for (const CharacterObject* base : catalogue->BaseCharacterObjectsList())
        for (const CharacterObject* skin : base->AvailableSkins)
            if (skin->IsAvailableForPurchase(kNow)) purchasable.push_back(skin);
    EXPECT_EQ(VisibleOverviewTiles(), purchasable);
    ExpectScreen(Render(), "shop-overview.png");

    // Owned on: the owned Retro skin shows though it is not for sale.
    ButtonOf(screen.showOwned)->Press();
    auto shown = VisibleOverviewTiles();
    EXPECT_NE(std::find(shown.begin(), shown.end(), Entry("Tiko (Retro)")), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), Entry("Rirave (Sunny)")), shown.end());
    ButtonOf(screen.showOwned)->Press();
    // Unavailable on: the event skin too.
    ButtonOf(screen.showUnavailable)->Press();
    shown = VisibleOverviewTiles();
    EXPECT_NE(std::find(shown.begin(), shown.end(), Entry("Zoey (LunarNewYear2025)")), shown.end());
    ButtonOf(screen.showUnavailable)->Press();
    // Epic only, then Epic of Marlo only; an empty selection filters nothing.
    platform::SceneObject* rarity = &screen.rarityFilter->Object();
    rarity->FindChild("Epic")->GetComponent<platform::Button>()->Press();
    for (const CharacterObject* skin : VisibleOverviewTiles())
        EXPECT_EQ(skin->Rarity, CharacterObject::SkinRarity::Epic);
    platform::SceneObject* names = &screen.characterFilter->Object();
    names->FindChild("Marlo")->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(VisibleOverviewTiles(), (std::vector<const CharacterObject*>{Entry("Marlo (Frost)")}));
    rarity->FindChild("Epic")->GetComponent<platform::Button>()->Press();
    names->FindChild("Marlo")->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(VisibleOverviewTiles(), purchasable);
}

TEST_F(ShopScreenLoopbackTest, PreviewButtonsSkinListAndBuying) {
    Build();
    screen.shop->Show();
    rig.Frames(3);
    // A skin whose base is not owned: the button shows but cannot be pressed.
    screen.loader->SwitchCharacterTo(Entry("Bramble (Thorn)"));
    rig.Frames(2);
    platform::Button* buy = screen.preview->PurchaseButton.Get();
    EXPECT_TRUE(buy->Object().ActiveSelf());
    EXPECT_FALSE(buy->Interactable());
    // Selecting within the family moves the selection; the list is not rebuilt.
    SkinSelector* base = screen.skinList->SpawnedSkinSelectors[0].Get();
    const std::size_t children = screen.skinList->SkinListHost.Get()->ChildCount();
    ButtonOf(base)->Press();
    rig.Frames(2);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, Entry("Bramble"));
    EXPECT_EQ(screen.skinList->SkinListHost.Get()->ChildCount(), children);
    EXPECT_TRUE(base->Object().GetComponent<ShopButtonAnimator>()->Selected);

    // Buying Bramble: price, confirmation, status, and every balance text and tile follow.
    EXPECT_TRUE(buy->Interactable());
    buy->Press();
    ASSERT_TRUE(screen.confirm->Object().ActiveSelf());
    screen.confirm->OkButton.Get()->Press();
    EXPECT_TRUE(screen.status->InProgress.Get()->ActiveSelf());
    RunUntil([this] { return screen.status->Result.Get()->ActiveSelf(); });
    EXPECT_EQ(screen.status->ErrText.Get()->Text(), "Success");
    EXPECT_TRUE(screen.status->SuccessCharNoCreator.Get()->ActiveSelf());
    EXPECT_EQ(screen.balance->Text(), "650");
    EXPECT_EQ(services->Economy().Amount(masterId, ZoInventory::INK_ID), 650);
    EXPECT_FALSE(buy->Object().ActiveSelf());
    for (auto& tile : screen.characters->SpawnedCharacters) {
        if (tile.Get()->CharacterData == Entry("Bramble")) {
            EXPECT_TRUE(tile.Get()->IsOwned);
        }
    }
    EXPECT_NE(std::find(events.begin(), events.end(), "Shop:CharPurchased:Bramble:Base:withNotification"),
              events.end());
    ExpectScreen(Render(), "shop-purchased.png");
    screen.status->RegularOKButton.Get()->GetComponent<platform::Button>()->Press();

    // Now the skin can be bought.
    screen.loader->SwitchCharacterTo(Entry("Bramble (Thorn)"));
    EXPECT_TRUE(buy->Interactable());
}

TEST_F(ShopScreenLoopbackTest, NotEnoughInkInsideAndOutsideTheShop) {
    ASSERT_TRUE(services->Economy().SetAmount(masterId, ZoInventory::INK_ID, 300));
    Build();
    screen.shop->Show();
    rig.Frames(3);
    screen.loader->SwitchCharacterTo(Entry("Quill"));
    EXPECT_TRUE(screen.confirm->OkButton.Get()->Interactable());
    screen.preview->PurchaseButton.Get()->Press();
    screen.confirm->OkButton.Get()->Press();
    rig.Frames(2);
    ASSERT_EQ(rig.VariableBoxes().size(), 1u);  // the prompt with the way to the ink page
    EXPECT_FALSE(screen.status->InProgress.Get()->ActiveSelf());
    EXPECT_FALSE(context->Purchases().PurchaseOngoing());
    ExpectScreen(Render(), "shop-not-enough-ink.png");
    // Its OK leads to the ink page (the stand-in for the store's sheet).
    auto* prompt = rig.Last<PromptCancelOkayBox>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->OkButtonText->Text(), rig.loc->GetLoc(TranslateKey::GoToInkPage));
    prompt->OkClick();
    rig.Frames(3);
    EXPECT_TRUE(rig.VariableBoxes().empty());
    EXPECT_TRUE(screen.pages[3]->ActiveSelf());
    EXPECT_FALSE(screen.pages[0]->ActiveSelf());

    // Outside the shop (the gifting picker's use) the OK button cannot be pressed.
    screen.shop->Hide();
    screen.loader->SwitchCharacterTo(Entry("Sable"));
    EXPECT_FALSE(screen.confirm->OkButton.Get()->Interactable());
}

TEST_F(ShopScreenLoopbackTest, TheStatusDialogWithAndWithoutACreator) {
    bool creator = false;
    ShopScreenSettings settings;
    settings.hasSetCreator = [&creator] { return creator; };
    settings.getCreatorLogo = [this](platform::Component&, auto onRetrieved) {
        onRetrieved(sprites->Get("characters/portraits/pip-small.png"));
    };
    Build(std::move(settings));
    screen.shop->Show();
    rig.Frames(2);
    screen.status->SetResult(true, false);
    EXPECT_TRUE(screen.status->SuccessCharNoCreator.Get()->ActiveSelf());
    EXPECT_FALSE(screen.status->SuccessCharCreator.Get()->ActiveSelf());
    creator = true;
    screen.status->SetResult(true, false);
    EXPECT_TRUE(screen.status->SuccessCharCreator.Get()->ActiveSelf());
    EXPECT_TRUE(screen.status->CreatorLogoHost.Get()->ActiveSelf());
    ExpectScreen(Render(), "shop-status-creator.png");
    screen.status->SetResult(false, true);
    EXPECT_EQ(screen.status->ErrText.Get()->Text(), rig.loc->GetLoc(TranslateKey::NotEnoughInk));
    EXPECT_TRUE(screen.status->NotEnoughInkButtons.Get()->ActiveSelf());
    EXPECT_FALSE(screen.status->RegularOKButton.Get()->ActiveSelf());
    // Its "Get ink" button leads to the ink page.
    screen.status->NotEnoughInkButtons.Get()->FindChild("GoToInk")->GetComponent<platform::Button>()->Press();
    rig.Frames(2);
    EXPECT_TRUE(screen.pages[3]->ActiveSelf());
    EXPECT_FALSE(screen.pages[0]->ActiveSelf());
}

TEST_F(ShopScreenLoopbackTest, AMatchSceneDestroysTheShop) {
    Build();
    runtime.Scenes().RegisterScene("Lobby", [](platform::Scene&) {});
    runtime.Scenes().RegisterScene("Match", [](platform::Scene&) {});
    runtime.Scenes().LoadScene("Lobby");
    rig.Frames(2);
    EXPECT_NE(context->ShopInstance.Get(), nullptr);
    // A lobby button's relay opens the live shop on its ink page.
    platform::SceneObject::Create(runtime, "InkButton")->AddComponent<ShopProxy>(*context)->ShowAndNavigateToInkTab();
    rig.Frames(2);
    EXPECT_TRUE(Shop::Showing(*context));
    EXPECT_TRUE(screen.pages[3]->ActiveSelf());
    inMenuOrLobby = false;
    runtime.Scenes().LoadScene("Match");
    rig.Frames(2);
    EXPECT_EQ(context->ShopInstance.Get(), nullptr);
    EXPECT_FALSE(Shop::Showing(*context));
    // With no shop live the relay does nothing.
    platform::SceneObject::Create(runtime, "InkButton")->AddComponent<ShopProxy>(*context)->ShowAndNavigateToInkTab();
    rig.Frames(2);
    EXPECT_EQ(context->ShopInstance.Get(), nullptr);
}

TEST_F(ShopScreenLoopbackTest, CurtainsOpenCloseReverseAndSwapBehindThem) {
    platform::SceneObject* stage = platform::SceneObject::Create(runtime, "Stage");
    auto& left = platform::RectTransform::Of(*platform::SceneObject::Create(runtime, "Left", stage));
    auto& right = platform::RectTransform::Of(*platform::SceneObject::Create(runtime, "Right", stage));
    auto* curtain = stage->AddComponent<CurtainMover_M>(*context, true);
    curtain->LeftCurtain = &left;
    curtain->RightCurtain = &right;
    curtain->LeftOpenPos = {-600, 0};
    curtain->LeftClosedPos = {-200, 0};
    curtain->RightOpenPos = {600, 0};
    curtain->RightClosedPos = {200, 0};
    auto* swap = stage->AddComponent<MoveCurtainThenSetActive_M>(*context);
    swap->CurtainMover = curtain;
    EXPECT_EQ(context->CurtainInstance.Get(), curtain);
    EXPECT_EQ(context->CurtainSwapInstance.Get(), swap);
    rig.Frame(0.05);
    EXPECT_EQ(left.AnchoredPosition().x, -200);
    curtain->Close();  // closed already: nothing
    rig.Frame(0.1);
    EXPECT_EQ(left.AnchoredPosition().x, -200);

    curtain->Open();
    EXPECT_TRUE(curtain->IsOpen);
    // The first step runs in the call with the frame's time (0.1 s): near the closed side.
    EXPECT_LT(left.AnchoredPosition().x, -200);
    EXPECT_GT(left.AnchoredPosition().x, -300);
    // A reversal starts from the open positions: the halves jump to the open side.
    curtain->Close();
    EXPECT_FALSE(curtain->IsOpen);
    EXPECT_LT(left.AnchoredPosition().x, -500);
    EXPECT_GT(right.AnchoredPosition().x, 500);
    for (int i = 0; i < 6; ++i) rig.Frame(0.1);
    EXPECT_EQ(left.AnchoredPosition().x, -200);
    EXPECT_EQ(right.AnchoredPosition().x, 200);

    // Without AnnouncePerform the caller swaps at once.
    int swapped = 0;
    EXPECT_FALSE(swap->CloseOpen([&] { ++swapped; }));
    curtain->Open();
    for (int i = 0; i < 6; ++i) rig.Frame(0.1);
    swap->AnnouncePerform();
    EXPECT_TRUE(swap->CloseOpen([&] { ++swapped; }));
    EXPECT_FALSE(curtain->IsOpen);
    rig.Frame(0.2);
    EXPECT_EQ(swapped, 0);
    rig.Frame(0.25);  // the curtain's time has passed: the content changes behind it
    EXPECT_EQ(swapped, 1);
    EXPECT_FALSE(curtain->IsOpen);
    rig.Frame(0.11);
    EXPECT_TRUE(curtain->IsOpen);
    EXPECT_FALSE(swap->CloseOpen([&] { ++swapped; }));
}

TEST_F(ShopScreenLoopbackTest, BubblesAnyAllSeveralRequirementsAndTheSummary) {
    platform::SceneObject* holder = platform::SceneObject::Create(runtime, "Bubbles");
    auto make = [&](NotificationOperator op) {
        auto* bubble =
            platform::SceneObject::Create(runtime, "Bubble", holder)->AddComponent<ShopNotificationBubble>(*context);
        bubble->_operator = op;
        return bubble;
    };
    ShopNotificationBubble* any = make(NotificationOperator::Any);
    ShopNotificationBubble* all = make(NotificationOperator::All);
    rig.Frame(0.05);
    EXPECT_TRUE(any->IsActive);  // no requirement: shown for both operators
    EXPECT_TRUE(all->IsActive);
    const CharacterObject* quill = Entry("Quill");
    const CharacterObject* sable = Entry("Sable");
    for (ShopNotificationBubble* b : {any, all}) {
        b->AddRequirementCharacterUnseen(*quill, true, false);
        b->AddRequirementCharacterUnseen(*sable, false, true);
    }
    EXPECT_TRUE(any->IsActive);
    EXPECT_TRUE(all->IsActive);
    // Two requirements: the one-requirement updates are ignored.
    any->UpdateRequirementsToBeHidden();
    EXPECT_FALSE(preferences->HasKey("HasSeenSkin_Quill:Base"));
    preferences->SetInt("HasSeenSkin_Quill:Base", 1);
    context->RecheckRequirements();
    EXPECT_TRUE(any->IsActive);
    EXPECT_FALSE(all->IsActive);
    preferences->SetInt("HasSeenSkin_Sable:Base", 1);
    context->RecheckRequirements();
    EXPECT_FALSE(any->IsActive);
    // A timed bubble stays whatever the requirements say.
    all->SetType(ShopNotificationBubble::Type::TimedItem);
    all->SetActive(true);
    context->RecheckRequirements();
    EXPECT_TRUE(all->IsActive);
    preferences->DeleteKey("HasSeenSkin_Quill:Base");

    // The summary bubble stands for Quill, new and unseen; the skin list's entry of Quill
    // marks it seen on a click and every bubble follows. The first unowned character by
    // name is Quill once the four before it are owned.
    std::vector<std::string> before;
    for (const char* name : {"Bramble", "Flute", "Marlo", "Nova"}) before.push_back(Entry(name)->PlayfabCatalogID);
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, before));
    Build();
    screen.shop->Show();
    rig.Frames(3);
    ASSERT_NE(screen.summaryBubble, nullptr);
    EXPECT_TRUE(screen.summaryBubble->IsActive);
    EXPECT_TRUE(context->NotificationVisible);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, quill);
    SkinSelector* entry = screen.skinList->SpawnedSkinSelectors[0].Get();
    ShopNotificationBubble* bubble = entry->IsNewBubble.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsActive);
    bubble->UpdateRequirementsToBeHidden();  // the tile's click
    EXPECT_TRUE(preferences->HasKey("HasSeenSkin_Quill:Base"));
    EXPECT_FALSE(bubble->IsActive);
    EXPECT_FALSE(screen.summaryBubble->IsActive);
}

TEST_F(ShopScreenLoopbackTest, AnExpiringSkinCountsDownAndIsSeenAtOnce) {
    Build();
    screen.shop->Show();
    rig.Frames(3);
    const CharacterObject* frost = Entry("Marlo (Frost)");
    ASSERT_TRUE(frost->HasExpirationDate);
    screen.loader->SwitchCharacterTo(frost);
    const std::int64_t left = (frost->Expiration - kNow) / kTicksPerSecond;
    EXPECT_EQ(screen.preview->SecondsToExpiration(), left);
    EXPECT_TRUE(screen.preview->ExpirationLabel.Get()->ActiveSelf());
    // Its skin-list entry carries an expiring bubble and marked the skin seen.
    EXPECT_TRUE(preferences->HasKey("HasSeenSkin_Marlo:Frost"));
    // One countdown, one second per second, also after showing it again. Three and a half
    // seconds in tenths: each tick may land a frame late where the clock's sum of tenths
    // rounds just under a whole second, and three ticks are still in, a fourth is not.
    screen.loader->SwitchCharacterTo(frost);
    for (int i = 0; i < 35; ++i) rig.Frame(0.1);
    EXPECT_EQ(screen.preview->SecondsToExpiration(), left - 3);
    // A family without expiry stops it and hides the label.
    screen.loader->SwitchCharacterTo(Entry("Sable"));
    EXPECT_FALSE(screen.preview->CountdownRunning());
    EXPECT_FALSE(screen.preview->ExpirationLabel.Get()->ActiveSelf());
    // Another family rebuilds the list: Sable has no skin, the other entries are kept hidden.
    EXPECT_EQ(screen.skinList->SpawnedSkinSelectors[0].Get()->CharacterData, Entry("Sable"));
    for (std::size_t i = 1; i < screen.skinList->SpawnedSkinSelectors.size(); ++i)
        EXPECT_FALSE(screen.skinList->SpawnedSkinSelectors[i].Get()->Object().ActiveSelf());
}

TEST_F(ShopScreenLoopbackTest, TilesSelectInTheirGroupAndGrowOnHover) {
    Build();
    screen.shop->Show();
    rig.Frames(4);
    auto tileOf = [this](const char* name) -> platform::SceneObject& {
        for (auto& tile : screen.characters->SpawnedCharacters)
            if (tile.Get()->CharacterData == Entry(name)) return tile.Get()->Object();
        return screen.characters->SpawnedCharacters.front().Get()->Object();
    };
    auto* bramble = tileOf("Bramble").GetComponent<CharacterButtonAnimator>();
    auto* flute = tileOf("Flute").GetComponent<CharacterButtonAnimator>();
    ASSERT_TRUE(bramble->Selected);  // the first click
    SkinSelector* listed = screen.skinList->SpawnedSkinSelectors[0].Get();
    EXPECT_TRUE(listed->Object().GetComponent<CharacterButtonAnimator>()->Selected);
    tileOf("Flute").GetComponent<platform::Button>()->Press();
    rig.Frames(2);
    EXPECT_FALSE(bramble->Selected);
    EXPECT_TRUE(flute->Selected);
    // The skin list is another group: its entry of the new family is selected there.
    EXPECT_TRUE(
        screen.skinList->SpawnedSkinSelectors[0].Get()->Object().GetComponent<CharacterButtonAnimator>()->Selected);
    EXPECT_EQ(platform::RectTransform::Of(tileOf("Flute")).LocalScale().x, 1.15f);

    // Hovering grows a tile over 0.15 s of scaled time; leaving shrinks it unless selected.
    platform::PointerEventData pointer;
    auto& marlo = platform::RectTransform::Of(tileOf("Marlo"));
    tileOf("Marlo").GetComponent<CharacterButtonAnimator>()->OnPointerEnter(pointer);
    for (int i = 0; i < 4; ++i) rig.Frame(0.05);
    EXPECT_EQ(marlo.LocalScale().x, 1.15f);
    tileOf("Marlo").GetComponent<CharacterButtonAnimator>()->OnPointerExit(pointer);
    for (int i = 0; i < 4; ++i) rig.Frame(0.05);
    EXPECT_EQ(marlo.LocalScale().x, 1.0f);
    flute->OnPointerExit(pointer);
    rig.Frames(12);
    EXPECT_EQ(platform::RectTransform::Of(tileOf("Flute")).LocalScale().x, 1.15f);
}

TEST_F(ShopScreenLoopbackTest, ThePhonePreviewChangesBehindTheCurtain) {
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, {Entry("Bramble")->PlayfabCatalogID}));
    Build();
    screen.shop->Show();
    rig.Frames(3);
    platform::SceneObject* phone = platform::SceneObject::Create(runtime, "Phone", screen.ui);
    auto* curtain = phone->AddComponent<CurtainMover_M>(*context, true);
    curtain->LeftCurtain = &platform::RectTransform::Of(*platform::SceneObject::Create(runtime, "L", phone));
    curtain->RightCurtain = &platform::RectTransform::Of(*platform::SceneObject::Create(runtime, "R", phone));
    auto* swap = phone->AddComponent<MoveCurtainThenSetActive_M>(*context);
    swap->CurtainMover = curtain;
    auto* preview = phone->AddComponent<CharacterPreview_M>(*context);
    preview->Curtain = curtain;
    preview->GiftButton = platform::SceneObject::Create(runtime, "Gift", phone)->AddComponent<platform::Button>();
    preview->BigGiftButton = platform::SceneObject::Create(runtime, "BigGift", phone);
    preview->Viewer = platform::SceneObject::Create(runtime, "Viewer", phone);
    preview->Viewer.Get()->SetActive(false);
    rig.Frame(0.05);
    screen.loader->CharPreview = preview;

    // No swap announced: at once, and the curtain opens.
    screen.loader->SwitchCharacterTo(Entry("Bramble"));
    EXPECT_EQ(preview->CurrentChar, Entry("Bramble"));
    EXPECT_TRUE(curtain->IsOpen);
    EXPECT_TRUE(preview->Viewer.Get()->ActiveSelf());
    // Owned, for sale and in the shop: the big gift button replaces the small one.
    EXPECT_TRUE(preview->BigGiftButton.Get()->ActiveSelf());
    EXPECT_FALSE(preview->GiftButton.Get()->Object().ActiveSelf());
    for (int i = 0; i < 6; ++i) rig.Frame(0.1);

    swap->AnnouncePerform();
    screen.loader->SwitchCharacterTo(Entry("Quill"));
    EXPECT_EQ(preview->CurrentChar, Entry("Bramble"));
    EXPECT_FALSE(curtain->IsOpen);
    for (int i = 0; i < 5; ++i) rig.Frame(0.1);
    EXPECT_EQ(preview->CurrentChar, Entry("Quill"));
    EXPECT_FALSE(preview->BigGiftButton.Get()->ActiveSelf());
    EXPECT_TRUE(preview->GiftButton.Get()->Object().ActiveSelf());
    rig.Frame(0.1);
    EXPECT_TRUE(curtain->IsOpen);
}

// The real shop as a phone builds it: the preview with its stage curtain, the name frame
// and the big gift button; page tiles change the preview behind the curtain, the skin
// list at once; buying works as on the desktop. Clicks are scripted pointer input.
TEST_F(ShopScreenLoopbackTest, ThePhoneLayoutChangesThePreviewBehindItsCurtain) {
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, {Entry("Bramble")->PlayfabCatalogID}));
    mobile = true;
    Build();
    auto* preview = dynamic_cast<CharacterPreview_M*>(screen.preview);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(screen.curtain, nullptr);
    ASSERT_EQ(preview->Curtain.Get(), screen.curtain);
    ASSERT_EQ(context->CurtainSwapInstance.Get(), screen.curtainSwap);
    if (platform::EventSystem::Current() == nullptr)
        platform::SceneObject::Create(runtime, "EventSystem")->AddComponent<platform::EventSystem>();
    PointerFromScript();
    auto leftX = [this] { return screen.curtain->LeftCurtain.Get()->AnchoredPosition().x; };
    auto stepUntil = [this](const std::function<bool()>& done) {
        for (int i = 0; i < 20 && !done(); ++i) rig.Frame(0.05);
        return done();
    };

    // Opening: the first click (Marlo, the second unowned by name) is set behind the
    // closed curtain, which then opens.
    pick = 1;
    screen.shop->Show();
    rig.Frames(3);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, Entry("Marlo"));
    EXPECT_EQ(preview->CurrentChar, nullptr);
    EXPECT_FALSE(preview->Viewer.Get()->ActiveSelf());
    EXPECT_EQ(leftX(), -110);
    ASSERT_TRUE(stepUntil([&] { return preview->CurrentChar == Entry("Marlo"); }));
    EXPECT_FALSE(screen.curtain->IsOpen);
    EXPECT_TRUE(preview->Viewer.Get()->ActiveSelf());
    EXPECT_EQ(preview->NameFrame.Get()->GetSprite(), preview->NormalNameFrame);
    ASSERT_TRUE(stepUntil([&] { return screen.curtain->IsOpen; }));
    ASSERT_TRUE(stepUntil([&] { return leftX() == -340; }));
    // Not owned: the buy button and the small gift button, no big one.
    EXPECT_TRUE(preview->PurchaseButton.Get()->Object().ActiveSelf());
    EXPECT_TRUE(preview->GiftButton.Get()->Object().ActiveSelf());
    EXPECT_FALSE(preview->BigGiftButton.Get()->ActiveSelf());
    ExpectScreen(Render(), "shop-phone.png");

    // A tap on the owned Bramble: the curtain closes first, the entry changes behind it.
    platform::SceneObject* bramble = nullptr;
    for (auto& tile : screen.characters->SpawnedCharacters)
        if (tile.Get()->CharacterData == Entry("Bramble")) bramble = &tile.Get()->Object();
    ASSERT_NE(bramble, nullptr);
    Click(*bramble);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, Entry("Bramble"));
    EXPECT_FALSE(screen.curtain->IsOpen);
    EXPECT_EQ(preview->CurrentChar, Entry("Marlo"));
    ASSERT_TRUE(stepUntil([&] { return preview->CurrentChar == Entry("Bramble"); }));
    EXPECT_FALSE(screen.curtain->IsOpen);
    ExpectScreen(Render(), "shop-phone-curtain.png");  // closed over the stage, 0.1 s before it opens
    // Owned and for sale in the shop: the big gift button stands for both.
    EXPECT_FALSE(preview->PurchaseButton.Get()->Object().ActiveSelf());
    EXPECT_TRUE(preview->BigGiftButton.Get()->ActiveSelf());
    EXPECT_FALSE(preview->GiftButton.Get()->Object().ActiveSelf());
    ASSERT_TRUE(stepUntil([&] { return screen.curtain->IsOpen && leftX() == -340; }));

    // The skin list changes the entry at once; an epic skin gets the epic name frame.
    auto selectorOf = [this](const CharacterObject* entry) -> platform::SceneObject* {
        for (auto& handle : screen.skinList->SpawnedSkinSelectors)
            if (SkinSelector* s = handle.Get(); s && s->CharacterData == entry) return &s->Object();
        return nullptr;
    };
    ASSERT_NE(selectorOf(Entry("Bramble (Blossom)")), nullptr);
    Click(*selectorOf(Entry("Bramble (Blossom)")));
    EXPECT_EQ(preview->CurrentChar, Entry("Bramble (Blossom)"));
    EXPECT_TRUE(screen.curtain->IsOpen);
    EXPECT_EQ(leftX(), -340);
    EXPECT_EQ(preview->NameFrame.Get()->GetSprite(), preview->EpicNameFrame);
    EXPECT_FALSE(preview->BigGiftButton.Get()->ActiveSelf());

    // Buying Thorn on the phone: the balance falls and the big gift button replaces the buy.
    Click(*selectorOf(Entry("Bramble (Thorn)")));
    EXPECT_EQ(preview->NameFrame.Get()->GetSprite(), preview->NormalNameFrame);
    ASSERT_TRUE(preview->PurchaseButton.Get()->Interactable());
    Click(preview->PurchaseButton.Get()->Object());
    ASSERT_TRUE(screen.confirm->Object().ActiveSelf());
    Click(screen.confirm->OkButton.Get()->Object());
    RunUntil([this] { return screen.status->Result.Get()->ActiveSelf(); });
    EXPECT_EQ(screen.status->ErrText.Get()->Text(), "Success");
    EXPECT_EQ(screen.balance->Text(), "650");
    EXPECT_EQ(services->Economy().Amount(masterId, ZoInventory::INK_ID), 650);
    EXPECT_FALSE(preview->PurchaseButton.Get()->Object().ActiveSelf());
    EXPECT_TRUE(preview->BigGiftButton.Get()->ActiveSelf());
    Click(*screen.status->RegularOKButton.Get());

    // A skin tile of the overview changes the preview behind the curtain too.
    Click(screen.tabs[2]->Button.Get()->Object());
    RunUntil([this] { return screen.overview->finishedSpawn; });
    rig.Frames(3);
    ASSERT_TRUE(stepUntil([&] { return screen.curtain->IsOpen && leftX() == -340; }));
    platform::SceneObject* frost = nullptr;
    for (auto& tile : screen.overview->SkinList)
        if (tile.Get()->SkinData == Entry("Marlo (Frost)")) frost = &tile.Get()->Object();
    ASSERT_NE(frost, nullptr);
    ASSERT_TRUE(frost->ActiveInHierarchy());
    Click(*frost);
    EXPECT_EQ(screen.loader->CurrentlyShownChar, Entry("Marlo (Frost)"));
    EXPECT_FALSE(screen.curtain->IsOpen);
    ASSERT_TRUE(stepUntil([&] { return preview->CurrentChar == Entry("Marlo (Frost)"); }));
    EXPECT_EQ(preview->NameFrame.Get()->GetSprite(), preview->EpicNameFrame);
    ASSERT_TRUE(stepUntil([&] { return screen.curtain->IsOpen && leftX() == -340; }));

    // The shop hidden during a swap: the swap and the opening still finish, so the shop
    // does not come back on a closed curtain.
    platform::SceneObject* blossom = nullptr;
    for (auto& tile : screen.overview->SkinList)
        if (tile.Get()->SkinData == Entry("Bramble (Blossom)")) blossom = &tile.Get()->Object();
    ASSERT_NE(blossom, nullptr);
    ASSERT_TRUE(blossom->ActiveInHierarchy());
    Click(*blossom);
    EXPECT_FALSE(screen.curtain->IsOpen);
    screen.shop->Hide();
    ASSERT_TRUE(stepUntil([&] { return screen.curtain->IsOpen && leftX() == -340; }));
    EXPECT_EQ(preview->CurrentChar, Entry("Bramble (Blossom)"));
}

TEST_F(ShopScreenLoopbackTest, TheSalesPageShowsAtMostFourEntriesForSale) {
    ShopScreenSettings settings;
    for (const char* name :
         {"Marlo (Pumpkin)", "Marlo (Frost)", "Rirave (Midnight)", "Pip (Knitted)", "Flute (Reed)", "Bramble (Thorn)"})
        settings.salesPageIds.push_back(Entry(name)->PlayfabCatalogID);
    Build(std::move(settings));
    screen.shop->Show();
    rig.Frames(2);
    screen.tabs[1]->Button.Get()->Press();
    rig.Frames(3);
    std::vector<const CharacterObject*> shown;
    for (auto& tile : screen.sales->SkinList) shown.push_back(tile.Get()->SkinData);
    // Pumpkin has expired; of the rest, the first four.
    EXPECT_EQ(shown, (std::vector<const CharacterObject*>{Entry("Marlo (Frost)"), Entry("Rirave (Midnight)"),
                                                          Entry("Pip (Knitted)"), Entry("Flute (Reed)")}));
    EXPECT_TRUE(screen.sales->finishedSpawn);
}

TEST_F(ShopScreenLoopbackTest, OnPhonesPointersDoNothingAndSelectionGrowsWithTheStep) {
    mobile = true;
    Build();
    screen.shop->Show();
    rig.Frames(4);
    platform::SceneObject* marloTile = nullptr;
    for (auto& tile : screen.characters->SpawnedCharacters)
        if (tile.Get()->CharacterData == Entry("Marlo")) marloTile = &tile.Get()->Object();
    ASSERT_NE(marloTile, nullptr);
    auto* animator = marloTile->GetComponent<CharacterButtonAnimator>();
    auto& rect = platform::RectTransform::Of(*marloTile);
    platform::PointerEventData pointer;
    animator->OnPointerEnter(pointer);
    rig.Frames(12);
    EXPECT_FALSE(animator->Big);
    EXPECT_EQ(rect.LocalScale().x, 1.0f);
    marloTile->GetComponent<platform::Button>()->Press();
    EXPECT_TRUE(animator->Selected);
    EXPECT_LT(rect.LocalScale().x, 1.15f);  // growing, not grown at once
    for (int i = 0; i < 4; ++i) rig.Frame(0.05);
    EXPECT_EQ(rect.LocalScale().x, 1.15f);
}

// A client catalogue of one base character, Rirave (free, with the free Sunny), whose
// Midnight skin is listed twice under one catalogue id (the second entry named Dusk); no
// entry is new.
class ShopSmallCatalogueTest : public ShopScreenLoopbackTest {
protected:
    ShopSmallCatalogueTest() {
        clientCatalogue =
            std::filesystem::path(SCRIVORA_SOURCE_DIR) / "tools/services/tests/data/catalogue-two-entries-one-id.json";
    }
};

TEST_F(ShopSmallCatalogueTest, TwoEntriesWithOneIdGetOneTileAndNothingNewMeansNoMenuBubble) {
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->BaseCharacterObjectsList().size(), 1u);
    const CharacterObject* rirave = catalogue->BaseCharacterObjectsList().front();
    ASSERT_EQ(rirave->AvailableSkins.size(), 3u);
    const CharacterObject* midnight = rirave->AvailableSkins[1];
    ASSERT_EQ(rirave->AvailableSkins[2]->PlayfabCatalogID, midnight->PlayfabCatalogID);
    Build();
    screen.shop->Show();
    OpenSkins();
    // Sunny (owned, so hidden) and Midnight; the second entry of Midnight's id has no tile.
    ASSERT_EQ(screen.overview->SkinList.size(), 2u);
    EXPECT_EQ(screen.overview->SkinList[1].Get()->SkinData, midnight);
    EXPECT_EQ(VisibleOverviewTiles(), (std::vector<const CharacterObject*>{midnight}));
    screen.shop->Hide();
    rig.Frames(3);

    // Nothing new for sale: the menu button's bubble is removed, and so is the shop's.
    MainMenuScreen menu = BuildMenuWithShopButton();
    ASSERT_NE(menu.shopButton, nullptr);
    platform::Handle<ShopNotificationBubble> bubble = AttachShopEntryBubble(*context, *menu.shopButton);
    rig.Frames(2);
    EXPECT_EQ(bubble.Get(), nullptr);
    EXPECT_FALSE(context->NotificationVisible);
    Click(*menu.shopButton);
    EXPECT_TRUE(Shop::Showing(*context));
}

}  // namespace
}  // namespace scrivora

#pragma once
// One shop client against the local services on 127.0.0.1, for the screen tests of the
// shop and the pickers: the dialog rig, the real catalogue and pictures, the client's
// characters, backend client (counted), economy and shop context, on the local clock of
// 2026-12-28 20:00, drawn by the software renderer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/AccountEconomy.h"
#include "account/HttpBackendClient.h"
#include "account/PlayfabData.h"
#include "app/tests/DialogTestRig.h"
#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/pickers/AvatarSelection.h"
#include "cosmetics/shop/Shop.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiDriver.h"
#include "app/services/RuntimeGameClock.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora::testing {

class ShopClientTest : public ::testing::Test, protected ServicesRig {
protected:
    static inline const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
    static constexpr int kWidth = 960, kHeight = 540;
    // 2026-12-28 20:00 on the local clock.
    static constexpr std::int64_t kNow = kUnixEpochTicks + 1798488000LL * kTicksPerSecond;

    static void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
        platform::testing::ExpectMatchesReferenceIn("tools/services/tests/data", actual, name, 24, 0.01);
    }

    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    std::shared_ptr<platform::MemoryKeyValueStore> preferences = std::make_shared<platform::MemoryKeyValueStore>();
    DialogRig rig;
    platform::Runtime& runtime = rig.scene.runtime;
    RuntimeGameClock clock{runtime};
    platform::HttpClient http{runtime.Queue()};
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    std::shared_ptr<AssetSprites> sprites = std::make_shared<AssetSprites>(kAssets);
    GamesPlayedTracker games{*preferences};
    std::unique_ptr<ClientCharacters> characters;
    std::unique_ptr<HttpBackendClient> backend;
    std::unique_ptr<CountingBackend> counted;
    std::unique_ptr<AccountEconomy> economy;
    std::unique_ptr<ShopContext> context;
    platform::SceneObject* keeper = nullptr;
    PlayfabData user;
    std::int32_t pick = 0;
    std::vector<std::string> events;
    testsupport::RecordingDesignEvents designSink{events};

    // The screen, the renderer's fonts and the services; before any account.
    void StartScreenAndServices() {
        ASSERT_TRUE(fonts);
        ASSERT_NE(catalogue, nullptr);
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        SkeletonView::SetSpriteResolver(PortraitSkeletonSprites(catalogue, sprites));
        platform::SceneObject::Create(runtime, "Camera")->AddComponent<platform::Camera2D>()->backgroundColor = {
            0.22f, 0.30f, 0.36f, 1};
        config.catalogueFile = DefaultCatalogueFile(kAssets).string();
        StartServices();
    }
    // An account that owns the free characters and `ink`.
    std::string NewAccount(const std::string& mail, const std::string& nick, std::int64_t ink) {
        BackendAccount account;
        EXPECT_EQ(services->Backend().SignUp(mail, "correct horse", account), BackendStore::SignUpResult::Created);
        if (!nick.empty()) {
            EXPECT_TRUE(services->Backend().SetDisplayName(account.masterId, nick));
        }
        std::vector<std::string> free;
        for (const CharacterObject* entry : catalogue->FreeCharObjects()) free.push_back(entry->PlayfabCatalogID);
        EXPECT_TRUE(services->Economy().GrantCharacters(account.masterId, free));
        EXPECT_TRUE(services->Economy().SetAmount(account.masterId, ZoInventory::INK_ID, ink));
        return account.masterId;
    }
    // The client logged in as `masterId`; `adjust` changes the shop's services before the
    // context is made. Waits for the catalogue and the store prices.
    void StartClient(const std::string& masterId, const std::function<void(ShopServices&)>& adjust = {}) {
        user.MasterPlayerUserId = masterId;
        user.SessionTicket = *services->Backend().IssueTicket(masterId);
        keeper = platform::SceneObject::Create(runtime, "Client");
        keeper->KeepAcrossSceneLoads();
        auto* owner = keeper->AddComponent<testsupport::RunnerComponent>();
        characters = std::make_unique<ClientCharacters>(catalogue, kAssets, runtime.Queue(), games, *preferences);
        characters->Start(*owner);
        backend = std::make_unique<HttpBackendClient>(http, services->BaseUrl(), std::chrono::milliseconds(5000));
        backend->SetSessionTicket(user.SessionTicket);
        counted = std::make_unique<CountingBackend>(*backend);
        economy = std::make_unique<AccountEconomy>(*counted, *characters, *preferences, *owner, clock,
                                                   [this] { return &user; });
        ShopServices s;
        s.backend = counted.get();
        s.inventory = &economy->Inventory();
        s.prices = &economy->Prices();
        s.characters = &characters->Dictionary();
        s.unlocks = &characters->Unlocks();
        s.loc = rig.loc.get();
        s.boxes = rig.manager;
        s.preferences = preferences.get();
        s.localTicks = [] { return kNow; };
        s.randomIndex = [this](std::int32_t count) { return std::min(pick, count - 1); };
        s.dataInitDone = [] { return true; };
        s.sprite = [this](const std::string& path) { return sprites->Get(path); };
        s.design = &designSink;
        if (adjust) adjust(s);
        context = std::make_unique<ShopContext>(s, *owner);
        RunUntil([this] { return characters->Dictionary().IsInitialised(); });
        ASSERT_TRUE(economy->Prices().FetchNewestStorePrices());
        RunUntil([this] { return economy->Prices().StorePricesAvailable(); });
    }
    // The shop and `screens` go before the client (they hold its catalogue).
    void StopClient(const std::vector<platform::SceneObject*>& screens = {}) {
        if (context)
            if (Shop* shop = context->ShopInstance.Get()) platform::SceneObject::DestroyImmediate(&shop->Object());
        for (platform::SceneObject* screen : screens) platform::SceneObject::DestroyImmediate(screen);
        if (keeper) platform::SceneObject::DestroyImmediate(keeper);
        context.reset();
        SkeletonView::SetSpriteResolver({});
        platform::TextMeasurement::Install(nullptr);
    }
    void RunUntil(const std::function<bool()>& done) {
        RunFramesUntil(
            [this] {
                rig.Frame(0.05);
                std::this_thread::yield();
            },
            done);
    }
    platform::RgbaImage Render() {
        rig.Frames(3);
        platform::SoftwareRasterizer target(kWidth, kHeight);
        platform::SceneRenderer renderer(fonts);
        renderer.Render(target);
        return target.Image();
    }
    // Pointer input from `script` through the scene's event system (made with a screen
    // that has one), and a click on an object as a player would.
    platform::ScriptedInputSource script;
    void PointerFromScript() {
        platform::EventSystem* events = platform::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        events->SetInput(&rig.input);
        events->SetInputSource(&script);
    }
    void Click(platform::SceneObject& target) {
        platform::UiDriver::Click(script, platform::RectTransform::Of(target));
        while (script.FramesLeft() > 0) rig.Frame();
        rig.Frames(3);
    }
    // The topmost object above `object`.
    static platform::SceneObject* RootOf(platform::SceneObject& object) {
        platform::SceneObject* top = &object;
        while (top->Parent() != nullptr) top = top->Parent();
        return top;
    }
    // A free base character other than the default equipped one (none: null).
    const CharacterObject* OtherFreeBase() const {
        const CharacterObject* other = nullptr;
        for (const CharacterObject* entry : catalogue->FreeCharObjects())
            if (entry->PlayfabCatalogID != AvatarSelectionManager::kDefaultCharacterId &&
                catalogue->BaseCharactersById().Contains(entry->PlayfabCatalogID))
                other = entry;
        return other;
    }
    static SkinSelector* TileOf(const AvatarSelectionManager& picker, const CharacterObject* entry) {
        for (const auto& handle : picker.SpawnedSelectors)
            if (SkinSelector* tile = handle.Get(); tile && tile->CharacterData == entry) return tile;
        return nullptr;
    }
    const CharacterObject* Entry(const std::string& combinedName) const {
        for (const auto& [id, entry] : catalogue->CharObjectById())
            if (entry->CombinedName() == combinedName) return entry;
        return nullptr;
    }
};

}  // namespace scrivora::testing

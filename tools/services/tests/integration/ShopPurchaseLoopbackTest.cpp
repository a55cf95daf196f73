// Buying with ink against the backend stand-in over real HTTP on 127.0.0.1, both sides on
// the game's catalogue: every refusal before the backend (not logged in, a purchase under
// way, no price, prices that never come, a failed inventory read, too little ink for the
// catalogue price, owned on the backend only), the service's own checks and codes
// (idempotent repeats included), and a success that updates the backend, the cache and the
// balance.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>

#include "account/AccountEconomy.h"
#include "account/HttpBackendClient.h"
#include "account/PlayfabData.h"
#include "catalogue/CatalogueFile.h"
#include "cosmetics/shop/PlayfabPurchaseHandler.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "app/services/RuntimeGameClock.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using Result = PlayfabPurchaseHandler::PurchaseResult;
// The root comes from a build-time macro, so the tests find the assets whatever directory they are
// run from.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

// Each test gets its own services, account and client. Members are destroyed in reverse order of
// declaration: the shop goes first, then the economy, the counting backend and the HTTP backend,
// so each goes before what it was built on. Keep that order when adding members.
class ShopPurchaseLoopbackTest : public ::testing::Test,
                                 protected testing::ServicesRig,
                                 protected testsupport::SteppedRuntime {
protected:
    platform::HttpClient http{runtime.Queue()};
    RuntimeGameClock clock{runtime};
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    platform::MemoryKeyValueStore preferences;
    GamesPlayedTracker games{preferences};
    std::unique_ptr<ClientCharacters> characters;
    std::unique_ptr<HttpBackendClient> httpBackend;
    std::unique_ptr<testing::CountingBackend> backend;
    std::unique_ptr<AccountEconomy> economy;
    std::unique_ptr<ShopContext> shop;
    // The economy reaches this through the lambda given in SetUp. Nothing here fills it in; a
    // login is only the ticket set on the backend.
    PlayfabData user;
    std::string masterId, ticket;
    // Every balance that OnInkChanged has published, in order, so the last entry is what a
    // listener knows now.
    std::vector<std::int32_t> balances;

    void SetUp() override {
        ASSERT_NE(catalogue, nullptr);
        // Set before StartServices so that the services start with the same catalogue as the
        // client; prices and ids would otherwise not be comparable.
        config.catalogueFile = DefaultCatalogueFile(kAssets).string();
        StartServices();
        BackendAccount account;
        ASSERT_EQ(services->Backend().SignUp("ink@example.org", "correct horse", account),
                  BackendStore::SignUpResult::Created);
        masterId = account.masterId;
        // The ticket is only kept here. The client stays logged out until a test calls LogIn,
        // which the NotConnected case relies on.
        ticket = *services->Backend().IssueTicket(masterId);
        characters = std::make_unique<ClientCharacters>(catalogue, kAssets, runtime.Queue(), games, preferences);
        characters->Start(*runner);
        httpBackend = std::make_unique<HttpBackendClient>(http, services->BaseUrl(), std::chrono::milliseconds(5000));
        backend = std::make_unique<testing::CountingBackend>(*httpBackend);
        economy = std::make_unique<AccountEconomy>(*backend, *characters, preferences, *runner, clock,
                                                   [this] { return &user; });
        ShopServices s;
        s.backend = backend.get();
        s.inventory = &economy->Inventory();
        s.prices = &economy->Prices();
        s.characters = &characters->Dictionary();
        // A fixed time of day, separate from the stepped runtime clock. Purchase timestamps come
        // from it, so a test can expect the exact text 2026-12-28T20:00:00.0000000Z.
        s.utcNow = [] { return std::chrono::sys_days{std::chrono::year{2026} / 12 / 28} + std::chrono::hours(20); };
        shop = std::make_unique<ShopContext>(s, *runner);
        shop->Ink().OnInkChanged.Subscribe([this](std::int32_t ink) { balances.push_back(ink); });
        // The character dictionary fills over several frames, so the tests start only once it is
        // ready.
        RunUntil([this] { return characters->Dictionary().IsInitialised(); });
    }
    void LogIn() { backend->SetSessionTicket(ticket); }
    // The ASSERT leaves only this helper, not the calling test. A fetch that does not start is
    // reported here and the test carries on without prices.
    void FetchPrices() {
        ASSERT_TRUE(economy->Prices().FetchNewestStorePrices());
        RunUntil([this] { return economy->Prices().StorePricesAvailable(); });
    }
    // Steps the game by 0.05 s a frame until the condition holds. HTTP answers and timed waits
    // both need these frames to make progress.
    void RunUntil(const std::function<bool()>& done) {
        testing::RunFramesUntil([this] { Frame(0.05); }, done);
    }
    // Finds an entry by its full display name, a skin with its variant in brackets, such as "Marlo
    // (Frost)". An unknown name gives nullptr.
    const CharacterObject* Entry(const std::string& combinedName) const {
        for (const auto& [id, entry] : catalogue->CharObjectById())
            if (entry->CombinedName() == combinedName) return entry;
        return nullptr;
    }
    // Runs one purchase to its end and returns the outcome. The callback may come inside the call
    // or frames later, and the optional covers both. Whatever the outcome, the guard must be free
    // afterwards, or the next purchase would be refused as a second one.
    Result Buy(const CharacterObject* entry, std::int32_t price) {
        std::optional<Result> result;
        shop->Purchases().TryPurchaseItem(entry->PlayfabCatalogID, price, [&](Result r) { result = r; });
        RunUntil([&] { return result.has_value(); });
        EXPECT_FALSE(shop->Purchases().PurchaseOngoing());
        return *result;
    }
};

TEST_F(ShopPurchaseLoopbackTest, RefusalsBeforeTheBackendPurchase) {
    const CharacterObject* quill = Entry("Quill");
    const CharacterObject* midnight = Entry("Rirave (Midnight)");
    ASSERT_TRUE(quill && midnight);
    EXPECT_EQ(Buy(quill, 350), Result::NotConnected);

    // Prices that never come end the wait after ten seconds; the guard is free again.
    LogIn();
    std::optional<Result> waited;
    shop->Purchases().TryPurchaseItem(quill->PlayfabCatalogID, 350, [&](Result r) { waited = r; });
    EXPECT_TRUE(shop->Purchases().PurchaseOngoing());
    EXPECT_EQ(shop->Purchases().CurrentPurchase().PurchaseTimestamp, "2026-12-28T20:00:00.0000000Z");
    // The limit lies between frame 99 and frame 101: still waiting at the first check, over at the
    // second. The spare frame allows for rounding in the summed time.
    Frames(99);
    EXPECT_FALSE(waited.has_value());
    Frames(2);
    EXPECT_EQ(waited, Result::UnableToPurchase);
    EXPECT_FALSE(shop->Purchases().PurchaseOngoing());

    // Prices are fetched only now, because the timeout above needs them to be missing.
    FetchPrices();
    // The free default character has no price.
    EXPECT_EQ(Buy(catalogue->Find(CharacterCatalogue::RIRAVE_ID), 350), Result::UnableToPurchase);
    // The catalogue asks 650 while the screen showed 350, and the player has 500.
    ASSERT_TRUE(services->Economy().SetAmount(masterId, ZoInventory::INK_ID, 500));
    // 500 would cover the 350 passed in, so this result shows that the catalogue's 650 is what
    // gets compared with the balance.
    EXPECT_EQ(Buy(midnight, 350), Result::NotEnoughFunds);
    // Owned on the backend, not yet in the local cache.
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, {quill->PlayfabCatalogID}));
    // The 500 ink covers this price, so only ownership can cause the refusal.
    EXPECT_EQ(Buy(quill, 350), Result::AlreadyOwned);
    // The inventory cannot be read.
    backend->SetSessionTicket("not-a-ticket");
    // 500 is also too little for 650. Getting UnableToPurchase instead of NotEnoughFunds shows
    // that the failed read ends the purchase before funds are compared.
    EXPECT_EQ(Buy(midnight, 650), Result::UnableToPurchase);
    // The count covers the whole test, so none of the refusals above got as far as the purchase
    // call.
    EXPECT_EQ(backend->calls["PurchaseInventoryItems"], 0);
    EXPECT_EQ(services->Economy().Amount(masterId, ZoInventory::INK_ID), 500);
}

TEST_F(ShopPurchaseLoopbackTest, ASecondPurchaseWhileOneRunsAndTheSuccessUpdatesEverything) {
    const CharacterObject* bramble = Entry("Bramble");
    const CharacterObject* marlo = Entry("Marlo");
    LogIn();
    FetchPrices();
    // Enough for both purchases (2 x 350 = 700), so the second cannot be refused for lack of ink.
    ASSERT_TRUE(services->Economy().SetAmount(masterId, ZoInventory::INK_ID, 1000));
    std::optional<Result> first, second;
    shop->Purchases().TryPurchaseItem(bramble->PlayfabCatalogID, 350, [&](Result r) { first = r; });
    shop->Purchases().TryPurchaseItem(marlo->PlayfabCatalogID, 350, [&](Result r) { second = r; });
    // No frame has run since the two calls, so this refusal must arrive inside the call itself.
    EXPECT_EQ(second, Result::DifferentPurchaseInProgress);
    RunUntil([&] { return first.has_value(); });
    EXPECT_EQ(first, Result::Success);
    EXPECT_EQ(services->Economy().Amount(masterId, ZoInventory::INK_ID), 650);
    EXPECT_EQ(services->Economy().Amount(masterId, bramble->PlayfabCatalogID), 1);
    EXPECT_EQ(backend->calls["PurchaseInventoryItems"], 1);

    // What the loader does with a success: the cache and the balance follow.
    const auto ink = economy->Inventory().AddCharacterToCachedInventory(bramble, 350);
    // The purchase handler leaves the cache alone, so the test adds the character itself. The call
    // returns the new cached balance, 1000 - 350 = 650, which is then handed to the ink display.
    ASSERT_TRUE(ink);
    shop->Ink().UpdateInk(*ink);
    EXPECT_EQ(shop->Ink().LastInk(), 650);
    EXPECT_TRUE(economy->Inventory().IsCharOwned(bramble));
    // A later refresh of the inventory publishes the backend's balance.
    bool refreshed = false;
    economy->Inventory().GetInventoryData([&](const auto&) { refreshed = true; }, {},
                                          ZoInventory::AcceptedDataAge::UpToDate);
    RunUntil([&] { return refreshed; });
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(balances.empty());
    EXPECT_EQ(balances.back(), 650);
}

TEST_F(ShopPurchaseLoopbackTest, TheServiceChecksPriceFundsAndOwnershipAndAnswersRepeatsOnce) {
    const CharacterObject* sable = Entry("Sable");
    const CharacterObject* frost = Entry("Marlo (Frost)");
    // 700 pays for one Sable and leaves 350. That is enough for a second Sable but not for Frost
    // at 650, so the two refusals further down have different causes.
    ASSERT_TRUE(services->Economy().SetAmount(masterId, ZoInventory::INK_ID, 700));
    // Posts straight to the service, past the client's own checks, and returns 0 for success or
    // the backend's error code. The ticket goes in the header, so no LogIn is needed.
    const auto purchase = [&](const std::string& id, int amount, const std::string& idempotency) {
        platform::Json body = platform::Json::object();
        body["Amount"] = 1;
        body["Item"] = platform::Json::object({{"Id", id}});
        body["PriceAmounts"] =
            platform::Json::array({platform::Json::object({{"ItemId", ZoInventory::INK_ID}, {"Amount", amount}})});
        body["IdempotencyId"] = idempotency;
        const auto response = Send(platform::HttpRequest::Post(Url("/Client/PurchaseInventoryItems"),
                                                               platform::DumpJson(body), "application/json")
                                       .WithHeader("X-Authorization", ticket));
        const BackendAnswer answer = DecodeBackendAnswer(response.statusCode, response.body);
        return answer.ok ? 0 : answer.error.code;
    };
    EXPECT_EQ(purchase("00000000-0000-4000-8000-000000000000", 350, "a"), 1047);  // no such item
    EXPECT_EQ(purchase(catalogue->Find(CharacterCatalogue::RIRAVE_ID)->PlayfabCatalogID, 0, "b"), 1047);  // free
    EXPECT_EQ(purchase(sable->PlayfabCatalogID, 300, "c"), 1053);  // not the catalogue price
    EXPECT_EQ(purchase(sable->PlayfabCatalogID, 350, "2026-12-28T20:00:00.0000000Z"), 0);
    // Same idempotency id as the line before, so the first answer is repeated. With a new id the
    // same request is refused as owned, as "d" shows below.
    EXPECT_EQ(purchase(sable->PlayfabCatalogID, 350, "2026-12-28T20:00:00.0000000Z"), 0);  // repeated: not charged
    EXPECT_EQ(services->Economy().Amount(masterId, ZoInventory::INK_ID), 350);
    EXPECT_EQ(purchase(sable->PlayfabCatalogID, 350, "d"), 1049);  // owned already
    EXPECT_EQ(purchase(frost->PlayfabCatalogID, 650, "e"), 1059);  // not enough ink
    EXPECT_EQ(services->Economy().Amount(masterId, ZoInventory::INK_ID), 350);

    // The client's reading of the codes.
    const std::vector<std::pair<int, Result>> codes{{1047, Result::UnableToPurchase}, {1048, Result::WrongPrice},
                                                    {1049, Result::UnableToPurchase}, {1050, Result::NotEnoughFunds},
                                                    {1053, Result::UnableToPurchase}, {1059, Result::NotEnoughFunds},
                                                    {2, Result::UnableToPurchase}};
    // Not one to one: the service's own price refusal, 1053, reads as UnableToPurchase, and so
    // does 1049 for an owned item. AlreadyOwned comes from the client's check before the purchase.
    for (const auto& [code, result] : codes)
        EXPECT_EQ(PlayfabPurchaseHandler::ResultForErrorCode(code), result) << code;

    // Malformed requests change nothing.
    for (
        const char* body :
        {R"({"Amount":2,"Item":{"Id":"x"},"PriceAmounts":[],"IdempotencyId":"f"})",
         R"({"Amount":1,"Item":{"Id":"x"},"PriceAmounts":[{"ItemId":"gold","Amount":1}],"IdempotencyId":"g"})",
         R"({"Amount":1,"Item":{"Id":"x"},"PriceAmounts":[{"ItemId":"d7c53f96-f551-4d75-84fe-9a9de6a220e9","Amount":1}]})"}) {
        // In turn: an amount of two with no price, a currency other than ink, and a missing
        // IdempotencyId. These are refused by HTTP status.
        EXPECT_EQ(Send(platform::HttpRequest::Post(Url("/Client/PurchaseInventoryItems"), body, "application/json")
                           .WithHeader("X-Authorization", ticket))
                      .statusCode,
                  400);
    }
    // The empty body is malformed too, so 401 instead of 400 shows that the missing ticket is
    // noticed before the body is judged.
    EXPECT_EQ(
        Send(platform::HttpRequest::Post(Url("/Client/PurchaseInventoryItems"), "{}", "application/json")).statusCode,
        401);
}

}  // namespace
}  // namespace scrivora

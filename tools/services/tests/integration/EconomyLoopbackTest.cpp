// The inventory, the prices and the economy scripts against the backend stand-in's economy
// over real HTTP on 127.0.0.1, both sides loading the same catalogue file: 600 items in
// three pages, callers sharing one refresh, the freshness rule, a refused refresh and the
// next good one, 320 ids priced in three batches, the starter characters once, and the
// game-count unlock report in its safe form.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "account/AccountEconomy.h"
#include "account/HttpBackendClient.h"
#include "account/PlayfabData.h"
#include "account/PlayfabEconomyPrices.h"
#include "account/PlayfabInitCharacters.h"
#include "account/PlayfabPersistLocalUnlocks.h"
#include "account/ZoInventory.h"
#include "cosmetics/ZoPersistLocalUnlocks.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterDictionary.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "app/services/RuntimeGameClock.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using Age = ZoInventory::AcceptedDataAge;

// `%012d` pads the number to twelve digits, so Id(7) ends in 000000000007 and every id has the
// same 36 characters, which fit the 40-byte buffer with the closing zero.
std::string Id(int i) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", i);
    return text;
}

// A catalogue of `count` purchasable characters after the free default character.
std::string CatalogueText(int count) {
    std::string text = R"({"BaseCharacters":[{"PlayfabCatalogID":")" + std::string(CharacterCatalogue::RIRAVE_ID) +
                       R"(","Name":"Rirave","CharAvailability":"FreeForEveryone","SkeletonDataAssetRef":"s.json"})";
    // Counting starts at 1 because the free entry written above is part of `count`: 598 gives that
    // entry plus Id(1) to Id(597), and 320 ends at Id(319).
    for (int i = 1; i < count; ++i) {
        // The comma leads each added entry, so the array stays valid JSON for any count, even when
        // the loop adds nothing.
        text += R"(,{"PlayfabCatalogID":")" + Id(i) + R"(","Name":"C)" + std::to_string(i) +
                R"(","CharAvailability":"Purchasable","SkeletonDataAssetRef":"s.json"})";
    }
    return text + "]}";
}

// The services, the catalogue and both backend clients stay null until a test calls Start or
// StartWithCharacters, so one of these has to be the first step of each test. Tests then arrange
// the server side directly through `services` and look at the client side through `backend`, which
// counts calls by name.
class EconomyLoopbackTest : public ::testing::Test,
                            protected testing::ServicesRig,
                            protected testsupport::SteppedRuntime {
protected:
    testsupport::TempDir folder;
    // The runtime is a base class, so its queue already exists when this member is built. The
    // clients made later refer to this object and are declared below it, so they are destroyed
    // first.
    platform::HttpClient http{runtime.Queue()};
    RuntimeGameClock clock{runtime};
    std::unique_ptr<HttpBackendClient> http_backend;
    // Wraps `*http_backend` and is declared after it, so the wrapper goes before the client it
    // forwards to. Tests hand this one to the scripts; calls made on `http_backend` directly would
    // not show up in `calls`.
    std::unique_ptr<testing::CountingBackend> backend;
    std::shared_ptr<const CharacterCatalogue> catalogue;
    std::unique_ptr<FileContentLoader> content;
    std::unique_ptr<CharacterDictionary> characters;
    platform::MemoryKeyValueStore preferences;
    GamesPlayedTracker games{preferences};
    // Built from `games` and `preferences`, so it has to stay below both of them in the
    // declaration order.
    AvatarUnlockHelper unlocks{games, preferences};
    std::string masterId;

    // Brings up both sides in a fixed order: the server with its catalogue, the client's view of
    // the same file, then an account with a session. It returns void because the ASSERT macros
    // need that; a failed one leaves this function, not the calling test.
    void Start(const std::filesystem::path& catalogueFile) {
        // Has to be set before StartServices, since the server is started from `config`.
        config.catalogueFile = catalogueFile.string();
        StartServices();
        catalogue = LoadCatalogueFile(catalogueFile);
        ASSERT_NE(catalogue, nullptr);
        content = std::make_unique<FileContentLoader>(catalogueFile.parent_path(), runtime.Queue());
        characters = std::make_unique<CharacterDictionary>(catalogue, *content);
        http_backend = std::make_unique<HttpBackendClient>(http, services->BaseUrl(), std::chrono::milliseconds(5000));
        backend = std::make_unique<testing::CountingBackend>(*http_backend);
        BackendAccount account;
        ASSERT_EQ(services->Backend().SignUp("eve@example.org", "correct horse", account),
                  BackendStore::SignUpResult::Created);
        // Kept for the tests, which use it to grant items and read amounts in the server's stores
        // without going through HTTP.
        masterId = account.masterId;
        const auto ticket = services->Backend().IssueTicket(masterId);
        ASSERT_TRUE(ticket);
        // The session is set on the counting wrapper because that is the object the scripts under
        // test receive.
        backend->SetSessionTicket(*ticket);
    }
    void StartWithCharacters(int count) {
        const auto file = folder / "catalogue.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Start has both sides read it.
        std::ofstream(file) << CatalogueText(count);
        Start(file);
    }
    // Steps the runtime until `done` holds. The 20 seconds run on the real clock, because the
    // answers come over real sockets, while each turn moves the runtime by only 0.05; waiting
    // therefore also ages cached data a little. The final check asks `done` once more, so an
    // answer in the last frame still counts.
    void RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.05);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "the requests did not finish";
    }
};

TEST_F(EconomyLoopbackTest, SixHundredItemsInThreePagesSharedByThreeCallersThenTheFreshnessRule) {
    // 598 characters plus the two ink currencies set below make the 600 items of the inventory.
    StartWithCharacters(598);
    std::vector<std::string> ids;
    for (const auto& [id, entry] : catalogue->CharObjectById()) ids.push_back(id);
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, ids));
    ASSERT_TRUE(services->Economy().SetAmount(masterId, ZoInventory::INK_ID, 1234));
    ASSERT_TRUE(services->Economy().SetAmount(masterId, ZoInventory::PREMIUM_INK_ID, 7));

    ZoInventory inventory(*backend, *characters, unlocks, preferences, clock);
    // Keeps the address of the data rather than a copy, so the test can tell whether the callers
    // were given the very same object.
    std::vector<std::pair<char, const ZoInventory::InventoryData*>> answers;
    for (char who : {'a', 'b', 'c'}) {
        inventory.GetInventoryData(
            [&answers, who](const ZoInventory::InventoryData& data) {
                answers.push_back({who, &data});
            },
            [] { FAIL(); }, Age::UpToDate);
    }
    // Waits for the first answer only. `done` is looked at between frames, so finding three
    // answers right after it shows that all callers were served in the same frame.
    RunUntil([&] { return !answers.empty(); });
    // Three pages for one shared refresh; a refresh for each of the three callers would have made
    // nine calls.
    EXPECT_EQ(backend->calls["GetInventoryItems"], 3);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].first, 'a');
    EXPECT_EQ(answers[2].first, 'c');
    EXPECT_EQ(answers[0].second, answers[2].second);
    const auto* data = inventory.FinalizedCachedData();
    EXPECT_EQ(data->OwnedCharacters.size(), 598u);
    EXPECT_EQ(data->Ink, 1234);
    EXPECT_EQ(data->PremiumInk, 7);
    EXPECT_EQ(preferences.GetInt("LastAvailableInk"), 1234);

    // The freshness limit is bracketed from both sides: after 29 the cached data is still
    // accepted, and after 2 more, 31 in all, it is too old.
    Frame(29);
    int cached = 0;
    inventory.GetInventoryData([&](const auto&) { ++cached; }, {}, Age::RecentlyCached);
    // Checked without running a frame, so the cached answer has to arrive inside the call itself.
    EXPECT_EQ(cached, 1);
    EXPECT_EQ(backend->calls["GetInventoryItems"], 3);
    Frame(2);
    inventory.GetInventoryData([&](const auto&) { ++cached; }, {}, Age::RecentlyCached);
    // Still 1 right after the call: the stale data is not handed out, and the second answer comes
    // only once three more pages have been read, which takes the call count from 3 to 6.
    EXPECT_EQ(cached, 1);
    RunUntil([&] { return cached == 2; });
    EXPECT_EQ(backend->calls["GetInventoryItems"], 6);

    // Offline, the values persisted by that refresh stand in.
    backend->ForgetLogin();
    int offline = 0;
    // Even a caller asking for UpToDate data is answered here, and within the call, as no frame
    // runs before the count is checked.
    inventory.GetInventoryData(
        [&](const ZoInventory::InventoryData& d) {
            ++offline;
            EXPECT_EQ(d.OwnedCharacters.size(), 598u);
            EXPECT_EQ(d.Ink, 1234);
        },
        {}, Age::UpToDate);
    EXPECT_EQ(offline, 1);
}

TEST_F(EconomyLoopbackTest, AFailedRefreshThenAGoodOne) {
    StartWithCharacters(3);
    ASSERT_TRUE(services->Economy().GrantCharacters(masterId, {Id(1)}));
    // Taken before the session is spoiled, so the second half of the test can log in again as the
    // same account.
    const std::string goodTicket = *services->Backend().IssueTicket(masterId);
    ZoInventory inventory(*backend, *characters, unlocks, preferences, clock);

    backend->SetSessionTicket("not-a-ticket");  // the backend refuses the refresh
    int failed = 0, received = 0;
    // Two callers wait on the refused refresh, and both have to hear of the failure; the success
    // callback must not run for either.
    for (int i = 0; i < 2; ++i)
        inventory.GetInventoryData([](const auto&) { FAIL(); }, [&] { ++failed; }, Age::UpToDate);
    RunUntil([&] { return failed == 2; });
    // The ongoing mark has to be cleared after a failure, otherwise the next caller would join a
    // request that never answers.
    EXPECT_FALSE(inventory.RequestOngoing());
    // With no earlier refresh to fall back on, a failed one leaves no data at all rather than an
    // empty inventory.
    EXPECT_EQ(inventory.FinalizedCachedData(), nullptr);

    backend->SetSessionTicket(goodTicket);
    inventory.GetInventoryData([&](const auto&) { ++received; }, [] { FAIL(); }, Age::UpToDate);
    RunUntil([&] { return received == 1; });
    // Extra frames give a late or repeated callback the chance to show up before the counters are
    // compared; the two failed callers must not be called again by the good refresh.
    Frames(3);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(inventory.IsCharOwned(catalogue->Find(Id(1))));
}

TEST_F(EconomyLoopbackTest, ThreeHundredTwentyIdsArePricedInThreeBatches) {
    StartWithCharacters(320);
    characters->Start(*runner);
    PlayfabEconomyPrices prices(*backend, *characters, *runner);
    // True means only that the fetch was started; the prices are there once StorePricesAvailable
    // holds.
    ASSERT_TRUE(prices.FetchNewestStorePrices());
    RunUntil([&] { return prices.StorePricesAvailable(); });
    // Two requests would have to carry 160 ids each, and a body with 151 is refused in
    // MalformedEconomyRequestsAreRefused.
    EXPECT_EQ(backend->calls["GetItems"], 3);
    std::int32_t price = 0;
    // Id(319) is the last entry the catalogue text writes for a count of 320, so a batch dropped
    // at the end would be noticed here.
    EXPECT_TRUE(prices.TryGetPriceFor(Id(319), price));
    EXPECT_EQ(price, 350);
    EXPECT_FALSE(prices.TryGetPriceFor(CharacterCatalogue::RIRAVE_ID, price));  // free: not for sale
}

TEST_F(EconomyLoopbackTest, StarterCharactersOnceAndGameCountAndQuestUnlocksOnly) {
    const std::filesystem::path assets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
    // The quest data has to be in `config` before Start, which launches the services; the quest
    // reward reported further down depends on it.
    config.questFile = (assets / "quests" / "quests.json").string();
    Start(DefaultCatalogueFile(assets));
    // What the composition root builds for one client.
    PlayfabData user;
    // Has its own dictionary and loader, separate from the fixture's `characters`, but shares
    // `games` and `preferences`, so the games set below reach its unlocks.
    ClientCharacters client(catalogue, assets, runtime.Queue(), games, preferences);
    client.Start(*runner);
    AccountEconomy economy(*backend, client, preferences, *runner, clock, [&] { return &user; });
    PlayfabInitCharacters& init = economy.InitCharacters();
    std::vector<AssignedGiftResponse> answers;
    init.CheckForChars([&](const AssignedGiftResponse& r) { answers.push_back(r); });
    RunUntil([&] { return answers.size() == 1; });
    EXPECT_FALSE(answers[0].FailedToCheck);
    EXPECT_EQ(answers[0].AssignedCharSkinIds.size(), 4u);  // the free entries
    // The mark lives in the account's user data on the server, not in the client's preferences.
    EXPECT_TRUE(services->Backend().UserData(masterId, true).contains("HasReceivedStarterPack"));
    init.CheckForChars([&](const AssignedGiftResponse& r) { answers.push_back(r); });
    RunUntil([&] { return answers.size() == 2; });
    EXPECT_TRUE(answers[1].EverythingClaimedAlready);
    EXPECT_TRUE(answers[1].AssignedCharSkinIds.empty());
    // Still 4 after two checks: the second one granted nothing.
    EXPECT_EQ(services->Economy().Count(masterId), 4);

    // Ten Chain games: the menu's reporter sends Flute, the backend records it.
    games.Set(GamesPlayedTracker::GamesFinished_Chain, 10);
    PlayfabPersistLocalUnlocks& report = economy.PersistLocalUnlocks();
    auto* reporter = object->AddComponent<ZoPersistLocalUnlocks>();
    // Setup comes before the first frame, so the reporter has its unlocks and its report target
    // when it is first stepped.
    reporter->Setup(client.Unlocks(), report);
    Frame();
    EXPECT_EQ(reporter->CharsToTrack(), (std::vector<std::string>{AvatarUnlockHelper::kUnlocks[0].catalogueId}));
    RunUntil([&] { return client.Unlocks().IsRegisteredOnServer(AvatarUnlockHelper::kUnlocks[0].catalogueId); });
    // The four starter characters plus the one unlocked by games.
    EXPECT_EQ(services->Economy().Count(masterId), 5);

    // A purchasable character cannot be had through the unlock report.
    const CharacterObject* quill = nullptr;
    for (const auto& [id, entry] : catalogue->CharObjectById())
        if (entry->CombinedName() == "Quill") quill = entry;
    ASSERT_NE(quill, nullptr);
    std::optional<bool> result;
    // One id that is not allowed spoils the whole report: the answer is false and the count stays
    // at 5, so the other id in the list is not granted either.
    report.ReportUnlockedCharsToServer({AvatarUnlockHelper::kUnlocks[1].catalogueId, quill->PlayfabCatalogID},
                                       [&](bool ok) { result = ok; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_FALSE(*result);
    EXPECT_EQ(services->Economy().Count(masterId), 5);
    // A quest reward of the quest data, and a skin reward with its base in one report.
    result.reset();
    report.ReportUnlockedCharsToServer({"1b5a9d9a-d4a8-4cb6-9507-fb69ae30c2ac"}, [&](bool ok) { result = ok; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_TRUE(*result);
    // Without this reset the previous answer would still be in `result`, and RunUntil would return
    // before the new report is answered.
    result.reset();
    const CharacterObject* lantern = catalogue->Find("4ff4cf9a-2e39-47cd-8f98-0d967d6c0a33");
    ASSERT_NE(lantern, nullptr);
    // `at` throws if the catalogue has no base for this skin, so broken asset data ends the test
    // here.
    const CharacterObject* base = catalogue->SkinToBaseChar().at(lantern);
    report.ReportUnlockedCharsToServer({lantern->PlayfabCatalogID, base->PlayfabCatalogID},
                                       [&](bool ok) { result = ok; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_TRUE(*result);
    // Three ids were accepted since the count was 5, yet it rises by two.
    EXPECT_EQ(services->Economy().Count(masterId), 7);

    ZoInventory& inventory = economy.Inventory();
    bool fetched = false;
    inventory.GetInventoryData([&](const auto&) { fetched = true; }, {}, Age::UpToDate);
    RunUntil([&] { return fetched; });
    EXPECT_TRUE(inventory.IsCharOwned(catalogue->Find(CharacterCatalogue::DEFAULT_EQUIPPED_ID)));
    // The refused report is checked from the client's side as well, on a freshly read inventory.
    EXPECT_FALSE(inventory.IsCharOwned(quill));
    RunUntil([&] { return client.Dictionary().IsInitialised(); });
    ASSERT_TRUE(economy.Prices().FetchNewestStorePrices());
    RunUntil([&] { return economy.Prices().StorePricesAvailable(); });
    std::int32_t price = 0;
    EXPECT_TRUE(economy.Prices().TryGetPriceFor(quill->PlayfabCatalogID, price));
    EXPECT_EQ(price, 350);
}

TEST_F(EconomyLoopbackTest, MalformedEconomyRequestsAreRefused) {
    StartWithCharacters(3);
    std::vector<int> statuses;
    // Two bad continuation tokens, then a count of zero and a count that is text. They are posted
    // by hand, past the client classes.
    for (const char* body : {R"({"ContinuationToken":"after:x"})", R"({"ContinuationToken":"../1"})", R"({"Count":0})",
                             R"({"Count":"all"})"}) {
        // Each request carries a valid ticket, so a 400 speaks of the body and not of the login.
        statuses.push_back(Send(platform::HttpRequest::Post(Url("/Client/GetInventoryItems"), body, "application/json")
                                    .WithHeader("X-Authorization", *services->Backend().IssueTicket(masterId)))
                               .statusCode);
    }
    std::string many = R"({"Ids":[)";
    // Writes Id(0) to Id(150), which makes 151 ids; the comma is left out before the first.
    for (int i = 0; i < 151; ++i) many += (i ? ",\"" : "\"") + Id(i) + "\"";
    statuses.push_back(Send(platform::HttpRequest::Post(Url("/Client/GetItems"), many + "]}", "application/json")
                                .WithHeader("X-Authorization", *services->Backend().IssueTicket(masterId)))
                           .statusCode);
    // The one request without the X-Authorization header, hence 401 where the others get 400.
    statuses.push_back(
        Send(platform::HttpRequest::Post(Url("/Client/GetItems"), R"({"Ids":[]})", "application/json")).statusCode);
    EXPECT_EQ(statuses, (std::vector<int>{400, 400, 400, 400, 400, 401}));
}

}  // namespace
}  // namespace scrivora

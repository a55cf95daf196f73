// The inventory cache, the prices and the two economy scripts against a backend whose
// answers the test hands out one by one: offline values, the freshness rule, shared
// refreshes, a request between pages, failures, the price batches and their retry.
#include <gtest/gtest.h>

#include <deque>

#include "app/services/RuntimeGameClock.h"
#include "account/BackendClient.h"
#include "account/PlayfabData.h"
#include "account/PlayfabEconomyPrices.h"
#include "account/PlayfabInitCharacters.h"
#include "account/PlayfabPersistLocalUnlocks.h"
#include "account/ZoInventory.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::Json;
using Age = ZoInventory::AcceptedDataAge;

// Keeps every call until the test answers it.
struct PendingBackend final : BackendClient {
    struct Pending {
        std::string api;
        Json request;
        Success onSuccess;
        Failure onError;
    };
    // Calls leave in the order they came, so a test answers the oldest one. Login follows the
    // `loggedIn` field alone; a ticket set by the code under test changes nothing.
    std::deque<Pending> pending;
    bool loggedIn = true;

    void Call(std::string_view api, Json request, Success onSuccess, Failure onError) override {
        pending.push_back({std::string(api), std::move(request), std::move(onSuccess), std::move(onError)});
    }
    bool IsClientLoggedIn() const override { return loggedIn; }
    void SetSessionTicket(std::string) override {}
    void ForgetLogin() override {}

    // The call is removed before its callback runs, because that callback may send the next page
    // or batch through Call, which appends to the same queue. A call must be pending.
    Pending Take() {
        EXPECT_FALSE(pending.empty());
        Pending next = std::move(pending.front());
        pending.pop_front();
        return next;
    }
    void Answer(Json result) { Take().onSuccess(result); }
    void Fail() { Take().onError(BackendError{1123, "InternalServerError", "scripted"}); }
};

Json Items(std::initializer_list<std::pair<std::string, int>> items, std::string token = {}) {
    Json list = Json::array();
    for (const auto& [id, amount] : items) list.push_back(Json::object({{"Id", id}, {"Amount", amount}}));
    Json page = Json::object({{"Items", list}});
    if (!token.empty()) page["ContinuationToken"] = token;
    return page;
}

// Gives `count` numbered entries, the first being the free Rirave, plus Flute, so
// SmallCatalogue(4) holds five and SmallCatalogue(319) holds 320. Flute takes its id from the
// unlock table, which ties its ownership to games played and not to a purchase.
std::shared_ptr<const CharacterCatalogue> SmallCatalogue(int count) {
    CatalogueContent content;
    for (int i = 0; i < count; ++i) {
        CharacterObject entry;
        entry.PlayfabCatalogID = i == 0 ? CharacterCatalogue::RIRAVE_ID : "char-" + std::to_string(i);
        entry.Name = "C" + std::to_string(i);
        entry.CharAvailability =
            i == 0 ? CharacterObject::Availability::FreeForEveryone : CharacterObject::Availability::Purchasable;
        entry.SkeletonDataAssetRef = "s.json";
        content.baseCharacters.push_back(&content.Add(std::move(entry)));
    }
    CharacterObject flute;
    flute.PlayfabCatalogID = AvatarUnlockHelper::kUnlocks[0].catalogueId;
    flute.Name = "Flute";
    flute.CharAvailability = CharacterObject::Availability::UnlockedByQuest;
    flute.SkeletonDataAssetRef = "s.json";
    content.baseCharacters.push_back(&content.Add(std::move(flute)));
    return std::make_shared<const CharacterCatalogue>(std::move(content));
}

// The dictionary is left unstarted, which the inventory does not mind; the price fetch does, so
// its test builds and starts another one.
class InventoryTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    PendingBackend backend;
    platform::MemoryKeyValueStore store;
    GamesPlayedTracker games{store};
    AvatarUnlockHelper unlocks{games, store};
    FileContentLoader content{".", runtime.Queue()};
    CharacterDictionary characters{SmallCatalogue(4), content};
    RuntimeGameClock clock{runtime};
    ZoInventory inventory{backend, characters, unlocks, store, clock};
    testsupport::ScopedLogCapture capture;

    // Returns the catalogue's own pointer. Owned lists are compared by address, so an entry built
    // separately would not match.
    const CharacterObject* Char(int i) const {
        return characters.Catalogue().Find(i == 0 ? CharacterCatalogue::RIRAVE_ID : "char-" + std::to_string(i));
    }
    // Fetches once: Rirave, char-1 and 500 ink.
    void FetchOnce() {
        inventory.GetInventoryData({}, {}, Age::UpToDate);
        backend.Answer(Items({{CharacterCatalogue::RIRAVE_ID, 1}, {"char-1", 1}, {ZoInventory::INK_ID, 500}}));
        ASSERT_NE(inventory.FinalizedCachedData(), nullptr);
    }
};

TEST_F(InventoryTest, OfflineRebuildsFromThePersistedValuesOnce) {
    backend.loggedIn = false;
    // gone-id is not in the catalogue and is dropped, so Rirave and char-2 remain in stored order.
    // While logged out even UpToDate is answered from these values, within the call and without a
    // request.
    store.SetString("LastAvailableChars", std::string(CharacterCatalogue::RIRAVE_ID) + ";gone-id;char-2");
    store.SetInt("LastAvailableInk", 77);
    store.SetInt("LastAvailablePremiumInk", 5);
    int calls = 0;
    inventory.GetInventoryData(
        [&](const ZoInventory::InventoryData& data) {
            ++calls;
            EXPECT_EQ(data.OwnedCharacters, (std::vector<const CharacterObject*>{Char(0), Char(2)}));
            EXPECT_EQ(data.Ink, 77);
            EXPECT_EQ(data.PremiumInk, 5);
        },
        [] { FAIL(); }, Age::UpToDate);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(backend.pending.empty());
    EXPECT_TRUE(inventory.IsCharOwned(Char(2)));
}

TEST_F(InventoryTest, PagesFillOneRecordAndEveryWaitingCallerSharesIt) {
    std::vector<std::string> order;
    std::vector<const ZoInventory::InventoryData*> records;
    for (const char* who : {"a", "b"}) {
        // `who` is captured by value because the loop variable changes. Both callers ask for
        // UpToDate, yet one request goes out, since the second joins the refresh under way.
        inventory.GetInventoryData(
            [&, who](const ZoInventory::InventoryData& data) {
                order.push_back(who);
                records.push_back(&data);
            },
            [] { FAIL(); }, Age::UpToDate);
    }
    ASSERT_EQ(backend.pending.size(), 1u);
    EXPECT_EQ(backend.pending.front().request["Count"], 250);
    // The token makes this page an intermediate one: nothing is reported yet, and the follow-up
    // request with p2 is sent before Answer returns. The page after it carries no token and closes
    // the refresh.
    backend.Answer(Items({{CharacterCatalogue::RIRAVE_ID, 1}, {ZoInventory::INK_ID, 300}}, "p2"));
    // A request between the pages waits for the same refresh instead of starting another.
    EXPECT_TRUE(inventory.RequestOngoing());
    inventory.GetInventoryData(
        [&](const ZoInventory::InventoryData& data) { order.push_back("c"), records.push_back(&data); }, [] { FAIL(); },
        Age::UpToDate);
    ASSERT_EQ(backend.pending.size(), 1u);
    EXPECT_EQ(backend.pending.front().request["ContinuationToken"], "p2");
    EXPECT_TRUE(order.empty());
    backend.Answer(Items({{"char-3", 1}, {"unknown-item", 1}, {ZoInventory::PREMIUM_INK_ID, 9}}));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(records[0], records[2]);
    EXPECT_FALSE(inventory.RequestOngoing());
    EXPECT_TRUE(backend.pending.empty());
    const auto* data = inventory.FinalizedCachedData();
    // The ink came with the first page and the premium ink with the second, so both pages went
    // into one record. The item the catalogue does not know is logged and skipped without failing
    // the refresh.
    EXPECT_EQ(data->Ink, 300);
    EXPECT_EQ(data->PremiumInk, 9);
    EXPECT_EQ(data->OwnedCharacters, (std::vector<const CharacterObject*>{Char(0), Char(3)}));
    // Stored in the semicolon form that the offline rebuild reads.
    EXPECT_EQ(store.GetString("LastAvailableChars"), std::string(CharacterCatalogue::RIRAVE_ID) + ";char-3");
    EXPECT_EQ(store.GetInt("LastAvailableInk"), 300);
    EXPECT_NE(capture.recorder->Text().find("Unable to find character with ID unknown-item in list of 5 supported "
                                            "charObjects. Client version too old?"),
              std::string::npos);
}

TEST_F(InventoryTest, FreshnessRuleAndAFreshRecordPerRefresh) {
    FetchOnce();
    // 29 s after the fetch RecentlyCached is served at once from the record; at 31 s it waits for
    // a new request, so `answered` stays at 1 until the backend replies.
    Frame(29);
    int answered = 0;
    inventory.GetInventoryData([&](const auto&) { ++answered; }, {}, Age::RecentlyCached);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(backend.pending.empty());
    Frame(2);  // 31 s after the last change
    inventory.GetInventoryData([&](const auto&) { ++answered; }, {}, Age::RecentlyCached);
    EXPECT_EQ(answered, 1);
    ASSERT_EQ(backend.pending.size(), 1u);
    // The new answer lacks the ink item: the balance is that answer's, not the last one's.
    backend.Answer(Items({{"char-2", 1}}));
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(inventory.FinalizedCachedData()->Ink, 0);
    EXPECT_FALSE(inventory.IsCharOwned(Char(1)));
    EXPECT_TRUE(inventory.IsCharOwned(Char(2)));
    inventory.GetInventoryData([&](const auto&) { ++answered; }, {}, Age::AnyAge);
    EXPECT_EQ(answered, 3);
}

TEST_F(InventoryTest, AFailedRefreshThenAGoodOne) {
    int firstFailed = 0, secondOk = 0;
    for (int i = 0; i < 2; ++i)
        inventory.GetInventoryData([](const auto&) { FAIL(); }, [&] { ++firstFailed; }, Age::UpToDate);
    // The first page succeeds and the second fails, so both waiting callers are told of the
    // failure and the half-read record is thrown away: the cache is still null.
    backend.Answer(Items({{"char-1", 1}}, "next"));
    backend.Fail();
    EXPECT_EQ(firstFailed, 2);
    EXPECT_FALSE(inventory.RequestOngoing());
    EXPECT_EQ(inventory.FinalizedCachedData(), nullptr);
    inventory.GetInventoryData(
        [&](const ZoInventory::InventoryData& data) {
            ++secondOk;
            // Nothing of the failed refresh's first page carried over.
            EXPECT_EQ(data.OwnedCharacters, (std::vector<const CharacterObject*>{Char(2)}));
        },
        [] { FAIL(); }, Age::UpToDate);
    backend.Answer(Items({{"char-2", 1}}));
    EXPECT_EQ(firstFailed, 2);
    EXPECT_EQ(secondOk, 1);
    // An unreadable page fails the refresh like an error.
    inventory.GetInventoryData([](const auto&) { FAIL(); }, [&] { ++firstFailed; }, Age::UpToDate);
    // This goes through the success callback with text where a list belongs. The reading itself
    // has to notice it and call the failure callback, or the caller would be left waiting.
    backend.Answer(Json::object({{"Items", "lots"}}));
    EXPECT_EQ(firstFailed, 3);
}

TEST_F(InventoryTest, CacheUpdatesOwnershipAndHooks) {
    // Its own capture, so the count of two covers the two updates below: with no cached record
    // each returns nullopt and logs a line.
    testsupport::ScopedLogCapture local;
    EXPECT_EQ(inventory.AddCharacterToCachedInventory(Char(2), 120), std::nullopt);
    EXPECT_EQ(inventory.AddInkOnPurchase(10), std::nullopt);
    EXPECT_EQ(local.recorder->Entries().size(), 2u);
    EXPECT_FALSE(inventory.IsCharOwned(Char(2)));

    // Unlocked by games before any fetch.
    const CharacterObject* flute = characters.Catalogue().Find(AvatarUnlockHelper::kUnlocks[0].catalogueId);
    EXPECT_FALSE(inventory.IsCharOwned(flute));
    // Ownership by games played is worked out when asked, with no fetch needed: ten finished games
    // of this kind turn the answer for Flute from false to true.
    games.Set(GamesPlayedTracker::GamesFinished_Chain, 10);
    EXPECT_TRUE(inventory.IsCharOwned(flute));
    EXPECT_FALSE(inventory.IsCharOwned(nullptr));

    std::vector<std::int32_t> inkSeen;
    inventory.OnInkRefreshed.Subscribe([&](std::int32_t ink) { inkSeen.push_back(ink); });
    bool badgesReady = false;
    // InventoryInitialized needs both a cached record and the badge hook's yes. It is tested with
    // neither, with the record alone and then with both.
    inventory.SetBadgeCacheReady([&] { return badgesReady; });
    EXPECT_FALSE(inventory.InventoryInitialized());
    FetchOnce();
    EXPECT_EQ(inkSeen, (std::vector<std::int32_t>{500}));
    EXPECT_FALSE(inventory.InventoryInitialized());
    badgesReady = true;
    EXPECT_TRUE(inventory.InventoryInitialized());

    // The second argument is the price: 500 - 120 = 380. AddInkOnPurchase takes signed amounts:
    // 380 - 80 = 300, then 300 + 1000 = 1300.
    EXPECT_EQ(inventory.AddCharacterToCachedInventory(Char(2), 120), 380);
    EXPECT_TRUE(inventory.IsCharOwned(Char(2)));
    EXPECT_EQ(inventory.AddInkOnPurchase(-80), 300);
    EXPECT_EQ(inventory.AddInkOnPurchase(1000), 1300);
}

TEST_F(InventoryTest, PricesComeInBatchesOf150AndAFailureRetriesWithBackOff) {
    CharacterDictionary big{SmallCatalogue(319), content};  // 320 entries with Flute
    big.Start(*runner);
    ASSERT_TRUE(big.IsInitialised());
    PlayfabEconomyPrices prices(backend, big, *runner);
    int updates = 0;
    prices.OnStorePricesUpdated.Subscribe([&] { ++updates; });
    const auto answerBatch = [&] {
        auto call = backend.Take();
        Json items = Json::array();
        for (const auto& id : call.request["Ids"]) {
            Json amount = Json::object({{"ItemId", ZoInventory::INK_ID}, {"Amount", 350}});
            Json twoAmounts = Json::array({amount, Json::object({{"ItemId", "other"}, {"Amount", 1}})});
            // Hides the outer `prices` object inside this loop. The first option has two amounts
            // and must be skipped; the second, with ink alone, gives the 350.
            Json prices = Json::array();
            prices.push_back(Json::object({{"Amounts", twoAmounts}}));  // two amounts: not an ink price
            prices.push_back(Json::object({{"Amounts", Json::array({amount})}}));
            Json item = Json::object();
            item["Id"] = id;
            item["PriceOptions"] = Json::object({{"Prices", prices}});
            items.push_back(item);
        }
        call.onSuccess(Json::object({{"Items", items}}));
        return call.request["Ids"].size();
    };
    EXPECT_TRUE(prices.FetchNewestStorePrices());
    ASSERT_EQ(backend.pending.size(), 1u);
    EXPECT_EQ(answerBatch(), 150u);
    // The second batch fails: the fetch ends, and starts again after 2 s.
    ASSERT_EQ(backend.pending.size(), 1u);
    // A fetch is all or nothing: the 150 prices of the first batch do not count, and the retry
    // starts over with it, so the later batches run 150 + 150 + 20 = 320. `updates` ends at 1
    // because the failed fetch reports nothing.
    backend.Fail();
    EXPECT_FALSE(prices.StorePricesAvailable());
    EXPECT_TRUE(prices.RetryPending());
    EXPECT_TRUE(prices.FetchNewestStorePrices());  // waits for the retry
    EXPECT_TRUE(backend.pending.empty());
    // 15 frames are 1.5 s, before the retry; ten more reach 2.5 s, after it.
    Frames(15);
    EXPECT_TRUE(backend.pending.empty());
    Frames(10);
    ASSERT_EQ(backend.pending.size(), 1u);
    EXPECT_EQ(answerBatch(), 150u);
    EXPECT_EQ(answerBatch(), 150u);
    EXPECT_EQ(answerBatch(), 20u);
    EXPECT_TRUE(prices.StorePricesAvailable());
    EXPECT_EQ(updates, 1);
    std::int32_t price = 0;
    EXPECT_TRUE(prices.TryGetPriceFor("char-318", price));
    EXPECT_EQ(price, 350);
    EXPECT_FALSE(prices.TryGetPriceFor("nothing", price));
    // Prices stand for the run.
    EXPECT_TRUE(prices.FetchNewestStorePrices());
    EXPECT_TRUE(backend.pending.empty());

    backend.loggedIn = false;
    // True means that prices are there or on their way. Logged out the answer is false even though
    // prices were loaded; the login is then restored so that the unstarted dictionary alone causes
    // the second refusal.
    EXPECT_FALSE(prices.FetchNewestStorePrices());
    CharacterDictionary notReady{SmallCatalogue(2), content};
    backend.loggedIn = true;
    PlayfabEconomyPrices early(backend, notReady, *runner);
    EXPECT_FALSE(early.FetchNewestStorePrices());
}

TEST_F(InventoryTest, StarterCharactersScript) {
    PlayfabData user;
    PlayfabInitCharacters init(backend, [&] { return &user; });
    std::vector<AssignedGiftResponse> answers;
    const auto keep = [&](const AssignedGiftResponse& r) { answers.push_back(r); };

    init.CheckForChars(keep);
    ASSERT_EQ(backend.pending.size(), 1u);
    EXPECT_EQ(backend.pending.front().request["FunctionName"], "checkForInitialChars");
    EXPECT_EQ(backend.pending.front().request["GeneratePlayStreamEvent"], false);
    backend.Answer(
        Json::object({{"FunctionResult", Json::object({{"AssignedCharSkinIds", Json::array({"a", "b"})}})}}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].FailedToCheck);
    EXPECT_EQ(answers[0].AssignedCharSkinIds, (std::vector<std::string>{"a", "b"}));

    // A second call forgets the first one's callback.
    init.CheckForChars([](const AssignedGiftResponse&) { FAIL(); });
    // Two requests are now open but one callback is left. The answer to the first goes nowhere,
    // and the second caller gets the answer to its own request: had it got the first,
    // FailedToCheck would be false.
    init.CheckForChars(keep);
    backend.Answer(Json::object({{"FunctionResult", Json::object({{"EverythingClaimedAlready", true}})}}));
    backend.Answer(Json::object({{"FunctionResult", Json::object({{"FailedToCheck", "yes"}})}}));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].FailedToCheck);  // unreadable

    // The record is read at call time, so setting the flag now is enough to answer without a
    // request. Logged out, the same flag no longer helps: the login check comes first and gives
    // FailedToCheck.
    user.StartingCharsAssigned = true;
    init.CheckForChars(keep);
    EXPECT_TRUE(answers.back().EverythingClaimedAlready);
    backend.loggedIn = false;
    init.CheckForChars(keep);
    EXPECT_TRUE(answers.back().FailedToCheck);
    EXPECT_TRUE(backend.pending.empty());
}

TEST_F(InventoryTest, UnlockReportScript) {
    PlayfabPersistLocalUnlocks report(backend);
    std::vector<bool> results;
    const auto keep = [&](bool ok) { results.push_back(ok); };
    // An empty list is refused at once, so the one pending request is that for x and y.
    report.ReportUnlockedCharsToServer({}, keep);
    report.ReportUnlockedCharsToServer({"x", "y"}, keep);
    ASSERT_EQ(backend.pending.size(), 1u);
    EXPECT_EQ(backend.pending.front().request["FunctionParameter"], Json::parse(R"({"unlockedIds":["x","y"]})"));
    EXPECT_EQ(backend.pending.front().request["GeneratePlayStreamEvent"], true);
    backend.Answer(Json::object({{"FunctionResult", Json::object({{"success", true}})}}));
    // From here each report fails in its own way: a success value that is no boolean, an answer
    // without FunctionResult, a backend error, and no login. The callback runs once for each
    // report, which gives the six results in order.
    report.ReportUnlockedCharsToServer({"x"}, keep);
    backend.Answer(Json::object({{"FunctionResult", Json::object({{"success", "maybe"}})}}));
    report.ReportUnlockedCharsToServer({"x"}, keep);
    backend.Answer(Json::object());
    report.ReportUnlockedCharsToServer({"x"}, keep);
    backend.Take().onError(BackendError{});
    backend.loggedIn = false;
    report.ReportUnlockedCharsToServer({"x"}, keep);
    EXPECT_EQ(results, (std::vector<bool>{false, true, false, false, false, false}));
    const std::string log = capture.recorder->Text();
    EXPECT_NE(log.find("Unable to register empty list of IDs!"), std::string::npos);
    EXPECT_NE(log.find("Exception when parsing response FunctionResult: 'success' is not a truth value"),
              std::string::npos);
    EXPECT_NE(log.find("Did not receive a response from server"), std::string::npos);
    EXPECT_NE(log.find("User is not logged in!"), std::string::npos);
}

}  // namespace
}  // namespace scrivora

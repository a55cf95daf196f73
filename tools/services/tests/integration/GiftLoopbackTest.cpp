// Two clients gifting through the backend stand-in over real HTTP on 127.0.0.1: a 350-ink
// gift lowers the sender's ink on both sides and reaches the recipient's presenter through
// the gift history; the script's refusals (price, owned, private inventory); the others'
// inventory answers ids only; an event character is granted and shown once per account.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "account/AccountEconomy.h"
#include "account/AccountGifting.h"
#include "account/HttpBackendClient.h"
#include "account/PlayfabData.h"
#include "account/PlayfabLookups.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/ClientCharacters.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "app/services/RuntimeGameClock.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using S = GiftRecipientStatus;
constexpr const char* kChar1 = "00000000-0000-4000-8000-000000000001";
constexpr const char* kChar2 = "00000000-0000-4000-8000-000000000002";
// In the catalogue this is a purchasable character like the other two; what makes it an event
// character is its entry in `config.eventCharacterIds`.
constexpr const char* kEventChar = "00000000-0000-4000-8000-000000000003";

std::string CatalogueText() {
    std::string text = R"({"BaseCharacters":[{"PlayfabCatalogID":")" + std::string(CharacterCatalogue::RIRAVE_ID) +
                       R"(","Name":"Rirave","CharAvailability":"FreeForEveryone","SkeletonDataAssetRef":"s.json"})";
    // All three share the name "C", so the tests have to tell characters apart by id.
    for (const char* id : {kChar1, kChar2, kEventChar})
        text += R"(,{"PlayfabCatalogID":")" + std::string(id) +
                R"(","Name":"C","CharAvailability":"Purchasable","SkeletonDataAssetRef":"s.json"})";
    return text + "]}";
}

// One client: its backend client, characters, economy and gifting, logged in as `nick`.
struct Client {
    // Members are built in the order of their declarations below, not of this list, so each one
    // must be declared after those it is given. The lambdas capture `this`, so a Client must stay
    // at its address; the fixture holds it through a unique_ptr.
    Client(platform::HttpClient& http, const std::string& baseUrl, const std::filesystem::path& catalogueFile,
           testsupport::SteppedRuntime& rt, const BackendAccount& account, const std::string& ticket)
        : backend(http, baseUrl, std::chrono::milliseconds(5000)),
          characters(LoadCatalogueFile(catalogueFile), catalogueFile.parent_path(), rt.runtime.Queue(), games,
                     preferences),
          clock(rt.runtime),
          economy(backend, characters, preferences, *rt.runner, clock, [this] { return &own; }),
          lookups(backend, [this] { return &own; }),
          gifting({backend, lookups, economy, characters.Dictionary(), preferences, *rt.runner, clock,
                   [] { return true; }}) {
        // `own` is filled in after the economy, lookups and gifting are built. That works because
        // they were given a lambda returning its address, not the values.
        own.MasterPlayerUserId = account.masterId;
        own.PlayfabUserName = account.displayName;
        own.SessionTicket = ticket;
        backend.SetSessionTicket(ticket);
        characters.Start(*rt.runner);
        // Records what the presenter announces, standing in for the menu that would display it.
        gifting.presenter.OnNewGift.Subscribe([this](const PresentedGift& g) { shown.push_back(g); });
    }
    HttpBackendClient backend;
    platform::MemoryKeyValueStore preferences;
    // Each client has its own preferences and games, so nothing persisted by one can be read by
    // the other; what they share is the server and the HTTP client.
    GamesPlayedTracker games{preferences};
    ClientCharacters characters;
    PlayfabData own;
    RuntimeGameClock clock;
    AccountEconomy economy;
    PlayfabLookups lookups;
    AccountGifting gifting;
    std::vector<PresentedGift> shown;
};

class GiftLoopbackTest : public ::testing::Test, protected testing::ServicesRig, protected testsupport::SteppedRuntime {
protected:
    testsupport::TempDir folder;
    platform::HttpClient http{runtime.Queue()};
    // Declared after `http`, so both clients are destroyed before the HTTP client they refer to.
    std::unique_ptr<Client> alice, bob;

    // The order matters: the catalogue file is written and `config` completed before the services
    // start, and the accounts can only be made once they run.
    void SetUp() override {
        const auto file = folder / "catalogue.json";
        std::ofstream(file) << CatalogueText();
        config.catalogueFile = file.string();
        config.eventCharacterIds = {kEventChar};
        StartServices();
        alice = NewClient(file, "alice@example.org", "Alice");
        bob = NewClient(file, "bob@example.org", "Bob");
    }
    // Uses EXPECT rather than ASSERT because it returns a value, which ASSERT does not allow. A
    // failed step is reported and the client is still built, with an empty ticket if none was
    // issued.
    std::unique_ptr<Client> NewClient(const std::filesystem::path& file, const std::string& mail,
                                      const std::string& nick) {
        BackendAccount account;
        EXPECT_EQ(services->Backend().SignUp(mail, "a good password", account), BackendStore::SignUpResult::Created);
        EXPECT_TRUE(services->Backend().SetDisplayName(account.masterId, nick));
        // SetDisplayName is given the id alone, so the local account is brought in line by hand;
        // Client copies its user name from here.
        account.displayName = nick;
        const auto ticket = services->Backend().IssueTicket(account.masterId);
        // The base is protected, so the conversion to it is allowed here but not inside
        // make_unique, which would otherwise receive the fixture type.
        testsupport::SteppedRuntime& rt = *this;
        return std::make_unique<Client>(http, services->BaseUrl(), file, rt, account, ticket.value_or(""));
    }
    // The limit is 20 seconds of real time, since the requests cross real sockets, while the
    // runtime moves by 0.05 a turn. `done` is asked again at the end, so a last-moment answer
    // passes.
    void RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.05);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "the requests did not finish";
    }
    // Alice is the sender in every call. The wait ends inside this function, so `status` outlives
    // the callback's use of it in a finished request; a timeout fails in RunUntil and comes back
    // as UnknownError.
    S Gift(const std::string& nick, const std::string& id, int price) {
        std::optional<S> status;
        alice->gifting.connector.Gift(nick, id, price, [&](S s) { status = s; });
        RunUntil([&] { return status.has_value(); });
        return status.value_or(S::UnknownError);
    }
};

TEST_F(GiftLoopbackTest, A350InkGiftReachesTheRecipientsPresenter) {
    ASSERT_TRUE(services->Economy().SetAmount(alice->own.MasterPlayerUserId, ZoInventory::INK_ID, 1000));
    bool fetched = false;
    // The client reads its inventory first, so the ink of 1000 set on the server is known to it
    // before any gift is tried.
    alice->economy.Inventory().GetInventoryData([&](const auto&) { fetched = true; }, {},
                                                ZoInventory::AcceptedDataAge::UpToDate);
    RunUntil([&] { return fetched && alice->characters.Dictionary().IsInitialised(); });

    std::optional<S> checked;
    // The account is called "Bob"; the lower-case spelling has to find it too.
    alice->gifting.connector.CheckGift("bob", kChar1, [&](S s) { checked = s; });
    RunUntil([&] { return checked.has_value(); });
    EXPECT_EQ(*checked, S::Ok);
    EXPECT_EQ(Gift("Bob", kChar1, 300), S::UnknownError);  // the script charges 350, not 300
    EXPECT_EQ(Gift("Bob", kChar1, 350), S::Ok);
    // 1000 - 350 = 650, so neither the check nor the refused offer of 300 took any ink. The
    // client's cached figure must agree with the server's.
    EXPECT_EQ(alice->economy.Inventory().FinalizedCachedData()->Ink, 650);
    EXPECT_EQ(services->Economy().Amount(alice->own.MasterPlayerUserId, ZoInventory::INK_ID), 650);
    EXPECT_EQ(services->Economy().Amount(bob->own.MasterPlayerUserId, kChar1), 1);
    // Same character and price as the gift just made, so ownership is the only thing that changed.
    EXPECT_EQ(Gift("Bob", kChar1, 350), S::HasGiftAlready);
    ASSERT_TRUE(services->Backend().UpdateUserData(bob->own.MasterPlayerUserId, {{"privateInventory", "1"}}, false));
    // kChar2 is not owned by Bob, which leaves the private inventory as the reason for the refusal
    // instead of HasGiftAlready.
    EXPECT_EQ(Gift("Bob", kChar2, 350), S::NoGiftAllowed);
    // Unchanged since the one good gift: the two later refusals charged nothing.
    EXPECT_EQ(services->Economy().Amount(alice->own.MasterPlayerUserId, ZoInventory::INK_ID), 650);

    // Others see ids only.
    std::vector<std::string> owned;
    // Tells an answer from no answer yet, which `owned` alone could not do, as it starts out
    // empty.
    std::optional<S> status;
    alice->gifting.connector.FetchInventory(bob->own.MasterPlayerUserId, false,
                                            [&](S s, const std::vector<std::string>& ids) {
                                                status = s;
                                                owned = ids;
                                            });
    RunUntil([&] { return status.has_value(); });
    // The accepted gift is the only thing granted to Bob so far, so the list has exactly one id.
    EXPECT_EQ(owned, std::vector<std::string>{kChar1});

    // Bob returns to the menu: the history read finds the gift and presents it.
    RunUntil([&] { return bob->characters.Dictionary().IsInitialised(); });
    bob->gifting.history.FetchUserdataAndCheckForNewGifts(true);
    RunUntil([&] { return !bob->shown.empty(); });
    // Of the four gifts tried, one succeeded, and only that one may appear in the history.
    ASSERT_EQ(bob->shown.size(), 1u);
    EXPECT_EQ(bob->shown[0].SenderName, "Alice");
    EXPECT_EQ(bob->shown[0].Character->PlayfabCatalogID, kChar1);
    EXPECT_EQ(bob->shown[0].From, PresentedGift::Origin::User);

    // Seen: the mark is written back 10 s later and the history no longer shows it.
    bob->gifting.presenter.GiftHandled(bob->shown[0]);
    // Carries the runtime over the delay before the write; the next line then waits for the write
    // itself to finish.
    Frames(110);
    RunUntil([&] { return !bob->gifting.history.SyncerRunning(); });
    // Read from the server's store, so the mark must have arrived there and not just in Bob's
    // client.
    const auto data = services->Backend().UserData(bob->own.MasterPlayerUserId, false);
    // Adds up the boolean `v` of each gift record, true counting as 1, so the total is the number
    // of gifts marked as seen.
    int viewed = 0;
    for (const auto& [key, record] : data)
        if (key.rfind("giftHistory__", 0) == 0) viewed += platform::ParseJson(record.value)->at("v").get<bool>();
    EXPECT_EQ(viewed, 1);
}

TEST_F(GiftLoopbackTest, AnEventCharacterIsGrantedAndShownOncePerAccount) {
    bool fetched = false;
    bob->economy.Inventory().GetInventoryData([&](const auto&) { fetched = true; }, {},
                                              ZoInventory::AcceptedDataAge::UpToDate);
    // Both the inventory and the dictionary are ready before the event check, which ends in a
    // presented gift with a resolved character.
    RunUntil([&] { return fetched && bob->characters.Dictionary().IsInitialised(); });
    bob->gifting.events.CheckForEvents(*runner);
    RunUntil([&] { return !bob->shown.empty(); });
    EXPECT_EQ(bob->shown[0].SenderName, "Talvenor");
    EXPECT_EQ(bob->shown[0].Character->PlayfabCatalogID, kEventChar);
    EXPECT_EQ(services->Economy().Amount(bob->own.MasterPlayerUserId, kEventChar), 1);
    std::optional<AssignedGiftResponse> again;
    // A newly made check knows nothing of the first one, so the answer that everything is claimed
    // has to come from the account's state on the server.
    PlayfabEventCheck(bob->backend).CheckForEvents([&](const AssignedGiftResponse& r) { again = r; });
    RunUntil([&] { return again.has_value(); });
    EXPECT_FALSE(again->FailedToCheck);
    EXPECT_TRUE(again->EverythingClaimedAlready);
    EXPECT_TRUE(again->AssignedCharSkinIds.empty());
    // The second check assigned no ids, and the presenter has announced nothing further.
    EXPECT_EQ(bob->shown.size(), 1u);
    EXPECT_EQ(bob->gifting.events.BackoffParam_Events(), 2);  // no retry was needed
}

}  // namespace
}  // namespace scrivora

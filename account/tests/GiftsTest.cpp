// Gifting against a scripted backend: the recipient checks, the gift's answer mapping with
// the other player's cached inventory, the gift history's parsing and seen marks, the menu
// poll, and the event check with its back-off.
#include <gtest/gtest.h>

#include "app/services/RuntimeGameClock.h"
#include "account/PlayfabData.h"
#include "account/PlayfabFetchOthersInventory.h"
#include "account/PlayfabGiftHistoryHandler.h"
#include "account/PlayfabGiftItem.h"
#include "account/PlayfabLookups.h"
#include "account/ZoEventHandler.h"
#include "account/ZoGiftConnector.h"
#include "account/ZoGiftPoll.h"
#include "account/ZoInventory.h"
#include "account/tests/ScriptedBackend.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SceneManager.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::Json;
using testing_account::ScriptedBackend;
using S = GiftRecipientStatus;

// Rirave (free), char-1 with its skin skin-1, char-2; all but Rirave at 300 ink.
std::shared_ptr<const CharacterCatalogue> GiftCatalogue() {
    // Entries are added first and then wired up by pointer, so Add has to hand back references
    // that survive later adds: `one` is still written to after skin-1 has gone in.
    CatalogueContent content;
    const auto add = [&](std::string id, CharacterObject::Availability availability, bool skin) -> CharacterObject& {
        CharacterObject entry;
        entry.PlayfabCatalogID = std::move(id);
        entry.Name = entry.PlayfabCatalogID;
        entry.CharAvailability = availability;
        entry.ObjectType = skin ? CharacterObject::Type::Skin : CharacterObject::Type::Character;
        entry.SkeletonDataAssetRef = "s.json";
        return content.Add(std::move(entry));
    };
    content.baseCharacters.push_back(
        &add(CharacterCatalogue::RIRAVE_ID, CharacterObject::Availability::FreeForEveryone, false));
    CharacterObject& one = add("char-1", CharacterObject::Availability::Purchasable, false);
    one.AvailableSkins.push_back(&add("skin-1", CharacterObject::Availability::Purchasable, true));
    content.baseCharacters.push_back(&one);
    content.baseCharacters.push_back(&add("char-2", CharacterObject::Availability::Purchasable, false));
    return std::make_shared<const CharacterCatalogue>(std::move(content));
}

Json Script(Json result) { return Json::object({{"FunctionResult", std::move(result)}}); }
Json Account(const std::string& master) { return Json::object({{"AccountInfo", {{"PlayFabId", master}}}}); }
Json Owned(std::vector<std::string> ids) { return Script(Json::object({{"success", true}, {"ownedIds", ids}})); }

class GiftsTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // Order matters here: inventory, lookups, others, giftItem and connector are built from
    // members above them, and destruction runs in reverse, so a dependency must stay above its
    // user.
    ScriptedBackend backend;
    platform::MemoryKeyValueStore store;
    GamesPlayedTracker games{store};
    AvatarUnlockHelper unlocks{games, store};
    FileContentLoader content{".", runtime.Queue()};
    CharacterDictionary characters{GiftCatalogue(), content};
    RuntimeGameClock clock{runtime};
    ZoInventory inventory{backend, characters, unlocks, store, clock};
    PlayfabData own = [] {
        PlayfabData d;
        d.PlayfabUserName = "Zoey";
        d.MasterPlayerUserId = "OWN";
        return d;
    }();
    PlayfabLookups lookups{backend, [this] { return &own; }};
    PlayfabFetchOthersInventory others{backend, clock};
    PlayfabGiftItem giftItem{backend};
    ZoGiftConnector connector{{lookups, others, giftItem, inventory, characters}};
    GiftPresenterLink presenter;
    std::vector<PresentedGift> shown;
    testsupport::ScopedLogCapture capture;

    void SetUp() override {
        backend.ticket = "t";
        characters.Start(*runner);
        Frames(3);
        presenter.OnNewGift.Subscribe([this](const PresentedGift& g) { shown.push_back(g); });
    }
    void Ink(int ink) {
        backend.script["GetInventoryItems"] = {ScriptedBackend::Ok(
            Json::object({{"Items", Json::array({Json::object({{"Id", ZoInventory::INK_ID}, {"Amount", ink}})})}}))};
        inventory.GetInventoryData({}, {}, ZoInventory::AcceptedDataAge::UpToDate);
    }
    // Turns the callback into a return value. That works as long as the answer arrives before
    // CheckGift returns; if none came, the expectation fails and UnknownError is returned in place
    // of reading an empty optional.
    S Check(const std::string& nick, const std::string& id) {
        std::optional<S> got;
        connector.CheckGift(nick, id, [&](S s) { got = s; });
        EXPECT_TRUE(got.has_value());
        return got.value_or(S::UnknownError);
    }
    // Bob resolves to BOB, his data is readable and he owns `ids`.
    void Bob(std::vector<std::string> ids) {
        // Each assignment replaces the api's whole answer list. A list of one keeps answering: in
        // CheckGiftTable the same owned list serves the second script call too.
        backend.script["GetAccountInfo"] = {ScriptedBackend::Ok(Account("BOB"))};
        backend.script["GetUserData"] = {ScriptedBackend::Ok(Json::object({{"Data", Json::object()}}))};
        backend.script["ExecuteCloudScript"] = {ScriptedBackend::Ok(Owned(std::move(ids)))};
    }
};

TEST_F(GiftsTest, CheckGiftTable) {
    EXPECT_EQ(Check("Bo", "char-1"), S::InvalidNick);
    EXPECT_EQ(Check("   ", "char-1"), S::InvalidNick);
    EXPECT_EQ(Check("SixteenLettersXX", "char-1"), S::InvalidNick);
    // The player's own nick is Zoey, so the comparison must ignore case.
    EXPECT_EQ(Check("zOEY", "char-1"), S::Self);
    EXPECT_TRUE(backend.calls.empty());  // none of those asked the backend

    backend.script["GetAccountInfo"] = {ScriptedBackend::Error(1001, "AccountNotFound")};
    EXPECT_EQ(Check("Nobody", "char-1"), S::InvalidNick);

    // Bob owns Rirave alone. The skin's base char-1 is missing, so the skin is refused; char-1
    // itself can be given; Rirave is owned already. Three different answers thus come from one
    // fetched list.
    Bob({CharacterCatalogue::RIRAVE_ID});
    EXPECT_EQ(Check("Bob", "skin-1"), S::MissingBaseChar);
    EXPECT_EQ(Check("Bob", "char-1"), S::Ok);
    EXPECT_EQ(Check("Bob", CharacterCatalogue::RIRAVE_ID), S::HasGiftAlready);
    // The owned list came once; the other checks used the cache.
    EXPECT_EQ(backend.Count("ExecuteCloudScript"), 1u);
    Frame(301);
    EXPECT_EQ(Check("Bob", "char-1"), S::Ok);
    EXPECT_EQ(backend.Count("ExecuteCloudScript"), 2u);

    // The owned list fetched just above is still fresh, yet the check fails: the recipient's user
    // data is read again for this check, and an error there gives UnknownError.
    backend.script["GetUserData"] = {ScriptedBackend::Error(1123, "InternalServerError")};
    EXPECT_EQ(Check("Bob", "char-1"), S::UnknownError);
}

TEST_F(GiftsTest, GiftAnswersMapAndKeepTheRecipientsCacheCurrent) {
    Ink(1000);
    ASSERT_NE(inventory.FinalizedCachedData(), nullptr);
    ASSERT_EQ(inventory.FinalizedCachedData()->Ink, 1000);

    Bob({});
    EXPECT_EQ(Check("Bob", "char-2"), S::Ok);
    backend.script["ExecuteCloudScript"] = {ScriptedBackend::Ok(Script(Json::object({{"status", ""}})))};
    std::optional<S> sent;
    connector.Gift("Bob", "char-2", 300, [&](S s) { sent = s; });
    EXPECT_EQ(sent, S::Ok);
    // The nick Bob has become the master id BOB. The whole object is compared, so an extra or
    // missing field fails too. This is still the last call made, so the 700 below is worked out
    // locally as 1000 - 300 and not fetched.
    EXPECT_EQ(backend.calls.back().request["FunctionParameter"],
              Json::parse(R"({"targetPlayerMasterId":"BOB","giftedObjectId":"char-2","expectedPrice":300})"));
    EXPECT_EQ(inventory.FinalizedCachedData()->Ink, 700);
    // Two script calls so far: the owned list and the gift. The successful gift has added char-2
    // to Bob's cached list, which is why the same check now answers HasGiftAlready.
    const auto scripts = backend.Count("ExecuteCloudScript");
    EXPECT_EQ(Check("Bob", "char-2"), S::HasGiftAlready);  // from the cache, no new script
    EXPECT_EQ(backend.Count("ExecuteCloudScript"), scripts);

    const std::vector<std::pair<const char*, S>> table{{"RECIPIENT_PRIVATE_INVENTORY", S::NoGiftAllowed},
                                                       {"NOT_ENOUGH_INK", S::NotEnoughInk},
                                                       {"PRICE_DIFFERENCE", S::UnknownError},
                                                       {"no such status", S::UnknownError},
                                                       {"USER_ALREADY_OWNS_THAT", S::HasGiftAlready}};
    for (const auto& [status, expected] : table) {
        backend.script["ExecuteCloudScript"] = {ScriptedBackend::Ok(Script(Json::object({{"status", status}})))};
        connector.GiftById("BOB", "char-1", 300, [&](S s) { sent = s; });
        EXPECT_EQ(sent, expected) << status;
    }
    EXPECT_EQ(inventory.FinalizedCachedData()->Ink, 700);
    // The owns-that answer forgot the cached list: the next check asks the backend again.
    Bob({"char-2", "char-1"});
    EXPECT_EQ(Check("Bob", "char-1"), S::HasGiftAlready);
    EXPECT_EQ(backend.Count("ExecuteCloudScript"), scripts + table.size() + 1);

    // Refused before any request.
    GiftingResponse response;
    // The ticket is still set here, so the negative price alone causes the refusal. The next call
    // has a valid price and no ticket, which isolates the login check.
    giftItem.TrySendGift("BOB", "char-1", -1, [&](const GiftingResponse& r) { response = r; });
    EXPECT_EQ(response.Status, GiftingResponseStatus::BAD_REQUEST);
    backend.ticket.clear();
    giftItem.TrySendGift("BOB", "char-1", 300, [&](const GiftingResponse& r) { response = r; });
    EXPECT_EQ(response.Status, GiftingResponseStatus::NOT_CONNECTED);
}

class GiftHistoryTest : public GiftsTest {
protected:
    PlayfabGiftHistoryHandler history{{backend, lookups, characters, store, presenter, *runner, clock}};
    static Json Record(const std::string& value) { return Json::object({{"Value", value}}); }
    static std::string Value(const std::string& sender, const std::string& item, bool viewed = false) {
        return platform::DumpJson(Json::object({{"sPId", sender}, {"iId", item}, {"v", viewed}}));
    }
};

TEST_F(GiftHistoryTest, EntriesFromUserData) {
    // A key needs the prefix and a number after it, and its value must parse. A record that fails
    // is dropped by itself and does not stop the rest, so of these five one entry is left.
    const PlayfabGiftHistoryHandler::UserData data{
        {"giftHistory__abc", Record(Value("BOB", "char-1"))},
        {"giftHistory__5000", Record(Value("BOB", "char-2"))},
        {"giftHistory__6000", Record("{not json")},
        {"giftHistory__7000", Record("")},
        {"other", Record(Value("BOB", "char-1"))},
    };
    const auto entries = PlayfabGiftHistoryHandler::UserDataToGiftHistory(data);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].GiftedItemId, "char-2");
    // The number in the key counts milliseconds from BaseLine: 5000 gives 5 s.
    EXPECT_EQ(entries[0].TimeItWasSent(), GiftHistoryEntry::BaseLine + std::chrono::seconds(5));
    const std::string log = capture.Text();
    EXPECT_NE(log.find("Failed to parse gift key 'giftHistory__abc'!"), std::string::npos);
    EXPECT_NE(log.find("Failed to parse GiftHistoryEntry:\n{not json"), std::string::npos);
}

TEST_F(GiftHistoryTest, ThreeGiftsWatchedWithinTenSecondsGiveOneWriteWithThreeSeenMarks) {
    // Record 4000 is already viewed, so three of the four count as new. It carries char-2 like
    // record 2000, which matters for the write below. The sender of record 3000 is a fixed mark
    // and not a player, and gives that gift its own origin.
    const Json userData = Json::object({{"giftHistory__1000", Record(Value("BOB", "char-1"))},
                                        {"giftHistory__2000", Record(Value("BOB", "char-2"))},
                                        {"giftHistory__3000", Record(Value("tlvMLBR1%", "skin-1"))},
                                        {"giftHistory__4000", Record(Value("BOB", "char-2", true))}});
    history.CheckUserdataForNewGifts(userData);
    ASSERT_EQ(history.UnviewedGifts().size(), 3u);
    backend.script["GetPlayerProfile"] = {
        ScriptedBackend::Ok(Json::object({{"PlayerProfile", {{"DisplayName", "Bob"}}}}))};
    history.ShowGiftsForHistoryEntries();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const auto& g) { return g.From == PresentedGift::Origin::MlBrTop1Percent; }),
              1);
    EXPECT_EQ(shown[0].SenderName, "Bob");

    // Scripted before the gifts are handled, because the syncer reads the user data afresh before
    // it writes and does not rely on the data passed in above.
    backend.script["GetUserData"] = {ScriptedBackend::Ok(Json::object({{"Data", userData}, {"DataVersion", 1}}))};
    backend.script["UpdateUserData"] = {ScriptedBackend::Error(1123, "InternalServerError"), ScriptedBackend::Ok({})};
    // The gifts are handled at 0, 3 and 6 s and the loop ends at 9 s. The 75 frames after it reach
    // 16.5 s, just past 6 + 10 = 16 s. A wait counted from the first gift would have written at 10
    // s and retried at about 12 s, giving a count of two.
    for (const auto& gift : shown) {
        presenter.GiftHandled(gift);
        Frames(30);  // 3 s between the gifts
    }
    EXPECT_EQ(store.GetString(PlayfabGiftHistoryHandler::GiftIdsToMarkSeenKey), "char-1,char-2,skin-1");
    EXPECT_EQ(backend.Count("UpdateUserData"), 0u);
    Frames(75);  // 10 s after the last
    ASSERT_EQ(backend.Count("UpdateUserData"), 1u);
    // Seen marks are kept by item id, and char-2 fits records 2000 and 4000. Three changed records
    // and not four show that the one already viewed is left alone.
    const Json& update = backend.calls.back().request["Data"];
    EXPECT_EQ(update.size(), 3u);
    for (const auto& [key, value] : update.items()) EXPECT_EQ(Json::parse(value.get<std::string>())["v"], true) << key;
    EXPECT_NE(capture.Text().find("Updating viewed flags: Update failed. Retrying ..."), std::string::npos);
    // The refused write is tried again after 2 s, then the ids are written and forgotten.
    Frames(15);
    EXPECT_EQ(backend.Count("UpdateUserData"), 1u);
    Frames(15);
    EXPECT_EQ(backend.Count("UpdateUserData"), 2u);
    EXPECT_EQ(store.GetString(PlayfabGiftHistoryHandler::GiftIdsToMarkSeenKey), "");
    EXPECT_FALSE(history.SyncerRunning());
}

TEST_F(GiftHistoryTest, AFailedReadStopsTheWriteAndKeepsTheIds) {
    // The handler was built before this value was stored, so ShowGiftsForHistoryEntries must read
    // the store when it is called and not at construction.
    store.SetString(PlayfabGiftHistoryHandler::GiftIdsToMarkSeenKey, "char-1");
    history.ShowGiftsForHistoryEntries();  // marks left from an earlier run start the syncer
    EXPECT_TRUE(history.SyncerRunning());
    // There is time to script the error after the syncer has started, because it waits before
    // reading; 120 frames are 12 s. Unlike a refused write, a failed read is not tried again: the
    // syncer stops, and the kept ids wait for a later start.
    backend.script["GetUserData"] = {ScriptedBackend::Error(2, "ConnectionError")};
    Frames(120);
    EXPECT_FALSE(history.SyncerRunning());
    EXPECT_EQ(backend.Count("UpdateUserData"), 0u);
    EXPECT_EQ(store.GetString(PlayfabGiftHistoryHandler::GiftIdsToMarkSeenKey), "char-1");
    EXPECT_NE(capture.Text().find("GiftHistory is empty, unable to mark them!"), std::string::npos);
}

TEST_F(GiftsTest, TheMenuPollRunsOnReturnNotAfterTheSplash) {
    platform::SceneManager scenes(0);
    int polls = 0;
    ZoGiftPoll poll(
        scenes, [&] { ++polls; }, "Menu", "Splash");
    platform::Scene splash("Splash", 1), menu("Menu", 2), lobby("Lobby", 3);
    // The events are raised by hand, unload first and then the change of active scene. What
    // decides is the scene unloaded last together with the scene now active: Splash then Menu does
    // not poll, Menu then Lobby does not, Lobby then Menu does.
    scenes.ActiveSceneChanged(nullptr, &menu);  // before any unload
    scenes.SceneUnloaded(splash);
    scenes.ActiveSceneChanged(&splash, &menu);
    EXPECT_EQ(polls, 0);
    scenes.SceneUnloaded(menu);
    scenes.ActiveSceneChanged(&menu, &lobby);
    EXPECT_EQ(polls, 0);
    scenes.SceneUnloaded(lobby);
    scenes.ActiveSceneChanged(&lobby, &menu);
    EXPECT_EQ(polls, 1);
}

TEST_F(GiftsTest, EventChecksRetryAfterTwoFourEightSixteenSecondsThenShowTheGrants) {
    Ink(0);
    ZoEventHandler events(backend, characters, inventory, presenter);
    const Json failed = Script(Json::object({{"FailedToCheck", true}}));
    backend.script["ExecuteCloudScript"] = {ScriptedBackend::Ok(failed), ScriptedBackend::Ok(failed),
                                            ScriptedBackend::Ok(failed), ScriptedBackend::Ok(failed),
                                            ScriptedBackend::Ok(Script(Json::parse(
                                                R"({"EverythingClaimedAlready":true,
                                                    "AssignedCharSkinIds":["skin-1","unknown","char-2"]})")))};
    const double start = runtime.UnscaledTime();
    events.CheckForEvents(*runner);
    std::vector<double> at;
    // The first call goes out inside CheckForEvents, so the loop records the four retries, due 2,
    // 6, 14 and 30 s after the start. 400 frames of 0.1 s allow 40 s and end the test if a retry
    // does not come.
    for (int i = 0; i < 400 && backend.Count("ExecuteCloudScript") < 5; ++i) {
        const auto before = backend.Count("ExecuteCloudScript");
        Frame(0.1);
        if (backend.Count("ExecuteCloudScript") != before) at.push_back(runtime.UnscaledTime());
    }
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0] - start, 2.0, 0.15);
    EXPECT_NEAR(at[1] - at[0], 4.0, 0.15);
    EXPECT_NEAR(at[2] - at[1], 8.0, 0.15);
    EXPECT_NEAR(at[3] - at[2], 16.0, 0.15);
    // The wait doubles with each failure: 2, 4, 8, 16, then 32 after the fourth. The fifth answer
    // is good, so 32 s are not waited, and success does not reset the value.
    EXPECT_EQ(events.BackoffParam_Events(), 32);
    ASSERT_EQ(shown.size(), 2u);  // characters before skins, the unknown id left out
    EXPECT_EQ(shown[0].Character->PlayfabCatalogID, "char-2");
    EXPECT_EQ(shown[1].Character->PlayfabCatalogID, "skin-1");
    EXPECT_EQ(shown[0].SenderName, "Talvenor");
    EXPECT_EQ(shown[0].From, PresentedGift::Origin::Event);
    EXPECT_NE(capture.Text().find("Unable to convert charId 'unknown' to character: ID not known!"), std::string::npos);
}

}  // namespace
}  // namespace scrivora

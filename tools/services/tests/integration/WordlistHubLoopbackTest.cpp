// The word-list hub client against the local hub on 127.0.0.1: every route with its
// answers, the search pacing on an injected tick clock, the lobby's choice of a list, and
// a host's local-only list that a second client resolves from the match settings to the
// same words, and two clients' word-list windows: one publishes, the other finds the list,
// subscribes by its code and has it in its local tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "client/WordlistRoot.h"
#include "core/ZoIO.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "match/words/WordLoaderSelection.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/crypto/CryptoRandom.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/WordlistRegistry.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"
#include "sketchbook/wordlists/browsers/RemoteWordlistBrowser.h"
#include "sketchbook/wordlists/editor/WordlistEditor.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using PublishError = WordlistHubConnector::PublishError;
// One tick is 100 ns, so the 0.4 s step in the search pacing test is 4 * 10'000'000 / 10 =
// 4'000'000 ticks, the number its expected log text repeats.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The first word is the caller's, the rest are numbered from 1: Words("Animals", 3, "beer") holds
// beer, word1, word2. A count of 0 gives no words. The id is left unset, which the choice tests
// rely on for a list the hub does not know yet.
std::shared_ptr<ZoWordlist> Words(const std::string& name, std::size_t count, const std::string& first = "word") {
    auto list = std::make_shared<ZoWordlist>();
    list->Name = name;
    list->Description = "A list for the tests";
    list->Lang = Language::German;
    for (std::size_t i = 0; i < count; ++i) list->Words.push_back(i == 0 ? first : "word" + std::to_string(i));
    return list;
}

// Base for the hub tests: real local services on a database in a temporary folder, two signed-up
// players and one connector. A test calls the connector, runs frames with Pump until a callback
// has filled a local variable, then checks it.
class WordlistHubLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    // The windows' filters keep their states here.
    platform::MemoryKeyValueStore preferences;
    // The account is the backend's view of the player, the identity is what the connector sends
    // along: title id, session ticket and nick.
    struct Player {
        BackendAccount account;
        WordlistHubIdentity identity;
    };

    // Declared before clientFiles, which takes its path from it. Members are built in this order
    // and destroyed in reverse, so the folder also outlives its user.
    testsupport::TempDir data;
    ZoIO clientFiles{data.Path() / "client"};
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    std::unique_ptr<platform::HttpClient> http;
    Player ann, bob;
    // The connector gets it through a callback that returns a copy, so a test changes the player
    // or spoils the ticket by assigning here, without building a new connector.
    WordlistHubIdentity as;  // whom the connector asks for
    // Moves only when a test adds to it. Frames and real time leave it alone, so the search pacing
    // does not depend on how fast the machine is.
    std::int64_t ticks = 1'000 * kTicksPerSecond;
    std::unique_ptr<WordlistHubConnector> hub;
    testsupport::FakeTextLookup texts;

    // The order matters: the database path has to be in the config before the services start, and
    // signing up needs the running backend.
    void SetUp() override {
        config.databasePath = (data.Path() / "services.db").string();
        StartServices();
        ann = New("ann@example.org", "Ann");
        bob = New("bob@example.org", "Bob");
        as = ann.identity;
        http = std::make_unique<platform::HttpClient>(rt.runtime.Queue());
        // Address, identity and clock are passed as callbacks that read the fixture's members when
        // called, so later changes to them are seen.
        WordlistHubDependencies dependencies{*http, [this] { return services->BaseUrl(); }, [this] { return as; },
                                             [this] { return ticks; }};
        // Fetched lists are kept in these files. The fetch test opens a registry on the same files
        // to see them arrive.
        dependencies.files = &clientFiles;
        hub = std::make_unique<WordlistHubConnector>(dependencies);
    }
    // The connector goes first because it was given a reference to the HTTP client. The client
    // goes before the services, whose stop a kept-alive connection would hold up.
    void TearDown() override {
        hub.reset();
        http.reset();
        services.reset();
    }
    // Signs a player up directly at the backend, without HTTP. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value. If no ticket is issued, the
    // identity gets an empty one and the hub's ticket checks then fail.
    Player New(const std::string& mail, const std::string& nick) {
        Player p;
        EXPECT_EQ(services->Backend().SignUp(mail, "a good password", p.account), BackendStore::SignUpResult::Created);
        EXPECT_TRUE(services->Backend().SetDisplayName(p.account.masterId, nick));
        p.identity = {p.account.titleId, services->Backend().IssueTicket(p.account.masterId).value_or(""), nick};
        return p;
    }
    // Each frame hands arrived answers to the callbacks, and the yield gives the network threads a
    // turn. Callers that read an answer afterwards assert the result first, since the wait may end
    // without one. The 0.02 s frames do not move the tick clock.
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [this] {
            rt.Frame(0.02);
            std::this_thread::yield();
        });
    }
    // Runs frames for a while of real time, for "nothing arrives".
    void Settle() {
        // Measured in real time, not in frames: the requests use real sockets, and a fixed number
        // of frames could be over before an unwanted answer had time to arrive.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            rt.Frame(0.02);
            std::this_thread::yield();
        }
    }
    // Publishes and waits for either callback, so a refusal ends the wait early too. Returns the
    // list from the verdict, or null on an error. A blocked verdict also carries a list, one
    // without an id, so a result that is not null does not alone prove that the list was stored.
    std::shared_ptr<ZoWordlist> Publish(std::shared_ptr<ZoWordlist> list) {
        std::optional<FlaggedWordlist> verdict;
        std::optional<PublishError> error;
        hub->Publish(
            *rt.runner, list, [&](const FlaggedWordlist& v) { verdict = v; }, [&](PublishError e) { error = e; });
        EXPECT_TRUE(Pump([&] { return verdict || error; }));
        // On failure this prints the number of the error, or -1 when no error arrived.
        EXPECT_TRUE(verdict && verdict->List) << (error ? static_cast<int>(*error) : -1);
        return verdict && verdict->List ? verdict->List : nullptr;
    }
    // The counterpart of Publish for refusals. When the hub gives a verdict instead, the result is
    // empty, which compares unequal to every PublishError and so fails the caller's check.
    std::optional<PublishError> PublishFails(std::shared_ptr<ZoWordlist> list) {
        std::optional<PublishError> error;
        bool created = false;
        hub->Publish(
            *rt.runner, list, [&](const FlaggedWordlist&) { created = true; }, [&](PublishError e) { error = e; });
        EXPECT_TRUE(Pump([&] { return created || error; }));
        return error;
    }
};

TEST_F(WordlistHubLoopbackTest, RoutesAreBuiltFromTheAddressWithEncodedSegments) {
    const std::string base = services->BaseUrl();
    EXPECT_EQ(hub->ListByIdRoute("AbCdE12345", true), base + "/list/AbCdE12345/1");
    // The last segment tells the hub whether the fetch counts as a use: 1 counts, 0 does not. The
    // fetch test shows the effect on the popularity.
    EXPECT_EQ(hub->ListByIdRoute("AbCdE12345", false), base + "/list/AbCdE12345/0");
    // A slash inside an id must be encoded, or it would split the id into two path segments. The
    // negative time goes out unchanged.
    EXPECT_EQ(hub->CheckUpdateRoute("a/b", -5), base + "/checkupdate/a%2Fb/-5");
    // An unencoded ".." could be taken as a step up in the path, and an unencoded "?" would start
    // the query string.
    EXPECT_EQ(hub->SubRoute("..", "x?y"), base + "/sub/%2E%2E/x%3Fy");
    EXPECT_EQ(hub->UnsubRoute("u", "i"), base + "/usub/u/i");
    // The arguments enter the path in the order given, here the reverse of the subscribe and
    // unsubscribe routes. Unpublish itself takes the player first and the list second.
    EXPECT_EQ(hub->UnpublishRoute("i", "u"), base + "/delete/i/u");
    EXPECT_EQ(hub->OwnListsRoute("u"), base + "/own/u");
    EXPECT_EQ(hub->StoreTempRoute(), base + "/temp");
    EXPECT_EQ(hub->PublishRoute(), base + "/create");
    EXPECT_EQ(hub->UpdateRoute(), base + "/update");
    EXPECT_EQ(hub->FilteredListRoute(), base + "/filtered");
    EXPECT_EQ(hub->RecentListRoute(), base + "/recent");
}

// The steps share one author and build on each other: the limit at the end comes out right only if
// the refused and blocked lists in between were not counted.
TEST_F(WordlistHubLoopbackTest, PublishChecksTheListTheTicketAndTheAuthorsLimit) {
    // This first word earns the Restricted flag checked below. A restricted list is still stored
    // and gets its id, unlike a blocked one.
    auto list = Words("Animals", 80, "beer");
    const auto stored = Publish(list);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Id.size(), ZoWordlist::WORDLIST_CODE_LENGTH);
    EXPECT_EQ(stored->CreatedById, ann.account.titleId);
    EXPECT_EQ(list->CreatedByNick, "Ann");  // set on the caller's record
    EXPECT_EQ(stored->Flag, ContentFlag::Restricted);

    // One word below the minimum of 80, with title and description unchanged, so only the word
    // count can be the cause.
    EXPECT_EQ(PublishFails(Words("Animals", 79)), PublishError::ValidationFailed);
    // Five characters with the blanks but three without them. Words and description are good
    // enough, so the refusal is down to the title.
    auto shortTitle = Words(" Zoo ", 80);
    EXPECT_EQ(PublishFails(shortTitle), PublishError::ValidationFailed);
    auto shortText = Words("Animals", 80);
    shortText->Description = "abcd";
    EXPECT_EQ(PublishFails(shortText), PublishError::ValidationFailed);
    // The list itself is valid here, so the error can only come from the ticket. Ann's identity is
    // put back afterwards for the later steps.
    as.sessionTicket = "not-a-ticket";
    EXPECT_EQ(PublishFails(Words("Animals", 80)), PublishError::AuthenticationFailed);
    as = ann.identity;

    // A blocked verdict stores nothing: the list comes back without an id.
    std::optional<FlaggedWordlist> verdict;
    // Called directly because the helper returns only the list, and here the flag and the blocked
    // words matter as well.
    hub->Publish(*rt.runner, Words("Animals", 80, "blockedword"), [&](const FlaggedWordlist& v) { verdict = v; }, {});
    ASSERT_TRUE(Pump([&] { return verdict.has_value(); }));
    EXPECT_EQ(verdict->Flag, ContentFlag::Blocked);
    EXPECT_EQ(verdict->Blocked, std::vector<std::string>{"blockedword"});
    ASSERT_NE(verdict->List, nullptr);
    EXPECT_TRUE(verdict->List->Id.empty());

    // Publishes 19 more lists, which makes 20 with the first one. The next one is over the
    // author's limit although it is valid in itself.
    for (int i = 1; i < 20; ++i) ASSERT_NE(Publish(Words("Animals " + std::to_string(i), 80)), nullptr);
    EXPECT_EQ(PublishFails(Words("One too many", 80)), PublishError::TooMany);
}

TEST_F(WordlistHubLoopbackTest, FetchCachesTheListBeforeTheCallbackAndCountsUses) {
    const auto stored = Publish(Words("Animals", 80));
    ASSERT_NE(stored, nullptr);
    // Works on the connector's files, so it can find the list only once the connector has put it
    // there.
    WordlistRegistry registry(clientFiles);
    std::shared_ptr<ZoWordlist> fetched;
    bool foundInside = false;
    as = bob.identity;
    // Bob asks with the counting flag on, which brings the popularity from 0 to the 1 checked
    // below.
    hub->FetchListById(*rt.runner, stored->Id, true,
                       [&](const std::shared_ptr<ZoWordlist>& list) {
                           fetched = list;
                           // Looked up inside the callback on purpose: a lookup after the wait
                           // would also pass if the list were cached later than the call.
                           foundInside = registry.HasWordlistLocally(stored->Id) != nullptr;
                       },
                       {}, {});
    ASSERT_TRUE(Pump([&] { return fetched != nullptr; }));
    EXPECT_TRUE(foundInside);
    // The local copy has a save id of its own, separate from the hub's code.
    EXPECT_TRUE(platform::IsGuidText(fetched->SaveId));
    EXPECT_EQ(fetched->Words, stored->Words);
    EXPECT_EQ(fetched->Popularity, 1);
    // The status depends on who asks: the list is Ann's, so for Bob it is a remote one.
    EXPECT_EQ(fetched->Status(bob.identity.titleUserId), WordlistStatus::Remote);

    // Cleared so that the next wait does not end at once on the earlier answer.
    fetched.reset();
    hub->FetchListById(*rt.runner, stored->Id, false, [&](const std::shared_ptr<ZoWordlist>& l) { fetched = l; }, {},
                       {});
    ASSERT_TRUE(Pump([&] { return fetched != nullptr; }));
    EXPECT_EQ(fetched->Popularity, 1);  // "/0" counts nothing

    bool deleted = false, failed = false;
    // A list the hub does not have is reported through the deleted callback alone. Waiting for
    // either flag ends the wait early if the wrong one is called.
    hub->FetchListById(
        *rt.runner, "Missing001", false, {}, [&] { deleted = true; }, [&] { failed = true; });
    ASSERT_TRUE(Pump([&] { return deleted || failed; }));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(failed);
}

TEST_F(WordlistHubLoopbackTest, CheckForUpdateFindsNewerCopiesAndReportsDeletedLists) {
    const auto stored = Publish(Words("Animals", 80));
    ASSERT_NE(stored, nullptr);
    int found = 0, deleted = 0;
    // Asks whether the hub's copy is newer than the given time and counts the two possible
    // reports. Neither is called when there is nothing newer.
    const auto check = [&](std::int64_t since) {
        hub->CheckForUpdate(
            *rt.runner, stored->Id, since, [&](const std::shared_ptr<ZoWordlist>&) { ++found; }, [&] { ++deleted; });
    };
    // Emptied so that the search of the log below sees only what this check writes.
    log.recorder->Clear();
    check(stored->UpdatedAt);  // 204: nothing newer, nothing logged
    // There is no callback to wait for in this case, so frames run for a fixed time instead.
    Settle();
    EXPECT_EQ(found + deleted, 0);
    EXPECT_EQ(log.recorder->Text().find("Failed to check"), std::string::npos);
    // The comparison is strict: the list's own time finds nothing, a time one lower finds it.
    check(stored->UpdatedAt - 1);
    ASSERT_TRUE(Pump([&] { return found == 1; }));

    bool unpublished = false;
    hub->Unpublish(*rt.runner, ann.identity.titleUserId, stored->Id, [&] { unpublished = true; }, {});
    ASSERT_TRUE(Pump([&] { return unpublished; }));
    // A time of 0 would find the list if it still existed, so the deleted report comes from the
    // unpublishing.
    check(0);
    ASSERT_TRUE(Pump([&] { return deleted == 1; }));
}

TEST_F(WordlistHubLoopbackTest, UpdateReplacesTheListOrReportsItGone) {
    const auto stored = Publish(Words("Animals", 80));
    ASSERT_NE(stored, nullptr);
    // The record keeps the id from publishing, which tells the hub which list to replace. With the
    // extra word it has 80 + 1 = 81 words.
    stored->Words.push_back("zebra");
    std::optional<FlaggedWordlist> verdict;
    hub->Update(*rt.runner, stored, [&](const FlaggedWordlist& v) { verdict = v; }, {}, {});
    ASSERT_TRUE(Pump([&] { return verdict.has_value(); }));
    ASSERT_NE(verdict->List, nullptr);
    EXPECT_EQ(verdict->List->Words.size(), 81u);

    // Bob may not update Ann's list.
    as = bob.identity;
    std::optional<PublishError> error;
    // Bob's ticket is valid, but he is not the author. The hub client reports this with the same
    // error as a bad ticket.
    hub->Update(*rt.runner, stored, {}, [&](PublishError e) { error = e; }, {});
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(*error, PublishError::AuthenticationFailed);

    // Unpublished: an update reports the list gone, then the failure.
    as = ann.identity;
    bool unpublished = false;
    hub->Unpublish(*rt.runner, ann.identity.titleUserId, stored->Id, [&] { unpublished = true; }, {});
    ASSERT_TRUE(Pump([&] { return unpublished; }));
    // Both callbacks write into one vector, so the check covers their order as well as the fact
    // that both are called.
    std::vector<std::string> order;
    hub->Update(
        *rt.runner, stored, {},
        [&](PublishError e) { order.push_back("error " + std::to_string(static_cast<int>(e))); },
        [&] { order.push_back("deleted"); });
    ASSERT_TRUE(Pump([&] { return order.size() == 2; }));
    // The text holds the number of the PublishError value, so reordering that enum changes what is
    // expected here.
    EXPECT_EQ(order, (std::vector<std::string>{"deleted", "error 0"}));
}

TEST_F(WordlistHubLoopbackTest, SubscriptionsAndUnpublishActOnlyForTheTicketsPlayer) {
    const auto stored = Publish(Words("Animals", 80));
    ASSERT_NE(stored, nullptr);
    as = bob.identity;
    std::shared_ptr<ZoWordlist> subscribed;
    hub->Subscribe(*rt.runner, bob.identity.titleUserId, stored, [&](const auto& l) { subscribed = l; }, {});
    ASSERT_TRUE(Pump([&] { return subscribed != nullptr; }));
    // The callback hands back the very record that was passed in, not a copy: this compares
    // pointers.
    EXPECT_EQ(subscribed, stored);

    std::optional<WordlistMetaInfoContainer> own;
    hub->GetOwnSubbedLists(*rt.runner, bob.identity.titleUserId, [&](const WordlistMetaInfoContainer& c) { own = c; });
    ASSERT_TRUE(Pump([&] { return own.has_value(); }));
    ASSERT_EQ(own->Lists.size(), 1u);
    EXPECT_EQ(own->Lists[0].Id, stored->Id);
    // These entries are summaries: they carry the number of words, not the words.
    EXPECT_EQ(own->Lists[0].WordCount, 80);
    EXPECT_EQ(own->Lists[0].Status(bob.identity.titleUserId), WordlistStatus::Remote);

    // Bob's ticket does not act for Ann.
    bool failed = false;
    // The player in the route is Ann, the ticket is Bob's. The hub must go by the ticket and
    // refuse.
    hub->Subscribe(*rt.runner, ann.identity.titleUserId, stored, {}, [&] { failed = true; });
    ASSERT_TRUE(Pump([&] { return failed; }));
    failed = false;
    // Here player and ticket agree, but the list belongs to Ann, so this covers ownership and not
    // a mismatch of identities.
    hub->Unpublish(*rt.runner, bob.identity.titleUserId, stored->Id, {}, [&] { failed = true; });
    ASSERT_TRUE(Pump([&] { return failed; }));
    EXPECT_NE(log.recorder->Text().find("Failed to unpublish wordlist " + stored->Id), std::string::npos);

    std::shared_ptr<ZoWordlist> left;
    hub->Unsubscribe(*rt.runner, bob.identity.titleUserId, stored, [&](const auto& l) { left = l; }, {});
    ASSERT_TRUE(Pump([&] { return left != nullptr; }));
    // Without this the wait below would end at once on the container from before the
    // unsubscribing.
    own.reset();
    hub->GetOwnSubbedLists(*rt.runner, bob.identity.titleUserId, [&](const WordlistMetaInfoContainer& c) { own = c; });
    ASSERT_TRUE(Pump([&] { return own.has_value(); }));
    EXPECT_TRUE(own->Lists.empty());  // the empty answer is an empty container here
}

// The connector sends a search at once if the last one of its kind is at least half a second old.
// Otherwise it holds it, keeps only the newest held one, and sends that from a later frame. The
// times are read from the tick clock, which this test moves by hand.
TEST_F(WordlistHubLoopbackTest, SearchesOfOneKindGoOutAtMostEveryHalfSecondAndTheLastOneIsAnswered) {
    ASSERT_NE(Publish(Words("Animals", 90)), nullptr);
    ASSERT_NE(Publish(Words("Plants", 85)), nullptr);
    std::vector<std::string> answers;
    // Starts a search by title and records its outcome under a tag: the name of the first hit, "-"
    // for an empty container, or "failed". The tag is captured by value because a held search
    // calls back long after this lambda has returned.
    const auto search = [&](const std::string& title, const std::string& tag) {
        WordlistRequest request;
        request.TitlePart = title;
        hub->GetFiltered(
            *rt.runner, request,
            [&answers, tag](const WordlistMetaInfoContainer& c) {
                answers.push_back(tag + ":" + (c.Lists.empty() ? std::string("-") : c.Lists[0].Name));
            },
            [&answers, tag] { answers.push_back(tag + ":failed"); });
    };
    search("anim", "first");
    ASSERT_TRUE(Pump([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], "first:Animals");

    ticks += 4 * kTicksPerSecond / 10;  // 0.4 s later: held, nothing sent, nothing called
    search("xyz", "dropped");
    search("plan", "held");  // replaces the one held before
    EXPECT_NE(log.recorder->Text().find("Unable to start new [FILTERED] WordlistRequest: last request was only 4000000 "
                                        "ticks ago."),
              std::string::npos);
    // A recent-lists request is not held back by a filtered search.
    std::optional<WordlistMetaInfoContainer> recent;
    hub->GetRecent(*rt.runner, WordlistRequest{}, [&](const WordlistMetaInfoContainer& c) { recent = c; }, {});
    ASSERT_TRUE(Pump([&] { return recent.has_value(); }));
    ASSERT_EQ(recent->Lists.size(), 2u);
    EXPECT_EQ(recent->Lists[0].Name, "Plants");  // the last updated first
    // Frames pass but the tick clock stands still, so the held search must stay held however long
    // this takes.
    Settle();
    EXPECT_EQ(answers.size(), 1u);

    // 0.4 s and 0.2 s make 0.6 s, past the half second. No new call is made: running frames is
    // enough to send the held search.
    ticks += 2 * kTicksPerSecond / 10;  // 0.6 s after the first: the held search goes out
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], "held:Plants");
    // Time for a late answer to the replaced search, which must not come.
    Settle();
    EXPECT_EQ(answers.size(), 2u);

    // The pause now counts from the moment the held search was sent, not from the first search.
    ticks += 6 * kTicksPerSecond / 10;  // 0.6 s after that one: sent at once
    search("nothing like it", "empty");
    ASSERT_TRUE(Pump([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers[2], "empty:failed");  // no hits is an empty body: the failure path
}

TEST_F(WordlistHubLoopbackTest, TemporaryListsNeedATicketAndAreFetchedByTheirId) {
    std::optional<std::string> id;
    // Storing a temporary list yields only a code in the callback. It has the same length as the
    // code of a published list and passes the same validity check.
    hub->StoreTempWordlist(*rt.runner, *Words("Local", 80), [&](const std::string& i) { id = i; }, {});
    ASSERT_TRUE(Pump([&] { return id.has_value(); }));
    EXPECT_EQ(id->size(), ZoWordlist::WORDLIST_CODE_LENGTH);
    EXPECT_TRUE(ZoIO::IsValidWordlistId(*id));

    // An empty ticket is enough for a refusal; the list is as valid as the one stored above.
    as.sessionTicket.clear();
    bool failed = false;
    hub->StoreTempWordlist(*rt.runner, *Words("Local", 80), {}, [&] { failed = true; });
    ASSERT_TRUE(Pump([&] { return failed; }));
    EXPECT_NE(log.recorder->Text().find("Failed to store temporary wordlist"), std::string::npos);
}

// ---- the lobby's choice

class WordlistChoiceTest : public WordlistHubLoopbackTest {
protected:
    GameSpec spec;
    // Switches the window's view of the lobby: when false, the gameSpec callback returns null.
    bool lobby = true;
    int updates = 0;
    // The texts shown to the player, and the names of the lists made active.
    std::vector<std::string> infos, assigned;
    // Opened and closed boxes are counted apart, so the tests can see that the box closes after a
    // failed upload too.
    int waitBoxes = 0, closedWaitBoxes = 0;
    WordLoader loader;
    // Holds on to the loader, so it must be declared after it.
    WordLoaderSelection selection{loader};
    WordlistManager* window = nullptr;

    void SetUp() override {
        // Has to run first: it creates the hub connector that the window is given below.
        WordlistHubLoopbackTest::SetUp();
        ZoWordlist builtIn = *Words("Default", 100);
        // The id that lands in the settings when an upload fails and the window falls back to the
        // built-in list.
        builtIn.Id = "0";
        loader.LoadDefaultWordlists({{Language::English, builtIn.ToJson()}});
        // Marker values that let a test see whether a choice touched the record.
        spec.WordListName = "before";
        spec.WordListAssetId = "before";
        WordlistWindowServices windowServices;
        windowServices.widgets.store = &preferences;
        // Follows the current identity, so ownership of a list is judged for whichever player the
        // test has set.
        windowServices.rows.localPlayerId = [this] { return as.titleUserId; };
        windowServices.rows.uiTexts = &texts;
        // Gives back the key, plus the minimum word count if there is one: NotEnoughWords with 80
        // becomes "NotEnoughWords 80". This lets the tests check texts without translations.
        windowServices.localiseSmart = [](const std::string& key, const std::map<std::string, std::string>& args) {
            const auto minWords = args.find("minwords");
            return minWords == args.end() ? key : key + " " + minWords->second;
        };
        windowServices.showInfo = [this](const std::string& text) { infos.push_back(text); };
        // Opening the box returns the function that closes it, and the window must call that when
        // its wait is over.
        windowServices.showWaitBox = [this] {
            ++waitBoxes;
            return std::function<void()>([this] { ++closedWaitBoxes; });
        };
        windowServices.gameSpec = [this] { return lobby ? &spec : nullptr; };
        windowServices.updateGameSpec = [this] { ++updates; };
        windowServices.assignActiveWordsList = [this](const ZoWordlist& list) { assigned.push_back(list.Name); };
        windowServices.hub = hub.get();
        windowServices.words = &selection;
        auto* canvas = platform::SceneObject::Create("Canvas");
        window = &BuildWordlistWindow(*canvas, std::move(windowServices), false);
        window->Object().SetActive(true);
        rt.Frame();
    }
    void TearDown() override { WordlistHubLoopbackTest::TearDown(); }
};

TEST_F(WordlistChoiceTest, TooShortListsAreRefusedAndListsTheHubKnowsAreChosenAtOnce) {
    // One word short: the player gets a text with the required number, and the settings stay as
    // they were.
    window->SelectList(Words("Short", 79));
    EXPECT_EQ(infos, std::vector<std::string>{"NotEnoughWords 80"});
    EXPECT_EQ(spec.WordListName, "before");
    EXPECT_EQ(updates, 0);

    auto remote = Words("Remote", 80);
    // An id together with another author marks the list as one the hub already has, so its own id
    // can go into the settings and no upload or wait box is needed.
    remote->Id = "Remote0001";
    remote->CreatedById = "someone else";
    window->SelectList(remote);  // no request: set before any frame runs
    EXPECT_EQ(spec.WordListAssetId, "Remote0001");
    EXPECT_EQ(spec.WordListName, "Remote");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(assigned, std::vector<std::string>{"Remote"});
    EXPECT_FALSE(window->Object().ActiveSelf());
    EXPECT_EQ(waitBoxes, 0);

    // A successful choice closes the window, so it has to be shown again before the next one.
    window->Object().SetActive(true);
    auto published = Words("Published", 80);
    published->Id = "Publ000001";
    // Now the player is the author. A published list of one's own is also chosen under its
    // existing id.
    published->CreatedById = ann.identity.titleUserId;
    window->SelectList(published);
    EXPECT_EQ(spec.WordListAssetId, "Publ000001");

    // In the editor a list is only viewed.
    window->Object().SetActive(true);
    window->InEditorContext = true;
    window->SelectList(Words("Editor", 80));
    EXPECT_EQ(spec.WordListName, "Published");
    // Without a lobby nothing changes.
    window->InEditorContext = false;
    lobby = false;
    window->SelectList(remote);
    // Two updates in total, for the remote and the published list. The choice in the editor and
    // the one without a lobby added none.
    EXPECT_EQ(updates, 2);
}

TEST_F(WordlistChoiceTest, ALocalOnlyListTravelsUnderItsTemporaryIdAndAFailedUploadFallsBack) {
    // It has no id, so other players could not fetch it. The window first uploads it as a
    // temporary list and puts the returned code into the settings.
    auto local = Words("Local", 80);
    window->SelectList(local);
    EXPECT_EQ(waitBoxes, 1);
    EXPECT_EQ(spec.WordListName, "Local");      // at once
    EXPECT_EQ(spec.WordListAssetId, "before");  // only after the upload
    // The closing of the wait box marks the end of the upload, whether it worked or not.
    ASSERT_TRUE(Pump([&] { return closedWaitBoxes == 1; }));
    EXPECT_EQ(spec.WordListAssetId.size(), ZoWordlist::WORDLIST_CODE_LENGTH);
    EXPECT_TRUE(local->Id.empty());  // the record keeps its empty id
    EXPECT_EQ(assigned, std::vector<std::string>{"Local"});
    EXPECT_EQ(updates, 1);

    window->Object().SetActive(true);
    // Makes the hub refuse the upload that follows, while the list itself stays valid.
    as.sessionTicket = "expired";
    window->SelectList(Words("Other local", 80));
    EXPECT_EQ(spec.WordListName, "Other local");
    ASSERT_TRUE(Pump([&] { return closedWaitBoxes == 2; }));
    // Name and id are replaced together. Keeping the new name with the old id would describe two
    // different lists.
    EXPECT_EQ(spec.WordListAssetId, "0");  // the built-in list of the UI language
    EXPECT_EQ(spec.WordListName, "Default");
    // One update per choice, also when it ends in the fallback.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(infos, std::vector<std::string>{"FailedFetchWordlist"});
}

// ---- a second client follows the host's local-only list

TEST_F(WordlistHubLoopbackTest, ASecondClientResolvesTheHostsLocalOnlyListToTheSameWords) {
    // The host's choice: the list's temporary id in the settings record.
    GameSpec hostSpec;
    // Only the services this choice needs are set.
    WordlistWindowServices windowServices;
    windowServices.widgets.store = &preferences;
    windowServices.rows.localPlayerId = [this] { return ann.identity.titleUserId; };
    windowServices.gameSpec = [&hostSpec] { return &hostSpec; };
    windowServices.hub = hub.get();
    auto* canvas = platform::SceneObject::Create("Canvas");
    WordlistManager& window = BuildWordlistWindow(*canvas, std::move(windowServices), false);
    window.Object().SetActive(true);
    const auto local = Words("Ann's own", 120, "lighthouse");
    window.SelectList(local);
    // The id arrives with the upload's answer, so the record must not be encoded before this.
    ASSERT_TRUE(Pump([&] { return !window.AwaitingTemporaryId(); }));
    ASSERT_FALSE(hostSpec.WordListAssetId.empty());

    // The record as it travels to the other players.
    const platform::Bytes wire = platform::proto::Encode(hostSpec);
    // Filled from the encoded bytes alone, so Bob knows only what survives the encoding.
    GameSpec received;
    ASSERT_TRUE(platform::proto::DecodeInto(wire, received));

    // Bob's client: its own registry, hub client and word loader, wired as the root wires them.
    ZoIO bobFiles(data.Path() / "bob");
    WordLoader bobWords;
    // Makes Bob's loader act as that of a player who follows the host's settings.
    bobWords.Hooks().localPlayerIsHost = [] { return std::optional<bool>(false); };
    auto* keep = platform::SceneObject::Create("Bob's persistent object");
    WordlistRoot bobLists(WordlistRootDependencies{*http, services->BaseUrl(), [this] { return bob.identity; }, *keep,
                                                   bobWords, bobFiles});
    // Must come before the request below: the loader reaches Bob's files and the hub through these
    // hooks.
    bobLists.InstallLoaderHooks(bobWords.Hooks());
    // Shows that the words have to come over the hub, not from a copy already in Bob's folder.
    EXPECT_FALSE(bobLists.HasWordlistLocally(received.WordListAssetId));
    bobWords.MaybeRequestWordlist(received.WordListAssetId);
    ASSERT_TRUE(Pump([&] { return bobWords.ActiveWordlistId() == received.WordListAssetId; }));
    const auto& active = bobWords.ActiveWords();
    // Compares the words themselves and their order, since a matching id alone would not show that
    // the right content was loaded.
    EXPECT_EQ(std::vector<std::string>(active.begin(), active.end()), local->Words);
    // Now on Bob's device: the lobby's viewer finds it without asking the hub.
    EXPECT_TRUE(bobLists.HasWordlistLocally(received.WordListAssetId));
}

// ---- two clients' word-list windows

TEST_F(WordlistHubLoopbackTest, OneClientPublishesTheOtherSubscribesByCode) {
    struct Client {
        // The registry is built on the files, so files is declared first.
        explicit Client(const std::filesystem::path& folder) : files(folder), registry(files) {}
        ZoIO files;
        WordlistRegistry registry;
        WordlistFlagRegistry flags;
        std::vector<std::string> infos;
        WordlistManager* window = nullptr;
    };
    Client annClient(data.Path() / "ann"), bobClient(data.Path() / "bob");
    // The windows' badges are in the clients' registries: the windows go first.
    struct Windows {
        // The destructor runs before those of the clients because locals are destroyed in reverse
        // order. That also holds when a failed ASSERT leaves the test early.
        std::vector<platform::SceneObject*> canvases;
        ~Windows() {
            for (platform::SceneObject* canvas : canvases) platform::SceneObject::DestroyImmediate(canvas);
        }
    } windows;
    // Opens a window for one client with its own registry, files and flags. The identity is
    // captured by value, so the window keeps its player when the fixture's current identity
    // changes. Preferences and tick clock are shared.
    const auto open = [this, &windows](Client& client, const WordlistHubIdentity& who,
                                       WordlistHubConnector& connector) {
        WordlistWindowServices s;
        s.widgets.store = &preferences;
        s.rows.localPlayerId = [who] { return who.titleUserId; };
        s.rows.uiTexts = &texts;
        s.showInfo = [&client](const std::string& text) { client.infos.push_back(text); };
        // Answers each question with yes at once, so publishing and subscribing go on without a
        // dialogue.
        s.showPrompt = [](const std::string&, std::function<void()> onYes) { onYes(); };
        s.playerName = [who] { return who.userName; };
        s.nowTicks = [this] { return ticks; };
        s.hub = &connector;
        s.registry = &client.registry;
        s.files = &client.files;
        s.flags = &client.flags;
        auto* canvas = platform::SceneObject::Create(who.userName + "'s canvas");
        windows.canvases.push_back(canvas);
        client.window = &BuildWordlistWindow(*canvas, std::move(s), true);
        client.window->Object().SetActive(true);
        rt.Frames(2);
    };

    // Ann writes a list in her editor and publishes it.
    open(annClient, ann.identity, *hub);
    annClient.window->CreateNew();
    auto& annEditor = *static_cast<WordlistEditor*>(annClient.window->Editor.Get());
    annEditor.Title.Get()->SetText("Sea animals");
    annEditor.Description.Get()->SetText("Animals of the sea");
    std::string words;
    // Writes fish0 to fish79, one per line: exactly the minimum of 80. The line break at the end
    // must not count as another word, as the 80 words in Bob's copy confirm.
    for (int i = 0; i < 80; ++i) words += "fish" + std::to_string(i) + "\n";
    annEditor.Words.Get()->SetText(words);
    annEditor.EditorButtons.Get()->Publish();
    // Waits for any text, so an error message ends the wait too and shows up in the comparison.
    ASSERT_TRUE(Pump([&] { return !annClient.infos.empty(); }));
    EXPECT_EQ(annClient.infos, std::vector<std::string>{"PublishedOk"});
    // The editor's record has received its code from the hub.
    const std::string code = annEditor.Assoc->Id;
    ASSERT_EQ(code.size(), ZoWordlist::WORDLIST_CODE_LENGTH);

    // Bob's client: his own folder, registry and hub client.
    as = bob.identity;
    WordlistHubDependencies bobDependencies{*http, [this] { return services->BaseUrl(); },
                                            [this] { return bob.identity; }, [this] { return ticks; }};
    bobDependencies.files = &bobClient.files;
    // A connector of Bob's own also has its own search pacing and stores what it fetches in his
    // folder.
    WordlistHubConnector bobHub(bobDependencies);
    open(bobClient, bob.identity, bobHub);
    auto& search = *static_cast<RemoteWordlistBrowser*>(bobClient.window->RemoteWordlist.Get());
    bobClient.window->LocalWordlist.Get()->Object().SetActive(false);
    search.Object().SetActive(true);
    // Together with the second step below, this takes the clock past the half-second pause. With
    // the clock standing still, the search by title would stay held.
    ticks += kTicksPerSecond;
    WordlistRequest request;
    // The limit is inclusive: Ann's list has exactly 80 words and must be found.
    request.MinWords = 80;
    request.TitlePart = "sea";
    search.FetchNewList(request);
    ticks += kTicksPerSecond;  // the first search of the tab went out just before
    // The rows are read again in each round because they appear only with the answer.
    ASSERT_TRUE(Pump([&] {
        const auto rows = search.Rows();
        return std::any_of(rows.begin(), rows.end(), [&](auto* row) { return row->AssocInfo.Id == code; });
    }));

    // The code Ann shared, typed with a blank in front, opens the list; Bob subscribes.
    auto& useCode = *search.Object().FindChild("UseCode")->GetComponent<WordlistUseCodeDialogue>();
    // The blank must be dropped before the code is checked, otherwise the button would stay
    // disabled.
    useCode.CodeField.Get()->SetText(" " + code);
    ASSERT_TRUE(useCode.OkButton.Get()->Interactable());
    useCode.UseCode();
    auto& bobEditor = *static_cast<WordlistEditor*>(bobClient.window->Editor.Get());
    // The editor may be visible before the fetched list is in it, so both are awaited.
    ASSERT_TRUE(Pump([&] { return bobEditor.Object().ActiveSelf() && bobEditor.Assoc; }));
    EXPECT_EQ(bobEditor.Assoc->Id, code);
    // Bob is not the author, so he can view the list but not change it.
    EXPECT_FALSE(bobEditor.Editable());
    bobEditor.SubscribeButtons.Get()->Subscribe();
    auto& local = *static_cast<LocalWordlistBrowser*>(bobClient.window->LocalWordlist.Get());
    LocalWordlistEntry* row = nullptr;
    // Sets the row only once the entry exists, so it may be used after this has succeeded.
    ASSERT_TRUE(Pump([&] { return local.TryGetSpawned(code, row); }));
    EXPECT_EQ(row->AssocWordlist->Name, "Sea animals");
    EXPECT_EQ(row->AssocWordlist->Words.size(), 80u);
    EXPECT_TRUE(row->WordlistFlag.Get()->Subbed.Get()->ActiveSelf());
    EXPECT_TRUE(bobClient.registry.SubscribedLists().contains(code));
    // The hub has the subscription: Bob's next window brings it in from there.
    std::optional<WordlistMetaInfoContainer> own;
    bobHub.GetOwnSubbedLists(*rt.runner, bob.identity.titleUserId,
                             [&](const WordlistMetaInfoContainer& container) { own = container; });
    ASSERT_TRUE(Pump([&] { return own.has_value(); }));
    ASSERT_EQ(own->Lists.size(), 1u);
    EXPECT_EQ(own->Lists[0].Id, code);
}

}  // namespace
}  // namespace scrivora

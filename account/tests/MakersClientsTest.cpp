// The clients of the makers' web service against a scripted service on 127.0.0.1: badge
// reads and registrations with their retries, the contact-mail reset, the referral record
// with the 47 h rule and the referrer's error words, and the profile client's messages as
// bytes and per route.
#include <gtest/gtest.h>

#include <thread>

#include "account/BadgeServiceConnector.h"
#include "account/MailServicerConnector.h"
#include "account/PlayfabData.h"
#include "account/ProfileConnector.h"
#include "account/ReferralServiceConnector.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/codec/TextEncoding.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// Two lowercase digits per byte, high half first, so 0xac gives "ac" and the fixtures below can be
// read field by field.
std::string Hex(const platform::Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (auto b : bytes) text += std::string{digits[b >> 4], digits[b & 15]};
    return text;
}

// The server is declared first because the settings copy its address while the fixture is being
// built. The client works on the stepped runtime's queue, so tests have to run frames to see
// replies arrive.
class MakersClientsTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    platform::FakeHttpServer server;
    platform::HttpClient http{runtime.Queue()};
    PlayfabData own = [] {
        PlayfabData d;
        d.PlayfabTitleUserId = "T1";
        // The slash in the ticket is deliberate: in a path it must be sent as %2F, or it would
        // split into two segments, while in a header it goes out as it is.
        d.SessionTicket = "tick/et";
        d.PlayfabUserName = "Zoey";
        return d;
    }();
    MakersServiceSettings settings{server.BaseUrl()};
    testsupport::ScopedLogCapture capture;

    // Frames of 0.25 s until `done`, bounded.
    void RunUntil(const std::function<bool()>& done) {
        // Two clocks are at work. Retry delays pass in stepped time, 0.25 s per frame, but replies
        // cross a real socket, so the limit is measured in real time. How much stepped time goes
        // by in a call therefore varies from run to run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.25);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done());
    }
    std::string Log() { return capture.Text(); }
};

TEST_F(MakersClientsTest, BadgeReads) {
    BadgeServiceConnector badges(http, *runner, settings, [this] { return &own; });
    // A player without badges is a 404 here, and it has to end as a success with an empty cached
    // list, not as an error.
    server.On("GET", "/badges/none", FakeHttpReply::Status(404));
    server.On("GET", "/badges/two", FakeHttpReply::Json(R"([{"Type":4,"GrantedDate":"2026-01-02T03:04:05+01:00"},
                                      {"Type":110,"GrantedDate":"2026-02-01T00:00:00.123Z"}])"));
    // The entry lacks its GrantedDate, which makes the whole answer malformed.
    server.On("GET", "/badges/bad", FakeHttpReply::Json(R"([{"Type":4}])"));
    server.On("GET", "/badges/down", FakeHttpReply::Status(500));
    server.On("GET", "/badges/a%2Fb", FakeHttpReply::Status(404));

    std::map<std::string, int> ok, err;
    // All five fetches are under way together. The id is captured by value because the loop
    // variable changes, while the counters are shared by reference.
    for (const char* id : {"none", "two", "bad", "down", "a/b"})
        badges.FetchMedals(
            id, [&ok, id](const std::vector<Badge>&) { ++ok[id]; }, [&err, id] { ++err[id]; });
    // The map sizes count ids that have reported, not callbacks. Reading a missing id with []
    // would add it, so the checks by id come only after this wait.
    RunUntil([&] { return ok.size() + err.size() == 5; });
    EXPECT_EQ(ok["none"], 1);
    EXPECT_TRUE(badges.CachedBadgesByPlayerId().at("none").empty());
    ASSERT_EQ(badges.CachedBadgesByPlayerId().at("two").size(), 2u);
    const Badge& first = badges.CachedBadgesByPlayerId().at("two")[0];
    EXPECT_EQ(first.Type, BadgeType::HereFromTheStart);
    // The text keeps the +01:00 offset of the answer instead of converting the time to UTC.
    EXPECT_EQ(first.ToString(), "Type: HereFromTheStart / GrantDate: 2026-01-02T03:04:05+01:00");
    // The second badge also shows that a date with fractions of a second and a Z suffix is
    // accepted.
    EXPECT_EQ(badges.CachedBadgesByPlayerId().at("two")[1].Type, BadgeType::Event_2026_SpringFestival);
    EXPECT_EQ(err["bad"], 1);
    EXPECT_EQ(server.RequestCount("/badges/bad"), 1u);  // malformed: no retry
    EXPECT_EQ(err["down"], 1);
    EXPECT_EQ(server.RequestCount("/badges/down"), 3u);  // three requests, 1 s apart
    EXPECT_EQ(ok["a/b"], 1);                             // the id stays one segment
}

TEST_F(MakersClientsTest, BadgeRegistrationStatuses) {
    BadgeServiceConnector badges(
        http, *runner, settings, [this] { return &own; },
        [](BadgeType t) {
            return Badge{t, {}, 0};
        });
    // A 204 is reported as a failed registration although it is a 2xx status, so success must not
    // be tested by status range.
    server.On("POST", "/badges/p204/105", FakeHttpReply::Status(204));
    server.On("POST", "/badges/p400/105", FakeHttpReply::Status(400));
    server.On("POST", "/badges/p401/105", FakeHttpReply::Status(401));
    // The first try fails with 503 and the second succeeds, and the caller must hear only the
    // final result.
    server.OnSequence("POST", "/badges/flaky/105", {FakeHttpReply::Status(503), FakeHttpReply::Status(200)});
    std::map<std::string, std::vector<bool>> results;
    // The badge goes into the path as its number, which is why the routes above end in 105.
    // Results are kept as lists, so a second callback for one id would show.
    for (const char* id : {"p204", "p400", "p401", "flaky"})
        badges.RequestBadge(BadgeType::Beta_Participation_Badge, id,
                            [&results, id](bool ok) { results[id].push_back(ok); });
    RunUntil([&] { return results.size() == 4; });
    // Forty frames of 0.25 s give 10 s of stepped time, in which a late retry or a repeated
    // callback would appear.
    Frames(40, 0.25);  // nothing else is reported
    EXPECT_EQ(results["p204"], std::vector<bool>{false});
    EXPECT_EQ(results["p400"], std::vector<bool>{false});
    // Two requests in total for two players means that neither 204 nor 400 is tried again.
    EXPECT_EQ(server.RequestCount("/badges/p204/105") + server.RequestCount("/badges/p400/105"), 2u);
    EXPECT_EQ(results["p401"], std::vector<bool>{false});
    // A 401 is repeated, unlike a 400: one request and three retries before the failure is
    // reported.
    EXPECT_EQ(server.RequestCount("/badges/p401/105"), 4u);
    EXPECT_EQ(results["flaky"], std::vector<bool>{true});
    EXPECT_EQ(badges.CachedBadgesByPlayerId().at("flaky").size(), 1u);
    // This is the attempt that got the 503, so the credentials are already present on the first
    // try.
    const auto sent = server.RequestsTo("/badges/flaky/105").front();
    EXPECT_EQ(sent.FindHeader("PF_UID"), "T1");
    EXPECT_EQ(sent.FindHeader("PF_ST"), "tick/et");
    EXPECT_NE(Log().find("Failed to register badge: Beta_Participation_Badge: Past the deadline!"), std::string::npos);
    EXPECT_NE(Log().find("Failed to register badge: Beta_Participation_Badge: Invalid credentials!"),
              std::string::npos);
}

TEST_F(MakersClientsTest, ContactMailReset) {
    bool loggedIn = true;
    MailServicerConnector mail(http, *runner, settings, [&] { return loggedIn; });
    server.OnSequence("POST", "/api/mail", {FakeHttpReply::Status(204)});
    mail.RefreshMailAddress("tick");
    // The call takes no callback, so the log is the only place where the outcome can be seen.
    RunUntil([&] { return Log().find("Successfully updated contact mail address") != std::string::npos; });
    EXPECT_EQ(server.Requests().back().FindHeader("PF_ST"), "tick");
    server.On("POST", "/api/mail", FakeHttpReply::Status(500));
    mail.RefreshMailAddress("tick");
    RunUntil([&] { return Log().find("[Retry 2/2] Giving up on updating contact mail address") != std::string::npos; });
    // One request from the successful reset, plus three for the failing one: the first try and two
    // retries.
    EXPECT_EQ(server.RequestCount("/api/mail"), 4u);
    // The login check reads this variable at each call, so clearing it now affects the next reset
    // without building a new connector.
    loggedIn = false;
    mail.RefreshMailAddress("tick");
    Frames(3);
    EXPECT_NE(Log().find("Failed to re-set contact mail address: User is not logged in!"), std::string::npos);
}

TEST_F(MakersClientsTest, ReferralRecordAndTheFortySevenHourRule) {
    // The clock is fixed at 1,000,000 s after the Unix epoch, so an age in hours is exact and no
    // row can drift across the limit while the test runs.
    const std::int64_t now = Ticks::kUnixEpoch + 1'000'000 * Ticks::kPerSecond;
    const auto record = [&](std::int64_t hoursOld, std::string referrer) {
        // The age is turned into ticks and taken off the fixed time, so 48 hours lie 172,800 s
        // back.
        ReferralResponse r{now - hoursOld * 3600 * Ticks::kPerSecond, std::move(referrer), 3, 1};
        const auto bytes = platform::proto::Encode(r);
        return FakeHttpReply::Bytes(std::string(bytes.begin(), bytes.end()));
    };
    server.On("GET", "/ref/old", record(48, ""));
    server.On("GET", "/ref/young", record(40, ""));
    server.On("GET", "/ref/referred", record(1, "Ann"));
    // Each of these bytes has its continuation bit set, so the first varint never ends and the
    // message cannot be decoded. That must reach the failure callback even though the status is
    // fine.
    server.On("GET", "/ref/junk", FakeHttpReply::Bytes("\xff\xff\xff"));
    server.On("GET", "/ref/gone", FakeHttpReply::Status(404));
    // The limit lies between the 40 h and 48 h rows. Above it, age alone sets IsReferred while the
    // info stays uninitialised. A referrer sets both flags even for an account one hour old.
    const std::vector<std::tuple<const char*, bool, bool, bool>> table{
        // id, success, IsReferred, ReferralInfoInitialized
        {"young", true, false, false}, {"old", true, true, false},    {"referred", true, true, true},
        {"junk", false, false, false}, {"gone", false, false, false},
    };
    for (const auto& [id, success, referred, initialised] : table) {
        // A new connector for each row starts its flags from their defaults, so a row that fails
        // cannot pass or break on the result of the row before.
        ReferralServiceConnector referrals(
            http, *runner, settings, [this] { return &own; }, [&] { return now; });
        // Unset means no callback yet, which is what the wait relies on; true and false then tell
        // which of the two ran.
        std::optional<bool> got;
        referrals.RetrieveReferrals(
            id,
            [&](const ReferralResponse& r) {
                got = true;
                EXPECT_EQ(r.ReferredCount, 3);
            },
            [&] { got = false; });
        RunUntil([&] { return got.has_value(); });
        EXPECT_EQ(*got, success) << id;
        EXPECT_EQ(referrals.IsReferred, referred) << id;
        EXPECT_EQ(referrals.ReferralInfoInitialized, initialised) << id;
    }
}

TEST_F(MakersClientsTest, ReferrerRegistrationErrorWords) {
    using E = ReferralServiceConnector::ReferralError;
    ReferralServiceConnector referrals(http, *runner, settings, [this] { return &own; });
    std::optional<E> error;
    // A blank name is turned down before any request. The error is checked right after the call
    // without running a frame, so it has to be reported synchronously.
    referrals.RefererValidation(
        "  ", [] { FAIL(); }, [&](E e) { error = e; });
    EXPECT_EQ(error, E::ReferrerIsEmptyOrInvalid);
    EXPECT_EQ(server.RequestCount(), 0u);
    // The four 400 rows lead to three different errors, so the word in the body decides and not
    // the status alone. The 401 row has no word and is recognised by its status. An unknown word
    // such as "what" falls back to Internal.
    const std::vector<std::tuple<int, const char*, E>> table{{401, "", E::Unauthorized},
                                                             {400, "already_ref", E::AlreadyHasReferrer},
                                                             {400, "ref_empty", E::ReferrerIsEmptyOrInvalid},
                                                             {404, "name_unresolved", E::ReferrerNotFound},
                                                             {400, "bad_request", E::Internal},
                                                             {500, "internal", E::Internal},
                                                             {400, "what", E::Internal}};
    for (const auto& [status, word, expected] : table) {
        // Registering the same route again replaces its reply, so each row sees only its own
        // status and word.
        server.On("POST", "/ref", FakeHttpReply::Text(word, status));
        // Without the reset the wait below would end at once on the error of the previous row.
        error.reset();
        referrals.RefererValidation(
            "Ann", [] { FAIL(); }, [&](E e) { error = e; });
        RunUntil([&] { return error.has_value(); });
        EXPECT_EQ(*error, expected) << word;
    }
    EXPECT_NE(Log().find("[Referral Validation] Referrer not found!"), std::string::npos);
    EXPECT_NE(Log().find("[Referral Validation] Unmapped error occurred!"), std::string::npos);
    // The request is the raw message: own title id, ticket and the nick.
    ReferralRequest sent;
    const auto body = server.Requests().back().body;
    ASSERT_TRUE(
        platform::proto::DecodeInto(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), sent));
    EXPECT_EQ(sent.FromID, "T1");
    EXPECT_EQ(sent.FromPlayfabTicket, "tick/et");
    EXPECT_EQ(sent.ReferrerNick, "Ann");
}

TEST(ProfileMessagesTest, ByteFixtures) {
    // The master profile: the subtype's own fields in field 1000, before the base fields.
    profile::PlayerProfileMasterResponse master;
    master.PlayerTitleId = "T";
    master.DisplayedBadges = {BadgeType::HereFromTheStart, BadgeType::Event_2026_SpringFestival};
    master.Visibility = profile::ProfileVisibility::Public;
    master.Friends = {"F"};
    // Encoding goes through a base reference on purpose. The encoder has to find the real type, or
    // Visibility and Friends would be lost without an error.
    const profile::PlayerProfileResponse& base = master;
    // The field number makes the tag two bytes long: 1000 * 8 + 2 = 8002, which as a varint is c2
    // 3e. The length 5 covers Visibility (2 bytes) and Friends (3 bytes). The badges are written
    // unpacked, with tag 28 repeated before each number.
    EXPECT_EQ(Hex(platform::proto::Encode(base)),
              "c23e05"      // field 1000, 5 bytes
              "0802"        // Visibility 2
              "120146"      // Friends "F"
              "0a0154"      // PlayerTitleId "T"
              "2804286e");  // DisplayedBadges 4, 110
    std::unique_ptr<profile::PlayerProfileResponse> decoded;
    const auto bytes = platform::proto::Encode(base);
    // The decoder chooses the type to create from field 1000, so the result must be the subtype,
    // as the cast below confirms.
    ASSERT_TRUE(platform::proto::DecodeNew(bytes, decoded));
    const auto* back = dynamic_cast<const profile::PlayerProfileMasterResponse*>(decoded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Friends, std::vector<std::string>{"F"});
    EXPECT_EQ(back->PlayerTitleId, "T");

    // LatestChats is a map of entries {1: key, 2: value}.
    profile::ChatUpdateRequest chats{"A", "", {{"B", 300}}};
    // The entry is 6 bytes long, 3 for the key and 3 for the value. 300 is 2 * 128 + 44, so the
    // low part comes first as 2c with the continuation bit, ac, followed by 02.
    EXPECT_EQ(Hex(platform::proto::Encode(chats)),
              "0a0141"
              "1a06"
              "0a0142"
              "10ac02");

    // Times are signed 64-bit ticks.
    profile::UserChatLine line{7, Ticks::kUnixEpoch, "hi"};
    profile::UserChatLine again;
    const auto lineBytes = platform::proto::Encode(line);
    ASSERT_TRUE(platform::proto::DecodeInto(lineBytes, again));
    EXPECT_EQ(again.Timestamp, Ticks::kUnixEpoch);

    ReferralResponse referral{Ticks::kUnixEpoch, "Ann", 2, 1};
    // After tag 08 the ticks take nine varint bytes and hold the plain value. A zigzag encoding
    // would double the number and change these bytes.
    EXPECT_EQ(Hex(platform::proto::Encode(referral)),
              "088080d6bddffedfcf08"
              "1203416e6e"
              "1802"
              "2001");
}

TEST_F(MakersClientsTest, ProfileRoutes) {
    ProfileConnector profiles(http, settings, [this] { return &own; });
    int ok = 0, fail = 0;
    const auto done = [&] { ++ok; };
    const auto failed = [&] { ++fail; };
    // This catch-all answers each route with an empty 200. The narrower chat routes registered
    // later have to win over it.
    server.On("*", "/*", FakeHttpReply::Status(200));
    // Returning the last request is right only because one step runs at a time and is waited for
    // before the next one starts.
    const auto run = [&](platform::TimedStep step) {
        const auto handle = runner->StartStep(std::move(step));
        RunUntil([&] { return !handle.IsRunning(); });
        return server.Requests().back();
    };
    // Path routes: each part one encoded segment; the ticket is where the service reads it.
    const std::vector<std::pair<std::function<platform::TimedStep()>, std::string>> gets{
        {[&] { return profiles.Invite("B b", "ABCD", done, failed); }, "GET /invite/B%20b/Zoey/ABCD"},
        {[&] { return profiles.CheckInvite("x/..", {}); }, "GET /checkInvite/x%2F.."},
        {[&] { return profiles.GetProfile("..", {}, {}); }, "GET /profile/T1/tick%2Fet/%2E%2E"},
        {[&] { return profiles.GetMasterProfile({}, failed); }, "GET /profile/master/T1/tick%2Fet"},
        {[&] { return profiles.GetFriendRequests({}); }, "GET /profile/friends/T1/tick%2Fet"},
        {[&] { return profiles.PollChatStatus("T1", "tick", profile::ChatStatus::Online); },
         "GET /chat/status/poll/T1/tick/2"},
        {[&] { return profiles.GetHottestArtbooks(12, {}, failed); }, "GET /artbook/hot/12"},
        {[&] { return profiles.GetNewestArtbooks(-5, {}, failed); }, "GET /artbook/new/-5"},
        {[&] { return profiles.GetOwnerArtbooks("O", {}, failed); }, "GET /artbook/owner/O"},
        {[&] { return profiles.FetchArtbookById("A", {}, failed); }, "GET /artbook/A"},
        {[&] { return profiles.DeleteArtbookById("A", done, failed); }, "DELETE /artbook/A/T1/tick%2Fet"},
    };
    for (const auto& [make, expected] : gets) {
        const auto sent = run(make());
        // Only the first space separates the method from the path, since spaces inside the path
        // are already encoded.
        const std::string path = expected.substr(expected.find(' ') + 1);
        EXPECT_EQ(sent.method, expected.substr(0, expected.find(' ')));
        // The listener may hand over the path as sent or decoded.
        EXPECT_TRUE(sent.path == path || sent.path == platform::UrlDecode(path).value_or(""))
            << expected << " got " << sent.path;
    }
    EXPECT_EQ(ok, 2);  // invite and delete

    // SendChat: trimmed and cut to 200 characters.
    const std::string longMessage = "  " + std::string(250, 'x') + "  ";
    auto sent = run(profiles.SendChat("B", longMessage));
    profile::UserChatRequest chat;
    ASSERT_TRUE(platform::proto::DecodeInto(
        std::span(reinterpret_cast<const std::uint8_t*>(sent.body.data()), sent.body.size()), chat));
    EXPECT_EQ(sent.path, "/chat");
    // Trimming has to come before cutting. Cutting the raw text to 200 first would keep the two
    // leading spaces and leave only 198 letters.
    EXPECT_EQ(chat.Message, std::string(200, 'x'));
    EXPECT_EQ(chat.FromTitleId, "T1");
    EXPECT_EQ(chat.ToTitleId, "B");
    // The accented letter takes two bytes in UTF-8, and trimming must leave both in place.
    EXPECT_EQ(ProfileConnector::ChatText("  h\xC3\xA9  "), "h\xC3\xA9");

    // LikeArtbook with the flag false removes the like.
    sent = run(profiles.LikeArtbook("A", false, done, failed));
    profile::LikeArtbook like;
    ASSERT_TRUE(platform::proto::DecodeInto(
        std::span(reinterpret_cast<const std::uint8_t*>(sent.body.data()), sent.body.size()), like));
    EXPECT_TRUE(like.RemoveLike);
    EXPECT_EQ(sent.path, "/profile/artbooks/like");

    // FetchChat asks with index 0 first, then with the highest index received.
    profile::ChatUpdateResponse lines{{{5, 0, "a"}, {9, 0, "b"}}};
    const auto linesBytes = platform::proto::Encode(lines);
    server.On("GET", "/chat/*", FakeHttpReply::Bytes(std::string(linesBytes.begin(), linesBytes.end())));
    std::vector<profile::UserChatLine> got;
    sent = run(profiles.FetchChat("B", [&](const auto& l) { got = l; }));
    EXPECT_TRUE(sent.path == "/chat/T1/tick%2Fet/B/0" || sent.path == "/chat/T1/tick/et/B/0") << sent.path;
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(profiles.LastPlayerMessageIndices().at("B"), 9u);
    // An empty body is a valid message without any lines, so it must not reset the stored index to
    // 0, which would fetch the old lines again.
    server.On("GET", "/chat/*", FakeHttpReply::Bytes(""));
    sent = run(profiles.FetchChat("B", {}));
    EXPECT_TRUE(sent.path == "/chat/T1/tick%2Fet/B/9" || sent.path == "/chat/T1/tick/et/B/9") << sent.path;
    EXPECT_EQ(profiles.LastPlayerMessageIndices().at("B"), 9u);  // no lines: unchanged

    // Chat status: the three words, anything else calls nothing, a failure is Offline.
    std::vector<profile::ChatStatus> statuses;
    const auto record = [&](profile::ChatStatus s) { statuses.push_back(s); };
    // This route is narrower than the chat route registered above, which would otherwise answer
    // status requests with an empty body.
    server.On("GET", "/chat/status/*", FakeHttpReply::Text("DoNotDisturb"));
    run(profiles.GetChatStatus("B", record));
    server.On("GET", "/chat/status/*", FakeHttpReply::Text("Away"));
    run(profiles.GetChatStatus("B", record));
    server.On("GET", "/chat/status/*", FakeHttpReply::Status(500));
    run(profiles.GetChatStatus("B", record));
    // Three requests give only two entries, because "Away" is not a known word and is dropped. The
    // Offline entry comes from the status 500.
    EXPECT_EQ(statuses,
              (std::vector<profile::ChatStatus>{profile::ChatStatus::DoNotDisturb, profile::ChatStatus::Offline}));
    // The ticket never reaches the log.
    EXPECT_EQ(capture.Text().find("tick/et"), std::string::npos);
    // The encoded form is checked separately, since logging a request path would reveal the ticket
    // in this spelling and the search for the plain one would miss it.
    EXPECT_EQ(capture.Text().find("tick%2Fet"), std::string::npos);
}

}  // namespace
}  // namespace scrivora

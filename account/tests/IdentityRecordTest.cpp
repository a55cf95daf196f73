// The identity record read from combined-info payload fixtures, and the backend answers'
// decoding and the account operations' error tables.
#include <gtest/gtest.h>

#include "account/BackendClient.h"
#include "account/PlayfabData.h"
#include "account/PlayfabHasAgeChecker.h"
#include "account/PlayfabMailRegistration.h"
#include "account/PlayfabUsernameReg.h"
#include "account/tests/ScriptedBackend.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using namespace std::chrono;
using testing_account::ScriptedBackend;
using Days = duration<std::int64_t, std::ratio<86400>>;

// A fixed noon, so that the ages and limits below come out the same on any day. Whole seconds also
// survive the trip through Ms and back unchanged.
const PlayfabData::TimePoint kNow = sys_days(year(2026) / 12 / 27) + hours(12);

std::string Ms(PlayfabData::TimePoint t) {
    return std::to_string(duration_cast<milliseconds>(t.time_since_epoch()).count());
}

PlayfabData::Context Context(platform::MemoryKeyValueStore& preferences) {
    PlayfabData::Context context;
    context.preferences = &preferences;
    context.now = [] { return kNow; };
    return context;
}

TEST(IdentityRecord, MarkupOnlyNickIsNoNameButStillNotifies) {
    PlayfabData record;
    int changed = 0;
    record.OnPlayfabUserNameChanged = [&changed] { ++changed; };
    record.SetName("<b></b>  ");
    EXPECT_FALSE(record.PlayfabUserNameAvailable);
    EXPECT_EQ(record.PlayfabUserName, "");
    EXPECT_EQ(changed, 1);
    record.SetName("Ann");
    EXPECT_TRUE(record.PlayfabUserNameAvailable);
    EXPECT_EQ(changed, 2);
}

TEST(IdentityRecord, RenameLimitCountsFromTheFirstChangeWithin29Days) {
    struct Case {
        int daysAgo;
        bool limited;
        std::int64_t hoursLeft;
    };
    // The window is 29 days, so a change 28 days ago leaves 29 - 28 = 1 day, or 24 hours, and one
    // 30 days ago leaves nothing. A single change is enough to limit. `left` starts at zero, which
    // is also what the unlimited case expects.
    for (const Case c : {Case{28, true, 24}, Case{30, false, 0}}) {
        PlayfabData record;
        record.TrackSuccessfulNameChange(kNow - Days(c.daysAgo));
        system_clock::duration left{};
        EXPECT_EQ(record.IsRateLimited(left, kNow), c.limited) << c.daysAgo;
        EXPECT_EQ(duration_cast<hours>(left).count(), c.hoursLeft) << c.daysAgo;
    }
    // Of two changes in the window the older one sets the limit: 29 - 20 = 9 days. Counting from
    // the newer would give 27.
    PlayfabData two;
    two.TrackSuccessfulNameChange(kNow - Days(20));
    two.TrackSuccessfulNameChange(kNow - Days(2));
    system_clock::duration left{};
    EXPECT_TRUE(two.IsRateLimited(left, kNow));
    EXPECT_EQ(duration_cast<hours>(left).count(), 9 * 24);
}

TEST(IdentityRecord, ReadsTheNickChangesOnlyWhenUpdatedRecently) {
    platform::MemoryKeyValueStore preferences;
    // The list is JSON text inside a JSON string, so its quotes need a backslash that survives
    // into the parsed text. After the outer parse the Value reads as an array of three strings: a
    // time 3 days old, an x, and a time 40 days old.
    const std::string value = "[\\\"" + Ms(kNow - Days(3)) + "\\\",\\\"x\\\",\\\"" + Ms(kNow - Days(40)) + "\\\"]";
    const auto payload = [&](const std::string& updated) {
        return platform::Json::parse(R"({"UserReadOnlyData":{"changedNicknameTimestamps":{"Value":")" + value +
                                     R"(","LastUpdated":")" + updated +
                                     R"("},"HasReceivedStarterPack":{"Value":"1"}}})");
    };
    const PlayfabData fresh = PlayfabData::FromPayload(payload("2026-12-24T12:00:00.000Z"), "T", Context(preferences));
    ASSERT_EQ(fresh.RecentNameChanges().size(), 1u);  // the bad element and the old one are skipped
    EXPECT_EQ(fresh.RecentNameChanges()[0], kNow - Days(3));
    EXPECT_TRUE(fresh.StartingCharsAssigned);
    testsupport::ScopedLogCapture log;
    // LastUpdated lies 30 days and an hour before kNow, beyond the 29-day window, so the list is
    // skipped whole: the entry 3 days old, which counted above, does not count here. The log
    // capture starts after the first read, so the message must come from this one.
    const PlayfabData stale = PlayfabData::FromPayload(payload("2026-11-27T11:00:00.000Z"), "T", Context(preferences));
    EXPECT_TRUE(stale.RecentNameChanges().empty());
    EXPECT_NE(log.Text().find("No nick change requests occurred in the last 29 days."), std::string::npos);
}

TEST(IdentityRecord, ReadsIdsNameLocationAndCreationDate) {
    platform::MemoryKeyValueStore preferences;
    const auto payload = platform::Json::parse(R"({"AccountInfo":{"PlayFabId":"M1","TitleInfo":{"DisplayName":" Bo ",
        "Created":"2025-03-04T05:06:07.000Z","TitlePlayerAccount":{"Id":"T1"}}},
        "PlayerProfile":{"Locations":[{"CountryCode":"CN"}]}})");
    const PlayfabData record = PlayfabData::FromPayload(payload, "ticket-1", Context(preferences));
    EXPECT_EQ(record.MasterPlayerUserId, "M1");
    EXPECT_EQ(record.PlayfabTitleUserId, "T1");
    EXPECT_TRUE(record.PlayfabUserNameAvailable);
    EXPECT_EQ(record.LoginLocation, "CN");
    EXPECT_TRUE(record.EmailVerified);  // no mail: nothing to verify
    PlayfabData::TimePoint created;
    ASSERT_TRUE(record.TryGetCreationDate(created));
    EXPECT_EQ(created, sys_days(year(2025) / 3 / 4) + hours(5) + minutes(6) + seconds(7));
    // Uses the record's own name, so the check does not depend on how the blanks around Bo are
    // treated. The next line holds a rule for anything that prints a record: the session ticket
    // stays out of the text.
    EXPECT_EQ(record.ToString(), "PlayfabData [AccountId: M1, TitleId: T1, Name: '" + record.PlayfabUserName + "']");
    EXPECT_EQ(record.ToString().find("ticket-1"), std::string::npos);
}

TEST(IdentityRecord, MailRepairAlternatesBetweenBackendAndMailService) {
    platform::MemoryKeyValueStore preferences;
    std::vector<std::string> repairs;
    PlayfabData::Context context = Context(preferences);
    context.updateContactMail = [&](const std::string& mail) { repairs.push_back("backend:" + mail); };
    context.refreshMailAddress = [&](const std::string&) { repairs.push_back("mail service"); };
    const auto blank = platform::Json::parse(R"({"AccountInfo":{"PrivateInfo":{"Email":"a@b.c"}},
        "PlayerProfile":{"ContactEmailAddresses":[{"EmailAddress":" "}]}})");
    const auto none = platform::Json::parse(R"({"AccountInfo":{"PrivateInfo":{"Email":"a@b.c"}}})");
    const auto confirmed = platform::Json::parse(R"({"AccountInfo":{"PrivateInfo":{"Email":"a@b.c"}},
        "PlayerProfile":{"ContactEmailAddresses":[{"EmailAddress":"a@b.c","VerificationStatus":"Confirmed"}]}})");
    // Each payload builds a new record, so the retry count in `preferences` is what carries the
    // sequence from one to the next. The repairs go to the backend, the mail service and the
    // backend again; the confirmed address asks for none and leaves the count at 3.
    EXPECT_FALSE(PlayfabData::FromPayload(blank, "T", context).EmailVerified);
    EXPECT_FALSE(PlayfabData::FromPayload(none, "T", context).EmailVerified);
    EXPECT_FALSE(PlayfabData::FromPayload(blank, "T", context).EmailVerified);
    EXPECT_TRUE(PlayfabData::FromPayload(confirmed, "T", context).EmailVerified);
    EXPECT_EQ(repairs, (std::vector<std::string>{"backend:a@b.c", "mail service", "backend:a@b.c"}));
    EXPECT_EQ(preferences.GetInt(PlayfabData::kRetriesToSetMailKey), 3);
}

TEST(IdentityRecord, QueuedConsentAndTermsCountBeforeTheWritesAreConfirmed) {
    platform::MemoryKeyValueStore preferences;
    ScriptedBackend backend;  // logged out: the writes queue
    PlayfabHasAgeChecker checker(
        backend, [] { return nullptr; }, [] { return std::int64_t{638000000000000000}; });
    checker.WriteAge(1990);
    checker.WriteTOSAccepted();
    checker.WriteDataAccepted(true);
    EXPECT_EQ(backend.calls.size(), 0u);
    EXPECT_TRUE(checker.HasCachedDataAcc());
    backend.ticket = "T";  // logged in now
    PlayfabData::Context context = Context(preferences);
    context.ageChecker = &checker;
    context.isMobile = true;
    // The payload says consent was declined and lacks birth year and terms. The queued answers
    // win: the record counts year and terms as given, and data collection is set to 1. Reading the
    // payload also sends the queue, in the order year, terms, consent.
    const auto declined = platform::Json::parse(R"({"UserData":{"A_DATA":{"Value":"-1"}}})");
    const PlayfabData record = PlayfabData::FromPayload(declined, "T", context);
    EXPECT_TRUE(record.BirthYearAvailable);
    EXPECT_TRUE(record.AcceptedToS);
    EXPECT_EQ(preferences.GetInt(PlayfabData::kDataCollectionKey), 1);
    ASSERT_EQ(backend.calls.size(), 3u);
    EXPECT_EQ(backend.calls[0].request["Data"]["A_YR"], "1990");
    EXPECT_EQ(backend.calls[1].request["Data"]["A_TOS"], "638000000000000000");
    EXPECT_EQ(backend.calls[2].request["Data"]["A_DATA"], "638000000000000000");
    EXPECT_FALSE(checker.HasCachedStuff());
}

TEST(IdentityRecord, DeclinedConsentQueuesAsZeroAndIsWrittenAsMinusOne) {
    ScriptedBackend backend;
    PlayfabHasAgeChecker checker(backend, [] { return nullptr; });
    // A queued refusal must stay distinct from an empty queue: HasCachedStuff sees it, while
    // HasCachedDataAcc, which asks for acceptance, does not. WriteCached turns it into the -1 that
    // a payload uses for declined consent.
    checker.WriteDataAccepted(false);
    EXPECT_TRUE(checker.HasCachedStuff());
    EXPECT_FALSE(checker.HasCachedDataAcc());
    backend.ticket = "T";
    checker.WriteCached();
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0].request["Data"]["A_DATA"], "-1");
}

TEST(IdentityRecord, TimesTheClockCannotHoldAreRefused) {
    // A 64-bit count of nanoseconds since 1970 runs out during 2262, so refusal starts with the
    // first second of that year and the last second of 2261 still passes. The other texts could
    // slip through a loose number scan: a minus sign in hour or minute, a time before 1970, and 30
    // February.
    EXPECT_TRUE(PlayfabData::ParseTime("2261-12-31T23:59:59Z"));
    for (const char* text : {"2262-01-01T00:00:00Z", "4050-01-01T00:00:00Z", "2024-01-01T-1:00:00Z",
                             "2024-01-01T00:-5:00Z", "1969-12-31T23:59:59Z", "2024-02-30T00:00:00Z"}) {
        EXPECT_FALSE(PlayfabData::ParseTime(text)) << text;
    }
}

TEST(BackendAnswers, DecodeResultsErrorsAndJunk) {
    struct Case {
        int status;
        const char* body;
        bool ok;
        int code;
        const char* name;
    };
    // An answer counts as a backend error when its body has a name and a numeric code. The other
    // failures become code 2, ConnectionError: a 200 without data, an array, a web page, no body,
    // or a code sent as text, where even the name X is dropped.
    const std::vector<Case> cases{
        {200, R"({"code":200,"status":"OK","data":{"SessionTicket":"x"}})", true, 0, ""},
        {400, R"({"code":400,"error":"AccountBanned","errorCode":1002,"errorMessage":"no"})", false, 1002,
         "AccountBanned"},
        {401, R"({"error":"NotAuthenticated","errorCode":1074})", false, 1074, "NotAuthenticated"},
        {200, R"({"code":200})", false, 2, "ConnectionError"},
        {200, R"([1,2])", false, 2, "ConnectionError"},
        {500, "<html>", false, 2, "ConnectionError"},
        {0, "", false, 2, "ConnectionError"},
        {400, R"({"error":"X","errorCode":"1002"})", false, 2, "ConnectionError"},
    };
    for (const auto& c : cases) {
        const BackendAnswer answer = DecodeBackendAnswer(c.status, c.body);
        EXPECT_EQ(answer.ok, c.ok) << c.body;
        if (c.ok) {
            EXPECT_EQ(answer.result["SessionTicket"], "x");
        } else {
            EXPECT_EQ(answer.error.code, c.code) << c.body;
            EXPECT_EQ(answer.error.name, c.name) << c.body;
        }
    }
}

TEST(AccountOperations, SignUpErrorTable) {
    using R = PlayfabMailRegistration::SignupResult;
    const std::vector<std::pair<int, R>> table{{1005, R::BadMail},       {1006, R::MailAlreadyRegistered},
                                               {1007, R::RequestFailed}, {1008, R::BadPassword},
                                               {1123, R::RequestFailed}, {2, R::RequestFailed}};
    for (const auto& [code, result] : table) EXPECT_EQ(PlayfabMailRegistration::MapSignupError(code), result) << code;
}

TEST(AccountOperations, SignUpLogsInRegistersTheContactMailAndSendsQueuedWrites) {
    ScriptedBackend backend;
    PlayfabHasAgeChecker checker(backend, [] { return nullptr; });
    checker.WriteAge(2001);
    PlayfabMailRegistration registration(backend, checker, [] { return true; });
    backend.script["RegisterPlayFabUser"].push_back(
        ScriptedBackend::Ok(platform::Json::parse(R"({"SessionTicket":"T-1"})")));
    std::optional<PlayfabMailRegistration::SignupResult> result;
    registration.TryRegisterViaMail("a@b.c", "secret1", [&](auto r) { result = r; });
    EXPECT_EQ(result, PlayfabMailRegistration::SignupResult::Success);
    EXPECT_TRUE(backend.IsClientLoggedIn());
    // The order matters: registering yields the ticket, and without a ticket the birth year queued
    // at the start could not be sent but would queue again. The contact mail goes out between the
    // two.
    ASSERT_EQ(backend.calls.size(), 3u);
    EXPECT_EQ(backend.calls[1].api, "AddOrUpdateContactEmail");
    EXPECT_EQ(backend.calls[2].request["Data"]["A_YR"], "2001");
    // An answer without a ticket is a failed request.
    backend.ticket.clear();
    // The entry is still there after the first call, because the scripted backend keeps its last
    // answer; assigning to it swaps the answer for the next call. `result` held Success, so
    // RequestFailed proves the callback ran again.
    backend.script["RegisterPlayFabUser"].front() = ScriptedBackend::Ok(platform::Json::object());
    registration.TryRegisterViaMail("a@b.c", "secret1", [&](auto r) { result = r; });
    EXPECT_EQ(result, PlayfabMailRegistration::SignupResult::RequestFailed);
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(NicknameChange, LocalAnswersAndTheScriptsAnswers) {
    using R = PlayfabUsernameReg::ChangeNickResult;
    testing_account::ScriptedBackend backend;
    PlayfabData own;
    own.SetName("Ann");
    bool loggedIn = false;
    std::vector<std::string> uploads;
    PlayfabUsernameReg::Hooks hooks;
    hooks.isLoggedIn = [&] { return loggedIn; };
    hooks.user = [&] { return &own; };
    hooks.markShouldSendLogs = [&](const std::string& why) { uploads.push_back(why); };
    PlayfabUsernameReg reg(backend, hooks);
    std::optional<R> got;
    // Clears the last answer first, so a callback that does not run shows up as an empty optional
    // and not as the previous status.
    const auto ask = [&](const std::string& nick) {
        got.reset();
        reg.TryRegisterNick(nick, [&](PlayfabUsernameReg::NameChangeResult r) { got = r.Status; });
        return got;
    };
    // The login check comes before the nick is looked at. Once logged in, a nick of tags and
    // blanks is refused, and one that equals the current name after trimming needs no script.
    EXPECT_EQ(ask("Bo"), R::CONNECTION_ERROR);
    loggedIn = true;
    EXPECT_EQ(ask("<i> </i>"), R::EMPTY_REQUEST);
    EXPECT_EQ(ask("  Ann  "), R::NOT_CHANGED);
    EXPECT_EQ(backend.Count("ExecuteCloudScript"), 0u);
    const std::vector<std::pair<const char*, R>> answers{
        {R"({"FunctionResult":{"status":"SUCCESS","errorDescription":""}})", R::SUCCESS},
        {R"({"FunctionResult":{"status":"RATE_LIMITED","errorDescription":"wait"}})", R::RATE_LIMITED},
        {R"({"FunctionResult":{"status":"WHAT"}})", R::API_ERROR},
        {R"({"FunctionResult":null})", R::API_ERROR},
    };
    // The loop asks for Bo each time, although the first row answers SUCCESS. This works because
    // `own` keeps the name Ann: TryRegisterNick does not rename the record, or the next row would
    // give NOT_CHANGED.
    for (const auto& [json, expected] : answers) {
        backend.script["ExecuteCloudScript"] = {testing_account::ScriptedBackend::Ok(platform::Json::parse(json))};
        EXPECT_EQ(ask("Bo"), expected) << json;
    }
    EXPECT_EQ(backend.calls.back().request["FunctionParameter"]["requestedNick"], "Bo");
    backend.script["ExecuteCloudScript"] = {testing_account::ScriptedBackend::Error(1123, "InternalServerError")};
    EXPECT_EQ(ask("Bo"), R::API_ERROR);
    // An unknown status, a null result and a backend error each name their own reason for an
    // upload. SUCCESS and RATE_LIMITED are regular answers and add none, so five answers leave
    // three entries.
    EXPECT_EQ(uploads, (std::vector<std::string>{"Name Registration failed: Unable to parse FunctionResult",
                                                 "Name Registration failed: FunctionResult and error null",
                                                 "Name Registration failed: Actual API error"}));
}

}  // namespace
}  // namespace scrivora

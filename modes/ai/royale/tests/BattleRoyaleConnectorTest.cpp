// The battle-royale client against a scripted server on 127.0.0.1 that stands for the
// service: route forms, the retry rule (four tries; statistics 1 s of stepped real time
// apart, the others at once), the admission answers, the time-out, the medal cache, the
// id report and the leave's single completion.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/log/LogRedaction.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// Built from the range, so zero bytes inside a message do not cut the reply short.
std::string Body(const platform::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The http client hands its answers over through the runtime's queue, so nothing arrives unless
// frames are pumped. The connector reads the server's address through a callback, and the reasons
// it reports through its last dependency collect in flagged.
class BattleRoyalConnectorTest : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::FakeHttpServer server;
    platform::HttpClient http{rt.runtime.Queue()};
    std::vector<std::string> flagged;
    BattleRoyalConnector br{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0001"); },
        [this](const std::string& reason) { flagged.push_back(reason); })};

    // The redacted values are kept outside the fixture; without this, the key and ticket of one
    // test would still be masked in the logs of the next.
    ~BattleRoyalConnectorTest() override { LogRedaction::ForgetAll(); }

    // Frames without time passing, until done.
    bool Pump(const std::function<bool()>& done, double step = 0) {
        // The default step of 0 keeps the stepped clock still, so anything that completes under it
        // did not wait for game time. A positive step moves the clock on each turn.
        return testsupport::PumpUntil(done, [&] {
            rt.Frame(step);
            std::this_thread::yield();
        });
    }
};

TEST_F(BattleRoyalConnectorTest, RoutesArePercentEncodedSegmentsAndCarryTheTicket) {
    const std::string base = server.BaseUrl();
    // A nick holding a slash must not add a path segment, so "a/b c" becomes a%2Fb%20c.
    EXPECT_EQ(br.JOIN_MATCH("P1", "a/b c", "ch"), base + "/join/P1/a%2Fb%20c/ch");
    EXPECT_EQ(br.GET_EVENT("m/1", "P1", -1), base + "/events/m%2F1/P1/-1");
    EXPECT_EQ(br.GET_LEADERBOARD(7, 2024, "P 1"), base + "/lb/7/2024/P%201");
    // A plain ".." segment would mean the parent path and a plain "?" would start the query, so
    // both are encoded.
    EXPECT_EQ(br.SUBMIT_IMAGE("m", "..", "k?"), base + "/submit/m/%2E%2E/k%3F");
    EXPECT_EQ(br.CHECK_MEDAL("P1"), base + "/lb/medal/P1");
    EXPECT_EQ(br.REPORT_IDS("T", "M"), base + "/pf/ids/T/M");
    EXPECT_EQ(br.PING_MATCH("m", "u"), base + "/ping/m/u");
    EXPECT_EQ(br.LEAVE_MATCH("m", "u"), base + "/leave/m/u");
    EXPECT_EQ(br.GetShipThumbs(), base + "/thumbs");

    server.On("GET", "/join/*",
              FakeHttpReply::Bytes(Body(platform::proto::Encode(MatchJoinResponse{"key-secret-9", "m1", 5, 8}))));
    std::optional<MatchJoinResponse> joined;
    br.JoinMatch(
        *rt.runner, "P1", "a/b c", "ch", [&](const MatchJoinResponse& r) { joined = r; },
        [](BRMLEnterError) { FAIL(); });
    ASSERT_TRUE(Pump([&] { return joined.has_value(); }));
    EXPECT_EQ(joined->MatchID, "m1");
    const auto request = server.Requests().at(0);
    // The target as the server received it: the encoding passed through the HTTP client unchanged,
    // neither undone nor applied twice.
    EXPECT_EQ(request.target, "/join/P1/a%2Fb%20c/ch");
    EXPECT_EQ(request.FindHeader("SessionTicket").value_or(""), "ticket-0001");
    // The key and the ticket never reach a log line.
    LogHelper::Warn("echo key-secret-9 ticket-0001");
    EXPECT_EQ(log.recorder->Text().find("key-secret-9"), std::string::npos);
    EXPECT_EQ(log.recorder->Text().find("ticket-0001"), std::string::npos);
}

TEST_F(BattleRoyalConnectorTest, AdmissionAnswers) {
    struct Case {
        const char* body;
        std::optional<std::int32_t> seconds;
        std::optional<BRMLEnterError> error;
        bool errorLogged;
    };
    // The two words count only in exact lower case; "Full" falls through to the number parser and
    // ends as Unavailable, as "soon" does. Blanks around a number are accepted, and a negative
    // number is passed on as it is.
    const Case cases[] = {{"late", {}, BRMLEnterError::TooLate, false},
                          {"full", {}, BRMLEnterError::Full, false},
                          {"12", 12, {}, false},
                          {" -3 ", -3, {}, false},
                          {"Full", {}, BRMLEnterError::Unavailable, true},
                          {"soon", {}, BRMLEnterError::Unavailable, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The format message of an earlier case would otherwise be found again in a later one.
        log.recorder->Clear();
        server.On("GET", "/stats/seconds", FakeHttpReply::Text(c.body));
        std::optional<std::int32_t> seconds;
        std::optional<BRMLEnterError> error;
        br.FetchSecondsUntilStart(
            *rt.runner, [&](std::int32_t s) { seconds = s; }, [&](BRMLEnterError e) { error = e; });
        ASSERT_TRUE(Pump([&] { return seconds || error; }));
        // Both values are compared in each case, so a call of the wrong callback shows as well as
        // a missing one.
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(log.recorder->Text().find("not in a correct format") != std::string::npos, c.errorLogged);
    }
    // The join answers "full" and "late" alike; an answer that does not decode is invalid.
    const std::pair<FakeHttpReply, BRMLEnterError> joins[] = {
        {FakeHttpReply::Text("full"), BRMLEnterError::Full},
        {FakeHttpReply::Text("late"), BRMLEnterError::TooLate},
        {FakeHttpReply::Text(""), BRMLEnterError::ResponseInvalid},
        {FakeHttpReply::Bytes("\xFF"), BRMLEnterError::ResponseInvalid}};
    // Protobuf would read an empty body as a message with default values. The join refuses it, so
    // a caller is not handed a match without an id or key.
    for (const auto& [reply, expected] : joins) {
        server.On("GET", "/join/*", reply);
        std::optional<BRMLEnterError> error;
        br.JoinMatch(
            *rt.runner, "P1", "N", "c", [](const MatchJoinResponse&) { FAIL(); }, [&](BRMLEnterError e) { error = e; });
        ASSERT_TRUE(Pump([&] { return error.has_value(); }));
        EXPECT_EQ(*error, expected);
    }
}

TEST_F(BattleRoyalConnectorTest, AFailedJoinIsTriedFourTimesAtOnceThenUnavailableOnce) {
    server.On("GET", "/join/*", FakeHttpReply::Status(503));
    int errors = 0;
    // Starts on a kind that is not expected, so the check below proves that the callback set it.
    BRMLEnterError kind = BRMLEnterError::Full;
    br.JoinMatch(*rt.runner, "P1", "N", "c", nullptr, [&](BRMLEnterError e) {
        ++errors;
        kind = e;
    });
    ASSERT_TRUE(Pump([&] { return errors > 0; }));  // the clock never moves: no wait between tries
    // Extra frames give a fifth try or a second error call the chance to show up.
    rt.Frames(3, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(kind, BRMLEnterError::Unavailable);
    EXPECT_EQ(server.RequestCount(), 4u);
    const std::string text = log.recorder->Text();
    std::size_t tries = 0;
    // Counts the log line written for each try. The search resumes one character after the last
    // hit, so it moves on and ends.
    for (auto at = text.find("Trying to join BRML match ..."); at != std::string::npos;
         at = text.find("Trying to join BRML match ...", at + 1))
        ++tries;
    EXPECT_EQ(tries, 4u);
    // The failure itself is logged once, after the last try, not once per try.
    const auto first = text.find("HTTP Error when joining BRML Match");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("HTTP Error when joining BRML Match", first + 1), std::string::npos);
}

TEST_F(BattleRoyalConnectorTest, StatisticsRetriesWaitOneSecondOfRealTime) {
    server.On("GET", "/stats/required", FakeHttpReply::Status(500));
    std::optional<std::string> error;
    br.FetchMinRequiredPlayerCount(
        *rt.runner, [](std::int32_t) { FAIL(); }, [&](const std::string& e) { error = e; });
    std::vector<double> arrivals;
    // The end condition doubles as a probe: whenever the request count has grown, it notes the
    // stepped time before the next frame moves the clock by 0.05 s. Four arrivals give three gaps
    // to check.
    ASSERT_TRUE(Pump(
        [&] {
            while (arrivals.size() < server.RequestCount()) arrivals.push_back(rt.clock->NowSeconds());
            return error.has_value();
        },
        0.05));
    ASSERT_EQ(arrivals.size(), 4u);
    // The small allowance takes up the rounding from adding many steps of 0.05.
    for (std::size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i] - arrivals[i - 1], 1.0 - 1e-9) << i;
    // A search from the back limited to position 0 tests for a prefix; the rest of the message is
    // left open.
    EXPECT_EQ(error->rfind("Result:ProtocolError Error:", 0), 0u);

    // An answer that is not a number is not retried: "Error: " and the parse message.
    server.On("GET", "/stats/joined", FakeHttpReply::Text("x"));
    error.reset();
    br.FetchJoinedPlayerCount(
        *rt.runner, [](std::int32_t) { FAIL(); }, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(Pump([&] { return error.has_value(); }));
    EXPECT_EQ(error->rfind("Error: Input string was not in a correct format", 0), 0u) << *error;
    // The request itself succeeded, so asking again would bring the same unusable text.
    EXPECT_EQ(server.RequestCount("/stats/joined"), 1u);
}

TEST_F(BattleRoyalConnectorTest, AStalledRequestTimesOutAsAFailure) {
    // A second connector with a time-out of 100 ms. The frames below do not move the stepped
    // clock, so the time-out runs in real time, and four tries take about 0.4 s.
    BattleRoyalConnector quick{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, {}, {}, std::chrono::milliseconds(100))};
    server.On("GET", "/ping/*", FakeHttpReply::NeverAnswer());
    int errors = 0;
    quick.Ping(
        *rt.runner, "m", "u", [](const BRLobbyInfo&) { FAIL(); }, [&] { ++errors; });
    ASSERT_TRUE(Pump([&] { return errors > 0; }));
    EXPECT_EQ(errors, 1);
    // Each try has its own time-out, and a stalled one is repeated like any other failure; the
    // caller hears of it once, at the end.
    EXPECT_EQ(server.RequestCount(), 4u);
    EXPECT_FALSE(server.Requests()[0].FindHeader("SessionTicket").has_value());  // no ticket: no header
}

TEST_F(BattleRoyalConnectorTest, ALeaveCompletesOnceAfterFourFailures) {
    server.On("GET", "/leave/*", FakeHttpReply::Status(500));
    int completions = 0;
    // The callback carries no result: a leave completes even when the service never accepted it,
    // so a caller waiting to go on is not held up. The failure shows in the log only.
    br.LeaveMatch(*rt.runner, "m", "u", [&] { ++completions; });
    ASSERT_TRUE(Pump([&] { return completions > 0; }));
    rt.Frames(3, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(server.RequestCount(), 4u);
    EXPECT_NE(log.recorder->Text().find("HTTP Error when leaving BRML Match"), std::string::npos);
    EXPECT_NE(log.recorder->Text().find("Sending request and leaving BRML match lobby now..."), std::string::npos);
}

TEST_F(BattleRoyalConnectorTest, EventsEmptyDecodedOrThrowing) {
    // The first reply is empty and means no new event; the second holds one. The third fetch below
    // needs an event too and gets the last reply of the sequence again.
    server.OnSequence(
        "GET", "/events/*",
        {FakeHttpReply::Status(200), FakeHttpReply::Bytes(Body({0x8A, 0x7D, 0x02, 0x10, 0x3C, 0x08, 0x01}))});
    int none = 0, errors = 0;
    std::shared_ptr<BRMatchEvent> event;
    // Shares the counters between the three fetches and leaves only the handler of a new event to
    // each of them.
    auto fetch = [&](std::function<void(std::shared_ptr<BRMatchEvent>)> onNew) {
        br.FetchEvent(
            *rt.runner, "m", "u", -1, std::move(onNew), [&] { ++none; }, [&] { ++errors; });
    };
    fetch([&](std::shared_ptr<BRMatchEvent> e) { event = e; });
    ASSERT_TRUE(Pump([&] { return none > 0; }));
    EXPECT_EQ(server.Requests()[0].target, "/events/m/u/-1");
    fetch([&](std::shared_ptr<BRMatchEvent> e) { event = e; });
    ASSERT_TRUE(Pump([&] { return event != nullptr; }));
    // Events are handed over by their base type, and the decoder chose the concrete one from the
    // message.
    auto* round = dynamic_cast<RoundInfo*>(event.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->Time, 60);
    // An exception from the caller's handler must not escape into the frame loop. The connector
    // catches it, logs its text, flags it and calls the error callback.
    fetch([](std::shared_ptr<BRMatchEvent>) { throw std::runtime_error("handler broke"); });
    ASSERT_TRUE(Pump([&] { return errors > 0; }));
    rt.Frames(2, 0);
    // Still 1 from the first fetch: a throwing handler counts as an error, not as "no event".
    EXPECT_EQ(none, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(flagged, (std::vector<std::string>{"BRML: Unhandled exception!"}));
    EXPECT_NE(log.recorder->Text().find("handler broke"), std::string::npos);
}

TEST_F(BattleRoyalConnectorTest, SubmissionAndThumbnailsPostProtobufAsJsonContent) {
    server.On("POST", "/submit/*", FakeHttpReply::Status(200));
    ThumbNailResponse thumbs;
    thumbs.uids = {"u2"};
    // One empty drawing, to go with the single uid.
    thumbs.drawings.emplace_back();
    server.On("POST", "/thumbs", FakeHttpReply::Bytes(Body(platform::proto::Encode(thumbs))));
    LineInformation line;
    line.Color = 0xFF0000;
    bool failed = false;
    std::optional<ThumbNailResponse> got;
    br.SubmitDrawing(*rt.runner, "m", "u", "key-abcdef", {line}, [&] { failed = true; });
    br.FetchThumbs(*rt.runner, "m", 2, {"u1"}, [&](const ThumbNailResponse& r) { got = r; });
    // A submission has no success callback, so its arrival is read from the server's count; the
    // second request is the one for the thumbnails.
    ASSERT_TRUE(Pump([&] { return got.has_value() && server.RequestCount() == 2; }));
    rt.Frames(2, 0);
    EXPECT_FALSE(failed);
    EXPECT_EQ(*got, thumbs);
    const auto submit = server.RequestsTo("/submit/m/u/key-abcdef");
    ASSERT_EQ(submit.size(), 1u);
    // The header names JSON while the body is protobuf, as the decoding below shows. The two must
    // not be brought into line on one side alone.
    EXPECT_EQ(submit[0].FindHeader("Content-Type").value_or(""), "application/json");
    LineInformationCollection sent;
    // The recorded body is a string of char, while the decoder takes unsigned bytes, hence the
    // cast of the same memory.
    ASSERT_TRUE(platform::proto::DecodeInto(
        std::span(reinterpret_cast<const std::uint8_t*>(submit[0].body.data()), submit[0].body.size()), sent));
    EXPECT_EQ(sent.lines, std::vector<LineInformation>{line});
    const auto ask = server.RequestsTo("/thumbs");
    ThumbNailRequest asked;
    ASSERT_TRUE(platform::proto::DecodeInto(
        std::span(reinterpret_cast<const std::uint8_t*>(ask[0].body.data()), ask[0].body.size()), asked));
    // The round 2 and the known uid "u1" travel in the body; the route itself has no parameters.
    EXPECT_EQ(asked, (ThumbNailRequest{"m", 2, {"u1"}}));
}

TEST_F(BattleRoyalConnectorTest, MedalsAreCachedAndOnlyExactTrueCounts) {
    // Capitalised, so it counts as no medal.
    server.On("GET", "/lb/medal/A", FakeHttpReply::Text("True"));
    server.On("GET", "/lb/medal/B", FakeHttpReply::Text("true"));
    server.On("GET", "/lb/medal/C", FakeHttpReply::Status(500));
    std::map<std::string, bool> medals;
    // The id is copied into the callback because the loop variable is gone by the time the answer
    // arrives.
    for (const char* id : {"A", "B", "C"})
        br.CheckMedal(*rt.runner, id, [&, id = std::string(id)](bool m) { medals[id] = m; });
    // Three requests but two answers: the failed one for C calls nothing back, so waiting for
    // three medals would never end.
    ASSERT_TRUE(Pump([&] { return medals.size() == 2 && server.RequestCount() == 3; }));
    rt.Frames(3, 0);
    EXPECT_EQ(medals, (std::map<std::string, bool>{{"A", false}, {"B", true}}));
    // A failure is not stored as "no medal", so a later question about C can still get a real
    // answer.
    EXPECT_FALSE(br.CachedMedals.contains("C"));
    // The second question about B is answered at once, without a request.
    bool again = false;
    // No frame runs between the call and the check, so the callback has to run inside CheckMedal.
    br.CheckMedal(*rt.runner, "B", [&](bool m) { again = m; });
    EXPECT_TRUE(again);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(BattleRoyalConnectorTest, IdsAreReportedOnceAfterTheFirstSuccess) {
    // The first report fails and the second succeeds, which separates "sent once" from "succeeded
    // once".
    server.OnSequence("GET", "/pf/ids/*", {FakeHttpReply::Status(500), FakeHttpReply::Text("ok")});
    br.ReportIds(*rt.runner, "T", "M");
    br.ReportIds(*rt.runner, "T", "M");  // one in flight: nothing more is sent
    ASSERT_TRUE(Pump([&] { return server.RequestCount() == 1; }));
    rt.Frames(5, 0);
    // The failed report leaves the flag clear: the next call sends again, then never more.
    ASSERT_TRUE(Pump([&] {
        br.ReportIds(*rt.runner, "T", "M");
        return br.IdsReported();
    }));
    // Taken after the success, so any further request from the call below would raise the count.
    const std::size_t sent = server.RequestCount();
    br.ReportIds(*rt.runner, "T", "M");
    rt.Frames(3, 0);
    EXPECT_EQ(server.RequestCount(), sent);
    EXPECT_EQ(server.Requests()[0].target, "/pf/ids/T/M");
}

TEST_F(BattleRoyalConnectorTest, AReportStillInFlightWhenTheConnectorGoesTouchesNothingOfIt) {
    // At shutdown the client's parts go before the scenes whose objects run their steps.
    server.On("GET", "/pf/ids/*", FakeHttpReply::Text("ok"));
    // Held by pointer so that it can be destroyed in the middle of the test, while rt.runner,
    // which runs its step, lives on.
    auto gone = std::make_unique<BattleRoyalConnector>(testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0002"); },
        [](const std::string&) {}));
    gone->ReportIds(*rt.runner, "T", "M");
    // One frame lets the report get under way before its connector goes.
    rt.Frame(0);
    gone.reset();
    // Stopping destroys the step and what it holds, with the connector already gone; that clean-up
    // must not reach back into it either.
    rt.runner->StopAllSteps();
    rt.Frames(2, 0);
    // There is no value to compare: a touch of the destroyed connector would show as a crash or in
    // a memory checker.
    SUCCEED();
}

TEST_F(BattleRoyalConnectorTest, AMonthWithoutDataCallsNoLeaderboard) {
    // One empty answer and one that does not decode: a caller sees the same "no data" for both.
    // That is why the two requests can run side by side, whichever gets which reply.
    server.OnSequence("GET", "/lb/*", {FakeHttpReply::Status(200), FakeHttpReply::Bytes("\x0A\xFF")});
    int none = 0;
    for (int i = 0; i < 2; ++i)
        br.CheckLeaderboard(
            *rt.runner, "P1", 3, 2025, [](const BRLeaderboardResponse&) { FAIL(); }, [&] { ++none; });
    ASSERT_TRUE(Pump([&] { return none == 2; }));
    EXPECT_EQ(server.Requests()[0].target, "/lb/3/2025/P1");
}

}  // namespace
}  // namespace scrivora

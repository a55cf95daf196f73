// Answers the local hub never gives, from a scripted server on 127.0.0.1 that stands for
// a hub answering oddly: exact answer texts ("Validation" is not "validation"), an upload
// whose verdict does not decode, an update check with an empty success, and a search
// without an answer body. Every failure ends in exactly one failure callback or a log line.
#include <gtest/gtest.h>

#include <thread>

#include "platform/codec/ProtoCodec.h"
#include "platform/web/FakeHttpServer.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using PublishError = WordlistHubConnector::PublishError;
using platform::FakeHttpReply;

// The fixture runs a real hub connector against a scripted server in the same process. Answers
// come back through the queue of `rt`, so a test starts a request and then pumps frames until a
// callback or log line shows up. The members depend on each other in declaration order: `http`
// takes the queue of `rt`, and `hub` takes `http` and asks `server` for its address, so what is
// used is built first and destroyed last.
class WordlistHubAnswersTest : public ::testing::Test {
protected:
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::FakeHttpServer server;
    platform::HttpClient http{rt.runtime.Queue()};
    WordlistHubConnector hub{WordlistHubDependencies{http, [this] { return server.BaseUrl(); },
                                                     [] {
                                                         // The tests look for these values again: the ticket
                                                         // in a header and in the message body, the nick in
                                                         // the uploaded list.
                                                         return WordlistHubIdentity{"P1", "ticket-1", "Ann"};
                                                     },
                                                     [] { return std::int64_t{1} << 40; }}};

    // Steps frames of 0.02 s until `done` holds and yields between them, so that threads answering
    // the request get processor time. The result says whether `done` came true, so callers have to
    // check it.
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [this] {
            rt.Frame(0.02);
            std::this_thread::yield();
        });
    }
    // Scripts one answer, uploads a list that has nothing but an id, and returns the error that
    // the connector reported. The result is empty if no error arrived.
    std::optional<PublishError> UpdateAnswered(FakeHttpReply reply, bool* deleted = nullptr) {
        server.On("POST", "/update", std::move(reply));
        auto list = std::make_shared<ZoWordlist>();
        list->Id = "Code000001";
        std::optional<PublishError> error;
        bool created = false;
        hub.Update(
            *rt.runner, list, [&](const FlaggedWordlist&) { created = true; }, [&](PublishError e) { error = e; },
            [deleted] {
                // The pointer is null when a test does not ask about deletion.
                if (deleted) *deleted = true;
            });
        // The wait ends on success or error but not on deletion. A deletion callback therefore
        // counts only if it ran by the time the error was seen.
        EXPECT_TRUE(Pump([&] { return created || error; }));
        EXPECT_FALSE(created);
        return error;
    }
};

TEST_F(WordlistHubAnswersTest, UploadFailuresMapByExactStatusAndText) {
    struct Case {
        int status;
        const char* body;
        PublishError error;
        bool logged;
    };
    // Status and text count together: "too many" gives TooMany with 400 but Unknown with 500. The
    // failures with a meaning of their own stay out of the log, and each Unknown leaves a line
    // there.
    const Case cases[] = {{400, "too many", PublishError::TooMany, false},
                          {401, "", PublishError::AuthenticationFailed, false},
                          {400, "validation", PublishError::ValidationFailed, false},
                          {400, "Validation", PublishError::Unknown, true},
                          {404, "gone", PublishError::Unknown, true},
                          {500, "too many", PublishError::Unknown, true},
                          {200, "\xFF\xFF\xFF", PublishError::Unknown, true}};  // a verdict that does not decode
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        // Without clearing, the line logged by the fourth case would let the later logged cases
        // pass even if they wrote nothing.
        log.recorder->Clear();
        bool deleted = false;
        EXPECT_EQ(UpdateAnswered(FakeHttpReply::Status(c.status, c.body), &deleted), c.error);
        // The 404 in the table carries "gone", which must not count as a deleted list; the next
        // test shows the text that does.
        EXPECT_FALSE(deleted);
        EXPECT_EQ(!log.recorder->Text().empty(), c.logged) << log.recorder->Text();
    }
    // Every case sent the same identity, so the first recorded request stands for them all.
    const auto requests = server.RequestsTo("/update");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].FindHeader("SessionTicket").value_or(""), "ticket-1");
    EXPECT_EQ(requests[0].FindHeader("Content-Type").value_or(""), "application/x-protobuf");
    AuthWordlistUpdate sent;
    // The body is held as characters while the decoder reads unsigned bytes, hence the cast.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(requests[0].body.data());
    ASSERT_TRUE(platform::proto::DecodeInto(std::span(bytes, requests[0].body.size()), sent));
    EXPECT_EQ(sent.Ticket, "ticket-1");
    ASSERT_NE(sent.List, nullptr);
    // The list was built without a nick, so "Ann" can only have come from the identity that the
    // connector asked for.
    EXPECT_EQ(sent.List->CreatedByNick, "Ann");
}

TEST_F(WordlistHubAnswersTest, AGoneListIsReportedBeforeTheFailure) {
    bool deleted = false;
    // The same status with "ack" runs both callbacks: deletion is reported, and the upload still
    // ends in Unknown.
    EXPECT_EQ(UpdateAnswered(FakeHttpReply::Status(404, "ack"), &deleted), PublishError::Unknown);
    EXPECT_TRUE(deleted);
}

TEST_F(WordlistHubAnswersTest, AnEmptySuccessOfAnUpdateCheckIsLoggedAndCallsNothing) {
    // The wildcard covers both the id and the number after it in the path.
    server.On("GET", "/checkupdate/*", FakeHttpReply::Status(200));
    int calls = 0;
    // Both callbacks raise the same counter, so a single check for 0 rules out either of them.
    hub.CheckForUpdate(
        *rt.runner, "Code000001", 5, [&](const auto&) { ++calls; }, [&] { ++calls; });
    // No callback is expected that could end the wait, so the recorded request and the log line
    // serve as its end.
    ASSERT_TRUE(Pump([&] { return server.RequestCount() == 1 && !log.recorder->Text().empty(); }));
    EXPECT_EQ(calls, 0);
    EXPECT_NE(log.recorder->Text().find("Failed to check wordlist 'Code000001' for updates"), std::string::npos);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.path, "/checkupdate/Code000001/5");
    EXPECT_EQ(request.FindHeader("Content-Type").value_or(""), "application/json");
}

TEST_F(WordlistHubAnswersTest, ASearchWithoutBodyAndAFailedFetchCallTheirFailure) {
    server.On("POST", "/recent", FakeHttpReply::Status(200));
    server.On("GET", "/list/*", FakeHttpReply::Status(503));
    bool recentFailed = false, fetchFailed = false;
    // Both requests are started before any frame is pumped, and one wait covers them. Neither
    // failure may hold up or replace the other.
    hub.GetRecent(
        *rt.runner, WordlistRequest{}, [](const auto&) { FAIL(); }, [&] { recentFailed = true; });
    // Of the three callbacks only the last may run: a 503 is a failed fetch and neither of the
    // other two outcomes.
    hub.FetchListById(
        *rt.runner, "Code000001", true, [](const auto&) { FAIL(); }, [] { FAIL(); }, [&] { fetchFailed = true; });
    ASSERT_TRUE(Pump([&] { return recentFailed && fetchFailed; }));
    EXPECT_NE(log.recorder->Text().find("Failed to get recently updated lists"), std::string::npos);
    EXPECT_NE(log.recorder->Text().find("Failed to get list by id 'Code000001'"), std::string::npos);
}

// A search for any word count keeps its 0 through the wire: the field is left out, and
// the reader (the hub) must not take its absence for 80.
TEST(WordlistRequestWire, ZeroMinimumWordsSurvivesTheRoundTrip) {
    WordlistRequest any;
    any.MinWords = 0;
    any.TitlePart = "z";
    const platform::Bytes bytes = platform::proto::Encode(any);
    // 0x22 is the protobuf tag for field 4 with a length-delimited value (4 * 8 + 2 = 34), 0x01 is
    // the length and 'z' the title part. No byte stands for MinWords.
    EXPECT_EQ(bytes, (platform::Bytes{0x22, 0x01, 'z'}));
    WordlistRequest read;
    ASSERT_TRUE(platform::proto::DecodeInto(bytes, read));
    EXPECT_EQ(read.MinWords, 0);
    WordlistRequest playable;
    playable.MinWords = 80;
    // A nonzero minimum must come through too, here into a record that an earlier decode has
    // already filled.
    ASSERT_TRUE(platform::proto::DecodeInto(platform::proto::Encode(playable), read));
    EXPECT_EQ(read.MinWords, 80);
}

}  // namespace
}  // namespace scrivora

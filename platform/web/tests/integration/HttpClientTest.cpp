// Tests the HTTP client against a loopback fake server: headers, error bodies, time-outs and
// abandoned requests.
#include "platform/web/HttpClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/web/FakeHttpServer.h"
#include "testsupport/platform/MainQueuePump.h"

namespace scrivora::platform {
namespace {

using namespace std::chrono_literals;

// Every test talks to a FakeHttpServer on 127.0.0.1; completions are posted to a queue that
// the test drains as the main thread would.
class HttpClientTest : public ::testing::Test {
protected:
    // Runs one request to its end on the calling thread: the client posts the completion to the
    // pump, and draining the pump runs the callback that fills result. An empty return means that
    // no answer came within 15 s.
    std::optional<HttpResponse> SendAndWait(HttpRequest request) {
        std::optional<HttpResponse> result;
        client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
        pump.DrainUntil([&] { return result.has_value(); }, 15s);
        return result;
    }
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // Members are destroyed in reverse order, so the client goes first, while the pump it posts to
    // and the server still exist. Keep the client last.
    FakeHttpServer server;
    testsupport::MainQueuePump pump;
    HttpClient client{pump.Poster()};
};

TEST_F(HttpClientTest, SendsHeadersAndCompletesOnTheMainThread) {
    server.On("GET", "/lobbies/v2/", FakeHttpReply::Json(R"([{"id":1}])").WithHeader("X-Reply", "yes"));
    // The test thread plays the main thread. The callback runs inside DrainUntil below, so it must
    // see this same id and not that of a worker.
    const auto mainThread = std::this_thread::get_id();
    std::optional<HttpResponse> result;
    bool ranOnMainThread = false;
    client.Send(HttpRequest::Get(Url("/lobbies/v2/?lang=en")).WithHeader("SessionTicket", "T-123"),
                [&](const HttpResponse& r) {
                    ranOnMainThread = std::this_thread::get_id() == mainThread;
                    result = r;
                });
    // Waits for the request to arrive before anything is drained, which shows that sending does
    // not depend on the main thread pumping its queue.
    ASSERT_TRUE(server.WaitForRequests(1));
    ASSERT_TRUE(pump.DrainUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_EQ(result->result, HttpResult::Success);
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_EQ(result->body, R"([{"id":1}])");
    EXPECT_EQ(result->FindHeader("x-reply"), "yes");
    EXPECT_EQ(result->FindHeader("content-type"), "application/json");

    const auto recorded = server.Requests().at(0);
    EXPECT_EQ(recorded.method, "GET");
    // The query is split off before recording: "/lobbies/v2/?lang=en" becomes this path plus the
    // parameter lang with the value "en".
    EXPECT_EQ(recorded.path, "/lobbies/v2/");
    EXPECT_EQ(recorded.FindParam("lang"), "en");
    EXPECT_EQ(recorded.FindHeader("SessionTicket"), "T-123");
}

TEST_F(HttpClientTest, ErrorStatusesKeepTheirBodies) {
    struct Case {
        int status;
        const char* body;
        const char* error;
    };
    // The error text is the status line without its line end, while the body is kept apart from
    // it. The 404 row checks that an empty body stays empty and is not filled with the error.
    const Case cases[] = {{401, "InvalidSessionTicket", "HTTP/1.1 401 Unauthorized"},
                          {404, "", "HTTP/1.1 404 Not Found"},
                          {500, "{\"message\":\"boom\"}", "HTTP/1.1 500 Internal Server Error"},
                          {503, "later", "HTTP/1.1 503 Service Unavailable"}};
    for (const auto& c : cases) {
        // A path for each status keeps the routes apart, so no case can be answered by the route
        // of an earlier one.
        const std::string path = "/status/" + std::to_string(c.status);
        server.On("GET", path, FakeHttpReply::Status(c.status, c.body));
        const auto result = SendAndWait(HttpRequest::Get(Url(path)));
        ASSERT_TRUE(result) << c.status;
        EXPECT_EQ(result->result, HttpResult::ProtocolError) << c.status;
        EXPECT_EQ(result->statusCode, c.status);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->error, c.error);
    }
}

TEST_F(HttpClientTest, TimeOutFiresForAServerThatNeverAnswers) {
    server.On("GET", "/hang", FakeHttpReply::NeverAnswer());
    // The 300 ms limit is far below the 15 s that SendAndWait allows, so the time-out comes back
    // as a response and the helper does not give up first.
    const auto result = SendAndWait(HttpRequest::Get(Url("/hang")).WithTimeout(300ms));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::ConnectionError);
    EXPECT_TRUE(result->timedOut);
    EXPECT_EQ(result->error, "Request timeout");
    // No status line ever arrived, so the code stays 0. Callers tell this case from other
    // connection errors by timedOut.
    EXPECT_EQ(result->statusCode, 0);
}

TEST_F(HttpClientTest, SequenceRoutesAnswerInOrderAndRepeatTheLast) {
    // The first request takes the 500, the second takes "[1]", and the third finds the sequence
    // used up and gets its last reply again.
    server.OnSequence("GET", "/relays", {FakeHttpReply::Status(500), FakeHttpReply::Json("[1]")});
    EXPECT_EQ(SendAndWait(HttpRequest::Get(Url("/relays")))->statusCode, 500);
    EXPECT_EQ(SendAndWait(HttpRequest::Get(Url("/relays")))->body, "[1]");
    EXPECT_EQ(SendAndWait(HttpRequest::Get(Url("/relays")))->body, "[1]");
    // A star as the method matches GET here, and a star at the end of the path matches whatever
    // follows the prefix, so "/roomcode/ABCD" is found.
    server.On("*", "/roomcode/*", FakeHttpReply::Text("found"));
    EXPECT_EQ(SendAndWait(HttpRequest::Get(Url("/roomcode/ABCD")))->body, "found");
    EXPECT_EQ(SendAndWait(HttpRequest::Get(Url("/unrouted")))->statusCode, 404);
    // Five requests have been sent by now, but the count takes in just the three to this path.
    EXPECT_EQ(server.RequestCount("/relays"), 3u);
}

TEST_F(HttpClientTest, ResponderRoutesComputeTheirReply) {
    int nextCode = 0;
    // The responder runs anew for each request. SendAndWait waits for one answer before the next
    // request goes out, so the counter gives R1 and then R2. The reply echoes what follows the
    // 12-character prefix: "/lobbies/v2/en" yields "en".
    server.OnRequest("POST", "/lobbies/v2/*", [&](const RecordedHttpRequest& request) {
        return FakeHttpReply::Json("{\"roomCode\":\"R" + std::to_string(++nextCode) + "\",\"lang\":\"" +
                                   request.path.substr(std::string("/lobbies/v2/").size()) + "\"}");
    });
    EXPECT_EQ(SendAndWait(HttpRequest::Post(Url("/lobbies/v2/en"), "{}", "application/json"))->body,
              R"({"roomCode":"R1","lang":"en"})");
    EXPECT_EQ(SendAndWait(HttpRequest::Post(Url("/lobbies/v2/de"), "{}", "application/json"))->body,
              R"({"roomCode":"R2","lang":"de"})");
    // RequestsTo goes by the path that was requested, not by the route pattern, so the request for
    // "en" is not counted here.
    EXPECT_EQ(server.RequestsTo("/lobbies/v2/de").size(), 1u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWithinTheSameOrigin) {
    FakeHttpServer elsewhere;  // another port: another origin
    // The catch-all route makes a wrongly followed redirect visible: it would return "leaked" and
    // raise the request count checked below.
    elsewhere.On("*", "*", FakeHttpReply::Text("leaked"));
    server.On("GET", "/moved", FakeHttpReply::Status(302).WithHeader("Location", "/final"));
    server.On("GET", "/final", FakeHttpReply::Text("arrived"));
    server.On("POST", "/submit", FakeHttpReply::Status(303).WithHeader("Location", "/final"));
    server.On("GET", "/away", FakeHttpReply::Status(302).WithHeader("Location", elsewhere.BaseUrl() + "/steal"));
    server.On("GET", "/loop", FakeHttpReply::Status(302).WithHeader("Location", "/loop"));

    const auto moved = SendAndWait(HttpRequest::Get(Url("/moved")).WithHeader("SessionTicket", "secret"));
    EXPECT_EQ(moved->body, "arrived");
    // Within one origin the caller's headers go along to the redirect target.
    EXPECT_EQ(server.RequestsTo("/final").at(0).FindHeader("SessionTicket"), "secret");

    const auto posted = SendAndWait(HttpRequest::Post(Url("/submit"), "data", "text/plain"));
    EXPECT_EQ(posted->body, "arrived");
    // A 303 turns the POST into a GET. Index 1 is this request, because index 0 was the one that
    // came from "/moved".
    EXPECT_EQ(server.RequestsTo("/final").at(1).method, "GET");

    const auto away = SendAndWait(HttpRequest::Get(Url("/away")).WithHeader("SessionTicket", "secret"));
    // The redirect to the other port is handed back as it came, with its Location, so the caller
    // can decide what to do with it.
    EXPECT_EQ(away->statusCode, 302);
    EXPECT_EQ(away->FindHeader("Location"), elsewhere.BaseUrl() + "/steal");
    EXPECT_EQ(elsewhere.RequestCount(), 0u);

    const auto looping = SendAndWait(HttpRequest::Get(Url("/loop")));
    EXPECT_EQ(looping->statusCode, 302);
    // The first request is not a redirect, hence the extra one: a limit of 5 would give 6
    // requests. When the limit is reached, the last 302 becomes the answer, not an error.
    EXPECT_EQ(server.RequestCount("/loop"), static_cast<std::size_t>(client.Config().maxRedirects + 1));

    // The blocking send has to follow redirects in the same way as the asynchronous one.
    const auto blocking = client.SendBlocking(HttpRequest::Get(Url("/moved")));
    EXPECT_EQ(blocking.body, "arrived");
}

TEST_F(HttpClientTest, SendsRawFormAndMultipartBodiesAndDelete) {
    server.On("*", "*", FakeHttpReply::Text("ok"));
    // The length is given because the data holds a zero byte. Built from the bare literal, the
    // string would end after two bytes and the test would no longer cover binary bodies.
    SendAndWait(HttpRequest::Post(Url("/submitp"), std::string("\x08\x01\x00\xff", 4), "application/json"));
    // The key has a space and the value has the form's own separators. Unless both are escaped,
    // "x&y=z" would be read back as two parameters.
    SendAndWait(HttpRequest::PostForm(Url("/form"), {{"a b", "x&y=z"}, {"word", "Käse"}}));
    // The first part is a file with a zero byte in its data, and the second is a plain field with
    // neither file name nor content type.
    SendAndWait(HttpRequest::PostMultipart(
        Url("/attachments"), {{"file", std::string("PNG\0data", 8), "shot.png", "image/png"}, {"note", "hi", "", ""}}));
    SendAndWait(HttpRequest::Delete(Url("/lobbies/v2/en")));
    // An empty body must not turn the request into a GET or keep it from being sent, which
    // recorded[4] checks.
    SendAndWait(HttpRequest::Post(Url("/empty"), "", ""));

    const auto recorded = server.Requests();
    // Each send waited for its answer, so the records are in sending order. The size is asserted
    // because the indexes below rely on it.
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].body, std::string("\x08\x01\x00\xff", 4));
    EXPECT_EQ(recorded[0].FindHeader("Content-Type"), "application/json");
    EXPECT_EQ(recorded[1].FindParam("a b"), "x&y=z");
    EXPECT_EQ(recorded[1].FindParam("word"), "Käse");
    const MultipartPart* file = recorded[2].FindPart("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->data, std::string("PNG\0data", 8));
    EXPECT_EQ(file->fileName, "shot.png");
    EXPECT_EQ(file->contentType, "image/png");
    ASSERT_NE(recorded[2].FindPart("note"), nullptr);
    EXPECT_EQ(recorded[2].FindPart("note")->data, "hi");
    EXPECT_EQ(recorded[3].method, "DELETE");
    EXPECT_EQ(recorded[3].path, "/lobbies/v2/en");
    EXPECT_EQ(recorded[4].method, "POST");
    EXPECT_TRUE(recorded[4].body.empty());
}

TEST_F(HttpClientTest, AbandonedRequestNeverCallsBack) {
    server.On("GET", "/fast", FakeHttpReply::Text("done"));
    bool called = false;
    auto handle = client.Send(HttpRequest::Get(Url("/fast")), [&](const HttpResponse&) { called = true; });
    // The answer is queued for the main thread; abandoning now must still suppress it.
    ASSERT_TRUE(pump.WaitForPending());
    // A request counts as done once its answer is queued, even though the callback has not run.
    EXPECT_TRUE(handle.IsDone());
    handle.Abandon();
    pump.Queue().Drain();
    EXPECT_FALSE(called);
    EXPECT_TRUE(handle.IsAbandoned());

    // An abandoned request in flight is dropped by the worker; later requests still work.
    server.On("GET", "/hang", FakeHttpReply::NeverAnswer());
    auto hanging = client.Send(HttpRequest::Get(Url("/hang")), [&](const HttpResponse&) { called = true; });
    // The count includes the earlier "/fast" request, so 2 means that the hanging one has reached
    // the server and is truly in flight.
    ASSERT_TRUE(server.WaitForRequests(2));
    hanging.Abandon();
    // This also drains the queue, so a callback wrongly posted for the abandoned request by then
    // would run and set called.
    EXPECT_EQ(SendAndWait(HttpRequest::Get(Url("/fast")))->body, "done");
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, RefusedAndUnsafeRequestsFailCleanly) {
    std::uint16_t closedPort = 0;
    {
        // The probe is there to obtain a port number. It is destroyed at the end of this block,
        // before the request is sent, so nothing of ours listens there any more.
        LoopbackHttpListener probe([](const ListenerRequest&) { return ListenerResponse{}; });
        ASSERT_TRUE(probe.Start());
        closedPort = probe.Port();
    }
    const auto refused = SendAndWait(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    EXPECT_EQ(refused->result, HttpResult::ConnectionError);
    EXPECT_EQ(refused->error, "Cannot connect to destination host");

    // libcurl itself can read file URLs, so the client has to restrict the protocols. The empty
    // body shows that no file content came through.
    const auto notHttp = SendAndWait(HttpRequest::Get("file:///etc/passwd"));
    EXPECT_EQ(notHttp->result, HttpResult::ConnectionError);
    EXPECT_EQ(notHttp->error, "Unsupported protocol");
    EXPECT_TRUE(notHttp->body.empty());

    // A header value from elsewhere must not add lines to the request.
    const auto injected = SendAndWait(HttpRequest::Get(Url("/x")).WithHeader("SessionTicket", "t\r\nX-Admin: 1"));
    EXPECT_EQ(injected->result, HttpResult::DataProcessingError);
    // The bad header is refused before anything is sent. Zero holds for the whole test, since the
    // two requests before it were not meant for this server.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpClientLimitsTest, OversizedBodyIsRefused) {
    FakeHttpServer server;
    server.On("GET", "/big", FakeHttpReply::Text(std::string(5000, 'x')));
    testsupport::MainQueuePump pump;
    HttpClientConfig config;
    // The limit is set before the client is built with this config. The 5000-byte answer exceeds
    // it, and the result then holds no body at all rather than the first 1000 bytes.
    config.maxResponseBytes = 1000;
    HttpClient client(pump.Poster(), config);
    std::optional<HttpResponse> result;
    client.Send(HttpRequest::Get(server.BaseUrl() + "/big"), [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(pump.DrainUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->result, HttpResult::DataProcessingError);
    EXPECT_TRUE(result->body.empty());
}

TEST(HttpClientLimitsTest, DestroyingTheClientCancelsWithoutCallbacks) {
    FakeHttpServer server;
    server.On("GET", "/hang", FakeHttpReply::NeverAnswer());
    server.On("GET", "/fast", FakeHttpReply::Text("done"));
    testsupport::MainQueuePump pump;
    // The flag and the pump are declared outside the block because the queued completion outlives
    // the client and is drained after it.
    bool called = false;
    {
        HttpClient client(pump.Poster());
        client.Send(HttpRequest::Get(server.BaseUrl() + "/hang"), [&](const HttpResponse&) { called = true; });
        client.Send(HttpRequest::Get(server.BaseUrl() + "/fast"), [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(server.WaitForRequests(2));
        // Now one request is in flight and the other is finished but not delivered, so the
        // destructor meets both states.
        ASSERT_TRUE(pump.WaitForPending());  // the fast answer waits for the main thread
    }
    // The completion of the fast request may still be in the queue. Running it must neither call
    // back nor touch the destroyed client.
    pump.Queue().Drain();
    EXPECT_FALSE(called);
}

TEST(HttpClientBlockingTest, OverallDeadlineBoundsTheSend) {
    FakeHttpServer server;
    server.On("POST", "/rest/api/2/issue/", FakeHttpReply::NeverAnswer());
    server.On("GET", "/ok", FakeHttpReply::Text("fine"));
    testsupport::MainQueuePump pump;
    HttpClient client(pump.Poster());

    EXPECT_EQ(client.SendBlocking(HttpRequest::Get(server.BaseUrl() + "/ok")).body, "fine");

    // The deadline is far shorter than the request's own 60 s limit, so it is the deadline that
    // has to end the send. The 10 s bound leaves room for a slow machine and still tells the two
    // apart.
    const auto deadline = HttpDeadline::After(300ms);
    const auto begin = std::chrono::steady_clock::now();
    const auto hung = client.SendBlocking(
        HttpRequest::Post(server.BaseUrl() + "/rest/api/2/issue/", "{}", "application/json").WithTimeout(60s),
        deadline);
    EXPECT_TRUE(hung.timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);

    // Once the deadline has passed, further sends fail at once without reaching the server.
    const auto countBefore = server.RequestCount();
    // A deadline of 0 ms has already passed when the send begins. The unchanged count shows that
    // the check comes before any connection is made.
    const auto late = client.SendBlocking(HttpRequest::Get(server.BaseUrl() + "/ok"), HttpDeadline::After(0ms));
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(server.RequestCount(), countBefore);
}

}  // namespace
}  // namespace scrivora::platform

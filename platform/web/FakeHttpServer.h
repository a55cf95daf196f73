#pragma once
// Test helper: a scripted HTTP service on 127.0.0.1. It records every request and answers
// from routes (method + path -> status, headers, body), optionally after a delay or never.
// It stands in for the outside services the client talks to; it is not a real server.
//
//   FakeHttpServer server;
//   server.On("GET", "/relays", FakeHttpReply::Json(R"([...])"));
//   server.OnSequence("GET", "/lobbies/v2/", {FakeHttpReply::Status(500), FakeHttpReply::Json("[]")});
//   server.On("POST", "/submitp", FakeHttpReply::NeverAnswer());
//   ... client requests server.BaseUrl() + "/relays" ...
//   server.WaitForRequests(2);  server.Requests()[0].FindHeader("SessionTicket");
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Callback.h"
#include "platform/web/LoopbackHttpListener.h"

namespace scrivora::platform {

struct FakeHttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<HttpHeader> headers;
    std::chrono::milliseconds delay{0};  // real time before answering
    bool neverAnswer = false;            // hold the request until the server stops

    static FakeHttpReply Text(std::string body, int status = 200);
    static FakeHttpReply Json(std::string body, int status = 200);
    static FakeHttpReply Bytes(std::string body, std::string contentType = "application/octet-stream");
    static FakeHttpReply Status(int status, std::string body = {});
    static FakeHttpReply NeverAnswer();
    FakeHttpReply& After(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    FakeHttpReply& WithHeader(std::string name, std::string value) {
        headers.push_back({std::move(name), std::move(value)});
        return *this;
    }
};

using RecordedHttpRequest = ListenerRequest;

class FakeHttpServer {
public:
    FakeHttpServer();  // listening at once on a free port
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // `method` "*" matches every method; a `path` ending in "*" matches by prefix. Later
    // routes win over earlier ones for the same request. Unrouted requests get 404.
    void On(std::string method, std::string path, FakeHttpReply reply);
    // One reply per matching request in order; the last one repeats.
    void OnSequence(std::string method, std::string path, std::vector<FakeHttpReply> replies);
    // A reply computed from the request (a stand-in service with a little state). Runs on
    // the server's threads, one request at a time per server.
    using Responder = Callback<FakeHttpReply(const RecordedHttpRequest&)>;
    void OnRequest(std::string method, std::string path, Responder responder);
    void ClearRoutes();

    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    std::uint16_t Port() const;

    std::vector<RecordedHttpRequest> Requests() const;
    std::vector<RecordedHttpRequest> RequestsTo(const std::string& path) const;
    std::size_t RequestCount() const;
    std::size_t RequestCount(const std::string& path) const;
    // Waits (bounded) until at least `count` requests have arrived.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    // Answers held requests (never-answer and delays) with 503 and stops listening.
    void Stop();

private:
    struct Route {
        std::string method;
        std::string path;
        std::vector<FakeHttpReply> replies;
        std::size_t served = 0;
        Responder responder;  // when set, replaces `replies`
    };
    ListenerResponse Handle(const ListenerRequest& request);
    static bool Matches(const Route& route, const ListenerRequest& request);

    mutable std::mutex mutex_;
    std::mutex responderMutex_;  // responders run one at a time
    mutable std::condition_variable changed_;
    std::vector<Route> routes_;
    std::vector<RecordedHttpRequest> requests_;
    bool stopping_ = false;
    std::unique_ptr<LoopbackHttpListener> listener_;
};

}  // namespace scrivora::platform

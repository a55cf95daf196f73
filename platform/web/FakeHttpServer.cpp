// The scripted loopback HTTP service for tests: routes, recorded requests, delays and answers that
// never come.
#include "platform/web/FakeHttpServer.h"

#include <stdexcept>

namespace scrivora::platform {

// Builds canned replies and serves them through a loopback listener that calls Handle for a
// request. Handle records the request, picks the newest matching route, takes its scripted or
// computed reply and may hold that back before answering. Routes, recorded requests and the
// stopping flag share mutex_. The condition variable changed_ signals both new arrivals and
// shutdown, so it wakes WaitForRequests as well as held handlers, and each waiter tests its own
// condition again.
FakeHttpReply FakeHttpReply::Text(std::string body, int status) {
    FakeHttpReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

FakeHttpReply FakeHttpReply::Json(std::string body, int status) {
    FakeHttpReply r = Text(std::move(body), status);
    r.contentType = "application/json";
    return r;
}

FakeHttpReply FakeHttpReply::Bytes(std::string body, std::string contentType) {
    FakeHttpReply r = Text(std::move(body));
    r.contentType = std::move(contentType);
    return r;
}

FakeHttpReply FakeHttpReply::Status(int status, std::string body) { return Text(std::move(body), status); }

FakeHttpReply FakeHttpReply::NeverAnswer() {
    FakeHttpReply r;
    r.neverAnswer = true;
    return r;
}

FakeHttpServer::FakeHttpServer() {
    LoopbackHttpListenerConfig config;
    config.readTimeoutMs = 2000;
    listener_ = std::make_unique<LoopbackHttpListener>([this](const ListenerRequest& r) { return Handle(r); }, config);
    std::string error;
    if (!listener_->Start(&error)) throw std::runtime_error("FakeHttpServer: " + error);
}

FakeHttpServer::~FakeHttpServer() { Stop(); }

void FakeHttpServer::On(std::string method, std::string path, FakeHttpReply reply) {
    OnSequence(std::move(method), std::move(path), {std::move(reply)});
}

void FakeHttpServer::OnSequence(std::string method, std::string path, std::vector<FakeHttpReply> replies) {
    // Handle indexes with replies.size() - 1, which would wrap around for an empty list, so an
    // empty script becomes a single 404.
    if (replies.empty()) replies.push_back(FakeHttpReply::Status(404));
    std::lock_guard lock(mutex_);
    routes_.push_back({std::move(method), std::move(path), std::move(replies), 0, {}});
}

void FakeHttpServer::OnRequest(std::string method, std::string path, Responder responder) {
    std::lock_guard lock(mutex_);
    routes_.push_back({std::move(method), std::move(path), {}, 0, std::move(responder)});
}

void FakeHttpServer::ClearRoutes() {
    std::lock_guard lock(mutex_);
    routes_.clear();
}

std::string FakeHttpServer::BaseUrl() const { return listener_->BaseUrl(); }
std::uint16_t FakeHttpServer::Port() const { return listener_->Port(); }

std::vector<RecordedHttpRequest> FakeHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedHttpRequest> FakeHttpServer::RequestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedHttpRequest> matching;
    for (const auto& r : requests_) {
        if (r.path == path) matching.push_back(r);
    }
    return matching;
}

std::size_t FakeHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::size_t FakeHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : requests_) n += r.path == path ? 1 : 0;
    return n;
}

// The count is the total since construction, not since this call: after 3 requests, waiting for 2
// more means passing 5. False means the limit ran out first.
bool FakeHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

void FakeHttpServer::Stop() {
    {
        // Setting the flag under the mutex keeps a held handler from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    listener_->Stop();
}

bool FakeHttpServer::Matches(const Route& route, const ListenerRequest& request) {
    if (route.method != "*" && route.method != request.method) return false;
    if (!route.path.empty() && route.path.back() == '*') {
        return request.path.compare(0, route.path.size() - 1, route.path, 0, route.path.size() - 1) == 0;
    }
    return route.path == request.path;
}

ListenerResponse FakeHttpServer::Handle(const ListenerRequest& request) {
    FakeHttpReply reply;
    Responder responder;
    bool routed = false;
    {
        std::lock_guard lock(mutex_);
        // Recorded before routing, so requests that end in the 404 below are counted too.
        requests_.push_back(request);
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
            if (!Matches(*it, request)) continue;
            routed = true;
            ++it->served;
            if (it->responder) {
                responder = it->responder;
            } else {
                // With two replies, the first request has served = 1 and takes index 0, the second
                // takes index 1, and the third is capped from 2 back to 1.
                reply = it->replies[std::min(it->served - 1, it->replies.size() - 1)];
            }
            break;
        }
    }
    changed_.notify_all();
    if (!routed) return ListenerResponse{404, "text/plain", "no route for " + request.method + " " + request.path, {}};
    if (responder) {
        // The responder runs without mutex_ held, so it can call On or Requests on this server
        // without deadlock, while other requests are still recorded.
        std::lock_guard lock(responderMutex_);
        reply = responder(request);
    }

    if (reply.neverAnswer || reply.delay.count() > 0) {
        // Waiting releases mutex_, so a held request does not block the others.
        std::unique_lock lock(mutex_);
        const auto released = [this] { return stopping_; };
        if (reply.neverAnswer) {
            changed_.wait(lock, released);
        } else {
            changed_.wait_for(lock, reply.delay, released);
        }
        if (stopping_) return ListenerResponse{503, "text/plain", "server stopping", {}};
    }
    return ListenerResponse{reply.status, reply.contentType, reply.body, reply.headers};
}

}  // namespace scrivora::platform

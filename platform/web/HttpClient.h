#pragma once
// The HTTP client (libcurl). Asynchronous requests run on one worker thread and complete
// on the main thread: the completion is handed to the injected post function (normally
// MainThreadQueue::Post), so callbacks run where game code lives. A blocking form with an
// overall deadline serves the sends at quit.
#include <chrono>
#include <functional>
#include <memory>

#include "platform/runtime/MainThreadQueue.h"
#include "platform/web/HttpClientConfig.h"
#include "platform/web/HttpRequest.h"
#include "platform/web/HttpRequestHandle.h"
#include "platform/web/HttpResponse.h"

namespace scrivora::platform {

// A point in time by which a series of blocking requests must be over.
class HttpDeadline {
public:
    using Clock = std::chrono::steady_clock;
    static HttpDeadline After(std::chrono::milliseconds span) { return HttpDeadline(Clock::now() + span); }
    explicit HttpDeadline(Clock::time_point at) : at_(at) {}

    std::chrono::milliseconds Remaining() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at_ - Clock::now());
        return left.count() > 0 ? left : std::chrono::milliseconds(0);
    }
    bool Expired() const { return Remaining().count() == 0; }

private:
    Clock::time_point at_;
};

class HttpClient {
public:
    using PostFunction = std::function<void(MainThreadQueue::Action)>;
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient(PostFunction postToMainThread, HttpClientConfig config = {});
    HttpClient(MainThreadQueue& mainThread, HttpClientConfig config = {});
    // Cancels transfers still running; no callback of this client runs afterwards, not even
    // one already queued for the main thread. Destroy it on the main thread.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; `onDone` runs once on the main thread unless the request is abandoned.
    HttpRequestHandle Send(HttpRequest request, Callback onDone);

    // Runs the request on the calling thread. Its time-out is the shorter of its own and what
    // is left of `deadline`; with the deadline passed it fails at once as a time-out.
    HttpResponse SendBlocking(const HttpRequest& request, const HttpDeadline& deadline) const;
    HttpResponse SendBlocking(const HttpRequest& request) const;

    const HttpClientConfig& Config() const { return config_; }
    // The deadline for the blocking sends at quit, starting now.
    HttpDeadline QuitDeadline() const { return HttpDeadline::After(config_.quitDeadline); }

    struct Worker;

private:
    HttpClientConfig config_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace scrivora::platform

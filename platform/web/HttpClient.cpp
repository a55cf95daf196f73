// The libcurl client: one worker thread drives every transfer through a multi handle, and
// completions are posted to the main thread unless abandoned.
#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/web/detail/CurlTransfer.h"

namespace scrivora::platform {
namespace {

// Runs HTTP requests either on a worker thread or on the calling thread, following redirects
// itself as a new transfer per hop. Send queues a job under the worker's mutex and wakes the loop
// in Run, which starts jobs, drops abandoned ones, advances the transfers and collects the
// finished ones. Deliver then completes the request state and posts the callback. SendBlocking
// shares only the configuration with this path. Shutdown needs a fixed order: set the stopping
// flag, wake and join the thread, then free the multi handle.
std::chrono::milliseconds EffectiveTimeout(const HttpRequest& request, const HttpClientConfig& config) {
    return request.timeout.count() > 0 ? request.timeout : config.defaultTimeout;
}

// Reported as a connection error with timedOut set, the result SendBlocking gives when no time is
// left for a hop.
HttpResponse TimedOutAtOnce() {
    HttpResponse response;
    response.result = HttpResult::ConnectionError;
    response.error = "Request timeout";
    response.detail = "the overall deadline had passed before the request started";
    response.timedOut = true;
    return response;
}

}  // namespace

// The worker thread drives every asynchronous transfer through one curl multi handle.
struct HttpClient::Worker : std::enable_shared_from_this<HttpClient::Worker> {
    struct Job {
        HttpRequest request;
        std::shared_ptr<HttpRequestState> state;
        Callback callback;
    };
    struct Active {
        std::unique_ptr<detail::CurlTransfer> transfer;
        std::shared_ptr<HttpRequestState> state;
        Callback callback;
        HttpRequest request;  // as sent in this hop
        // Redirects already followed to reach this hop; 0 for the request as first sent.
        long redirects = 0;
    };

    HttpClientConfig config;
    PostFunction post;
    CURLM* multi = nullptr;
    std::mutex mutex;  // guards incoming, stopping and the multi handle's lifetime
    std::vector<Job> incoming;
    bool stopping = false;
    std::map<CURL*, Active> active;  // worker thread only
    std::thread thread;

    // Takes the mutex itself, so callers must have released it. The null test covers request
    // handles that call in after the multi handle is gone.
    void Wake() {
        std::lock_guard lock(mutex);
        if (multi != nullptr) curl_multi_wakeup(multi);
    }

    void Deliver(const std::shared_ptr<HttpRequestState>& state, Callback callback, HttpResponse response) {
        // The state is completed at once on the calling thread, even without a callback; only the
        // callback goes through post.
        state->Complete(response);
        if (!callback || state->abandoned) return;
        // Abandoned, or the client destroyed, after the answer was queued: nothing runs.
        post([state, client = weak_from_this(), callback = std::move(callback), response = std::move(response)] {
            if (state->abandoned || client.expired()) return;
            callback(response);
        });
    }

    void Start(Job job, long redirects = 0) {
        if (job.state->abandoned) return;
        // The time-out is worked out anew for each hop, and a request time-out of zero or less
        // falls back to the configured default.
        auto transfer =
            std::make_unique<detail::CurlTransfer>(job.request, config, EffectiveTimeout(job.request, config));
        if (transfer->SetupFailure()) {
            Deliver(job.state, std::move(job.callback), *transfer->SetupFailure());
            return;
        }
        // Fetched before the transfer is moved into the map, where this handle is the key that
        // CollectFinished looks up.
        CURL* easy = transfer->Handle();
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            HttpResponse failed;
            failed.result = HttpResult::DataProcessingError;
            failed.error = "HTTP client could not start the transfer";
            Deliver(job.state, std::move(job.callback), std::move(failed));
            return;
        }
        active.emplace(easy, Active{std::move(transfer), std::move(job.state), std::move(job.callback),
                                    std::move(job.request), redirects});
    }

    void DropAbandoned() {
        for (auto it = active.begin(); it != active.end();) {
            if (it->second.state->abandoned) {
                // The easy handle must leave the multi handle before erasing the entry destroys
                // its transfer.
                curl_multi_remove_handle(multi, it->first);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = active.find(message->easy_handle);
            if (it == active.end()) continue;
            // Copied out first because libcurl's message does not survive removing the handle.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, it->first);
            // The entry leaves the map before Start can add the next hop to it, while the local
            // copy keeps the transfer alive for Finish and RedirectUrl.
            Active finished = std::move(it->second);
            active.erase(it);
            HttpResponse response = finished.transfer->Finish(code);
            // With maxRedirects = 2, the hops counted 0 and 1 may be followed; the response of hop
            // 2 is delivered as it is, even if it is another redirect.
            if (finished.redirects < config.maxRedirects) {
                if (auto next = detail::NextRedirect(finished.request, response, finished.transfer->RedirectUrl())) {
                    Start(Job{std::move(*next), std::move(finished.state), std::move(finished.callback)},
                          finished.redirects + 1);
                    continue;
                }
            }
            Deliver(finished.state, std::move(finished.callback), std::move(response));
        }
    }

    void Run() {
        while (true) {
            std::vector<Job> batch;
            {
                std::lock_guard lock(mutex);
                // Tested before the swap, so jobs still waiting at shutdown are never started.
                if (stopping) break;
                batch.swap(incoming);
            }
            for (auto& job : batch) Start(std::move(job));
            DropAbandoned();
            int running = 0;
            curl_multi_perform(multi, &running);
            CollectFinished();
            // Sleeps until there is socket activity, a wake-up or at most a second. A wake-up sent
            // after the swap above is not lost: it makes this call return at once.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Stopped: the remaining transfers end without callbacks.
        for (auto& [easy, entry] : active) {
            curl_multi_remove_handle(multi, easy);
            entry.state->abandoned = true;
        }
        active.clear();
    }
};

HttpClient::HttpClient(PostFunction postToMainThread, HttpClientConfig config)
    : config_(RequireValid(config, "HttpClientConfig")), worker_(std::make_shared<Worker>()) {
    detail::EnsureCurlInitialised();
    worker_->config = config_;
    worker_->post = std::move(postToMainThread);
    worker_->multi = curl_multi_init();
    if (worker_->multi == nullptr) {
        RuntimeLog::Error("[Web] HTTP client could not start: no curl multi handle");
        return;
    }
    // Config, post function and multi handle are set before the thread starts, so it can read them
    // without the lock. It gets a raw pointer because a shared one would keep the worker alive and
    // defeat the expired() test in Deliver; the destructor joins before letting go of the worker.
    worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

// The queue is captured by reference and must stay alive as long as the client can post to it.
HttpClient::HttpClient(MainThreadQueue& mainThread, HttpClientConfig config)
    : HttpClient([&mainThread](MainThreadQueue::Action action) { mainThread.Post(std::move(action)); },
                 std::move(config)) {}

HttpClient::~HttpClient() {
    {
        // This scope has to close before Wake, which locks the same non-recursive mutex.
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    worker_->Wake();
    if (worker_->thread.joinable()) worker_->thread.join();
    // A request handle may still call Wake from elsewhere; the lock makes it see either a live
    // multi handle or null.
    std::lock_guard lock(worker_->mutex);
    if (worker_->multi != nullptr) curl_multi_cleanup(worker_->multi);
    worker_->multi = nullptr;
}

HttpRequestHandle HttpClient::Send(HttpRequest request, Callback onDone) {
    auto state = std::make_shared<HttpRequestState>();
    // The request state can outlive the client, so it holds the worker weakly and waking becomes a
    // no-op once the worker is gone.
    std::weak_ptr<Worker> weak = worker_;
    state->wakeWorker = [weak] {
        if (auto worker = weak.lock()) worker->Wake();
    };
    // Without a multi handle there is no thread to take the job, so the failure goes through
    // Deliver, and the callback is posted as usual.
    if (worker_->multi == nullptr) {
        HttpResponse failed;
        failed.result = HttpResult::DataProcessingError;
        failed.error = "HTTP client is not running";
        worker_->Deliver(state, std::move(onDone), std::move(failed));
        return HttpRequestHandle(state);
    }
    {
        std::lock_guard lock(worker_->mutex);
        worker_->incoming.push_back({std::move(request), state, std::move(onDone)});
    }
    worker_->Wake();
    return HttpRequestHandle(state);
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request, const HttpDeadline& deadline) const {
    HttpRequest hop = request;
    for (long redirects = 0;; ++redirects) {
        const auto left = deadline.Remaining();
        if (left.count() == 0) return TimedOutAtOnce();
        // With 300 ms left and a 10 s time-out, this hop gets 300 ms; if it takes 200 ms, a
        // redirect gets at most the remaining 100.
        detail::CurlTransfer transfer(hop, config_, std::min(EffectiveTimeout(hop, config_), left));
        if (transfer.SetupFailure()) return *transfer.SetupFailure();
        HttpResponse response = transfer.Finish(curl_easy_perform(transfer.Handle()));
        if (redirects >= config_.maxRedirects) return response;
        auto next = detail::NextRedirect(hop, response, transfer.RedirectUrl());
        if (!next) return response;
        hop = std::move(*next);
    }
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request) const {
    // One time-out covers the whole redirect chain here, unlike Send, where each hop gets its own.
    return SendBlocking(request, HttpDeadline::After(EffectiveTimeout(request, config_)));
}

}  // namespace scrivora::platform

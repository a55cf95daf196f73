#pragma once
// Refers to an HTTP request sent through HttpClient. Abandon() gives the request up: the
// transfer is cancelled and its completion callback never runs, even when the answer is
// already on its way to the main thread. Abandon on the main thread (where completions run).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/runtime/Callback.h"
#include "platform/web/HttpResponse.h"

namespace scrivora::platform {

struct HttpRequestState {
    std::atomic<bool> abandoned{false};
    std::atomic<bool> done{false};
    std::mutex mutex;
    HttpResponse response;        // valid once done
    Callback<void()> wakeWorker;  // set by the client: lets Abandon cancel the transfer

    void Complete(HttpResponse r) {
        {
            std::lock_guard lock(mutex);
            response = std::move(r);
        }
        done = true;
    }
};

class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<HttpRequestState> state) : state_(std::move(state)) {}

    bool IsEmpty() const { return !state_; }
    // The answer (or failure) has arrived; the callback may still be queued for the main thread.
    bool IsDone() const { return state_ && state_->done.load(); }
    bool IsAbandoned() const { return state_ && state_->abandoned.load(); }

    // The outcome once done; none before.
    std::optional<HttpResponse> Response() const {
        if (!IsDone()) return std::nullopt;
        std::lock_guard lock(state_->mutex);
        return state_->response;
    }

    void Abandon() {
        if (!state_ || state_->abandoned.exchange(true)) return;
        if (state_->wakeWorker) state_->wakeWorker();
    }

private:
    std::shared_ptr<HttpRequestState> state_;
};

}  // namespace scrivora::platform

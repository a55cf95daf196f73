#pragma once
// Awaiting an HTTP request from a timed step:
//
//   TimedStep FetchRelays(HttpClient& http) {
//       HttpResponse response = co_await AwaitWebRequest(http, HttpRequest::Get(url));
//       if (!response.Succeeded()) ...
//   }
//
// The step resumes on the main thread with the response. If the step dies first (stopped
// by its handle, its component disabled or destroyed) the request is abandoned: the
// transfer is cancelled and nothing is called back. The client must outlive the wait and
// post its completions to the runtime's MainThreadQueue.
#include <utility>

#include "platform/runtime/AwaitCallback.h"
#include "platform/web/HttpClient.h"

namespace scrivora::platform {

inline AwaitCallback<HttpResponse> AwaitWebRequest(HttpClient& client, HttpRequest request) {
    return AwaitCallback<HttpResponse>(
        [&client, request = std::move(request)](StepResumer<HttpResponse> resume) mutable {
            HttpRequestHandle handle =
                client.Send(std::move(request), [resume](const HttpResponse& response) { resume.Resume(response); });
            resume.OnDropped([handle]() mutable { handle.Abandon(); });
        });
}

}  // namespace scrivora::platform

#pragma once
// One request of a report routine, awaited from its timed step. With `async` the step
// yields while the request runs; without it the request blocks in place (bounded by the
// deadline) and the step goes on without suspending, so a routine run synchronously never
// waits on the frame loop.
#include <optional>
#include <utility>

#include "core/log/LogHelper.h"
#include "platform/runtime/AwaitCallback.h"
#include "platform/web/AwaitWebRequest.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

inline platform::AwaitCallback<platform::HttpResponse> ReportWebCall(platform::HttpClient& http,
                                                                     platform::HttpRequest request, bool async,
                                                                     std::optional<platform::HttpDeadline> deadline) {
    if (async) return platform::AwaitWebRequest(http, std::move(request));
    return platform::AwaitCallback<platform::HttpResponse>(
        [&http, request = std::move(request), deadline](platform::StepResumer<platform::HttpResponse> resume) {
            resume.Resume(deadline ? http.SendBlocking(request, *deadline) : http.SendBlocking(request));
        });
}

// What LogHelper::LogFailedRequest shows of a response.
inline FailedRequestInfo FailedRequestOf(const platform::HttpResponse& response) {
    FailedRequestInfo info;
    info.responseCode = response.statusCode;
    info.result = platform::ToString(response.result);
    info.error = response.error;
    info.downloadedText = response.body;
    info.downloadError = response.detail;
    return info;
}

}  // namespace scrivora

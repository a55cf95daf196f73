#pragma once
// The outcome of one HTTP request. A request that got an answer keeps its status, headers
// and body even when the status is an error (4xx/5xx), so callers can read the service's
// error text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/HttpRequest.h"

namespace scrivora::platform {

enum class HttpResult {
    InProgress,
    Success,              // an answer with a status below 400
    ConnectionError,      // no answer: refused, unresolved, timed out, cut off
    ProtocolError,        // an answer with status 400 or above
    DataProcessingError,  // the answer could not be taken in (too large, bad request set-up)
};

const char* ToString(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    std::int64_t statusCode = 0;  // 0 when no answer arrived
    std::string error;            // empty on success; short reason otherwise
    std::string detail;           // the HTTP library's own wording of a failure, for logs
    std::string body;
    std::vector<HttpHeader> headers;  // of the final answer, in arrival order
    bool timedOut = false;            // a ConnectionError because the time-out passed

    bool Succeeded() const { return result == HttpResult::Success; }
    // First header of that name, compared without regard to case.
    std::optional<std::string> FindHeader(std::string_view name) const;
};

}  // namespace scrivora::platform

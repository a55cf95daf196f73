#pragma once
// One libcurl transfer built from an HttpRequest: sets up the easy handle, collects the
// answer within the size limit and turns the outcome into an HttpResponse. Used by the
// asynchronous client's worker and by the blocking send (platform/web sources only).
#include <curl/curl.h>

#include <chrono>
#include <optional>

#include "platform/web/HttpClientConfig.h"
#include "platform/web/HttpRequest.h"
#include "platform/web/HttpResponse.h"

namespace scrivora::platform::detail {

void EnsureCurlInitialised();

// The request to send next when `response` redirects within the same origin (scheme, host
// and port); none for any other answer, and for redirects to another origin, which are
// handed to the caller unfollowed so that our headers never reach a host we did not name.
std::optional<HttpRequest> NextRedirect(const HttpRequest& request, const HttpResponse& response,
                                        const std::string& redirectUrl);

class CurlTransfer {
public:
    CurlTransfer(const HttpRequest& request, const HttpClientConfig& config, std::chrono::milliseconds timeout);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return easy_; }
    // Set when the request could not be set up; the transfer must then not be started.
    const std::optional<HttpResponse>& SetupFailure() const { return setupFailure_; }
    HttpResponse Finish(CURLcode code);
    // After Finish: where a redirect answer points (absolute), or empty.
    const std::string& RedirectUrl() const { return redirectUrl_; }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    void Fail(std::string error);

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_slist* resolveList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string requestBody_;
    std::size_t maxBody_;
    bool bodyTooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::optional<HttpResponse> setupFailure_;
    std::string redirectUrl_;
    HttpResponse response_;
};

}  // namespace scrivora::platform::detail

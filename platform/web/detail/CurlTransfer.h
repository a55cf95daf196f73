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

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    void Fail(std::string error);

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string requestBody_;
    std::size_t maxBody_;
    bool bodyTooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::optional<HttpResponse> setupFailure_;
    HttpResponse response_;
};

}  // namespace scrivora::platform::detail

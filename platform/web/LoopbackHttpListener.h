#pragma once
// A small HTTP server on 127.0.0.1 only, for sign-in redirects and for local test services.
// The handler runs on the listener's own threads (several requests may be handled at once):
// post to the main thread for anything that touches game state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/HttpRequest.h"

namespace scrivora::platform {

struct ListenerRequest {
    std::string method;             // "GET", "POST", ...
    std::string path;               // without the query, percent-decoded
    std::string target;             // the request target as sent (not decoded, with the query)
    std::vector<FormField> params;  // query parameters and URL-encoded form fields, decoded
    std::vector<HttpHeader> headers;
    std::string body;
    std::vector<MultipartPart> parts;  // of a multipart/form-data body

    std::optional<std::string> FindHeader(std::string_view name) const;
    std::optional<std::string> FindParam(std::string_view name) const;
    const MultipartPart* FindPart(std::string_view name) const;
};

struct ListenerResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::vector<HttpHeader> headers;
};

struct LoopbackHttpListenerConfig {
    std::uint16_t port = 0;  // 0: the system picks one
    std::size_t maxRequestBodyBytes = 8u * 1024u * 1024u;
    int readTimeoutMs = 5000;
    int keepAliveTimeoutMs = 1000;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (maxRequestBodyBytes == 0) return "maxRequestBodyBytes must be above 0";
        if (readTimeoutMs <= 0) return "readTimeoutMs must be above 0";
        if (keepAliveTimeoutMs <= 0) return "keepAliveTimeoutMs must be above 0";
        return {};
    }
};

class LoopbackHttpListener {
public:
    using Handler = std::function<ListenerResponse(const ListenerRequest&)>;

    explicit LoopbackHttpListener(Handler handler, LoopbackHttpListenerConfig config = {});
    ~LoopbackHttpListener();
    LoopbackHttpListener(const LoopbackHttpListener&) = delete;
    LoopbackHttpListener& operator=(const LoopbackHttpListener&) = delete;

    // Binds 127.0.0.1 and starts serving; false with `error` set when the port is taken.
    bool Start(std::string* error = nullptr);
    // Stops serving; requests being handled finish first.
    void Stop();
    bool IsRunning() const;
    std::uint16_t Port() const;
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace scrivora::platform

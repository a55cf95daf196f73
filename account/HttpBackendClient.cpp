// Posts each backend operation over HTTP and decodes the answer envelope; an HTTP or backend error
// becomes the failure callback with its code.
#include "account/HttpBackendClient.h"

#include "core/log/LogRedaction.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

// Turns a backend operation into a POST and its response into at most one of two callbacks. Call
// builds the request from the current base address, ticket and pin, so changing one of these
// affects later calls only. DecodeBackendAnswer then reduces status and body to a BackendAnswer
// whose `ok` picks the callback; an unreadable answer carries just a message. A response that
// arrives after the client is destroyed reaches neither callback.
BackendAnswer DecodeBackendAnswer(int httpStatus, std::string_view body) {
    BackendAnswer answer;
    const auto json = platform::ParseJson(body);
    if (!json || !json->is_object()) {
        answer.error.message = httpStatus == 0 ? "no answer from the backend" : "unreadable answer from the backend";
        return answer;
    }
    // A 2xx status alone is not success: without an object under "data" the answer is an error.
    if (httpStatus >= 200 && httpStatus < 300) {
        const auto data = json->find("data");
        if (data == json->end() || !data->is_object()) {
            answer.error.message = "the backend's answer has no data";
            return answer;
        }
        answer.ok = true;
        answer.result = *data;
        return answer;
    }
    const auto code = platform::JsonGet<int>(*json, "errorCode");
    const auto name = platform::JsonGet<std::string>(*json, "error");
    // An error needs both a number and a name of 1 to 128 characters; otherwise just the HTTP
    // status is reported. The message is optional.
    if (!code || !name || name->empty() || name->size() > 128) {
        answer.error.message = "unreadable error from the backend (status " + std::to_string(httpStatus) + ")";
        return answer;
    }
    answer.error.code = *code;
    answer.error.name = *name;
    answer.error.message = platform::JsonGet<std::string>(*json, "errorMessage").value_or("");
    return answer;
}

namespace {

// The host name and port of "scheme://host[:port][/…]"; false when it has no host.
bool HostAndPort(const std::string& url, std::string& host, int& port) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const std::string rest = url.substr(scheme + 3, url.find('/', scheme + 3) - (scheme + 3));
    const auto colon = rest.rfind(':');
    if (rest.empty() || rest.front() == '[') return false;  // an IP literal needs no pin
    host = colon == std::string::npos ? rest : rest.substr(0, colon);
    port = url.compare(0, scheme, "https") == 0 ? 443 : 80;
    if (colon != std::string::npos) {
        const std::string digits = rest.substr(colon + 1);
        // With one to five digits and nothing else, stoi can neither throw nor overflow.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        port = std::stoi(digits);
    }
    return !host.empty();
}

}  // namespace

HttpBackendClient::HttpBackendClient(platform::HttpClient& http, std::string baseAddress,
                                     std::chrono::milliseconds timeout)
    : http_(http), base_(std::move(baseAddress)), timeout_(timeout) {}

HttpBackendClient::~HttpBackendClient() { *alive_ = false; }

void HttpBackendClient::SetSessionTicket(std::string ticket) {
    // Registered first, while `ticket` still holds its text; the next line moves it away.
    LogRedaction::RegisterSecret(ticket);
    ticket_ = std::move(ticket);
}

void HttpBackendClient::Call(std::string_view api, platform::Json request, Success onSuccess, Failure onError) {
    auto post = platform::HttpRequest::Post(base_ + "/Client/" + std::string(api), platform::DumpJson(request),
                                            "application/json");
    post.WithTimeout(timeout_);
    if (!ticket_.empty()) post.WithHeader(kTicketHeader, ticket_);
    std::string host;
    int port = 0;
    if (!pinnedIp_.empty() && HostAndPort(base_, host, port)) post.WithPinnedAddress(host, port, pinnedIp_);
    // The callback holds this weak pointer and no `this`. The client owns the only shared one, so
    // it expires with the client.
    std::weak_ptr<bool> alive = alive_;
    http_.Send(std::move(post), [alive, onSuccess = std::move(onSuccess),
                                 onError = std::move(onError)](const platform::HttpResponse& response) {
        if (alive.expired()) return;
        const BackendAnswer answer = DecodeBackendAnswer(response.statusCode, response.body);
        if (answer.ok) {
            if (onSuccess) onSuccess(answer.result);
        } else if (onError) {
            onError(answer.error);
        }
    });
}

}  // namespace scrivora

// Builders and names of HTTP requests and results.
#include "platform/web/HttpRequest.h"

#include "platform/web/HttpHeaderParsing.h"
#include "platform/web/HttpResponse.h"

namespace scrivora::platform {

// Turns methods and results into fixed texts, builds requests by filling in the defaults of
// HttpRequest, and looks up answer headers. Each builder sets bodyKind together with the one body
// form it stands for, because the transfer code picks the body by bodyKind and ignores the other
// fields. Nothing is checked or encoded here; that happens when the transfer is set up.
const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "InProgress";
}

// The defaults already say GET, no body and a zero time-out, so the URL is all that is set.
HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Delete(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Delete;
    r.url = std::move(url);
    return r;
}

// The body stays Raw even when it is empty, so an empty string still counts as a body of length 0.
HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.bodyKind = BodyKind::Raw;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

// Takes over the raw body set-up of Post; the method must be changed afterwards, since Post sets
// its own.
HttpRequest HttpRequest::Put(std::string url, std::string body, std::string contentType) {
    HttpRequest r = Post(std::move(url), std::move(body), std::move(contentType));
    r.method = HttpMethod::Put;
    return r;
}

// Fields are kept unescaped and in order, repeated names included; escaping them beforehand would
// encode them twice.
HttpRequest HttpRequest::PostForm(std::string url, std::vector<FormField> fields) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.bodyKind = BodyKind::Form;
    r.formFields = std::move(fields);
    return r;
}

HttpRequest HttpRequest::PostMultipart(std::string url, std::vector<MultipartPart> parts) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.bodyKind = BodyKind::Multipart;
    r.parts = std::move(parts);
    return r;
}

// For a repeated header such as Set-Cookie only the first value comes back. An empty string means
// the header is present without a value, nullopt that it is absent.
std::optional<std::string> HttpResponse::FindHeader(std::string_view name) const {
    for (const auto& h : headers) {
        if (EqualsIgnoreCase(h.name, name)) return h.value;
    }
    return std::nullopt;
}

}  // namespace scrivora::platform

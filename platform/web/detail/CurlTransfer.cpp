// Sets up one curl transfer from a request, collects the answer within its size limit and maps
// curl's outcome to a response.
#include "platform/web/detail/CurlTransfer.h"

#include <cctype>
#include <mutex>

#include "platform/web/HttpHeaderParsing.h"

namespace scrivora::platform::detail {
namespace {

// The short failure texts follow the wording game code already matches on ("Request
// timeout", "Cannot connect to destination host", ...).
const char* ConnectionErrorText(CURLcode code) {
    // Several codes share one text, for instance all the TLS ones listed here. Finish therefore
    // also puts curl's own wording in detail, where the exact cause can be read.
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
        case CURLE_SEND_ERROR: return "Failed to transmit data";
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE: return "Failed to receive data";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE: return "Unable to complete SSL connection";
        default: return "Unknown Error";
    }
}

// A fixed table rather than the phrase the server sent, since HTTP/2 answers carry none. A status
// not listed, such as 418, gives "Error".
std::string ReasonPhrase(long status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "Error";
    }
}

}  // namespace

// call_once lets several threads create their first transfer at the same moment: one runs the
// global set-up and the others wait until it is finished.
void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Translates the request into options of one curl handle. Input that can't be sent is recorded
// through Fail and ends the set-up early, which leaves the handle half configured, so a transfer
// with setupFailure_ set must not be run. The timeout argument is used as given; the config's
// default is not looked at here.
CurlTransfer::CurlTransfer(const HttpRequest& request, const HttpClientConfig& config,
                           std::chrono::milliseconds timeout)
    : maxBody_(config.maxResponseBytes) {
    EnsureCurlInitialised();
    easy_ = curl_easy_init();
    if (easy_ == nullptr) {
        Fail("HTTP client could not create a transfer");
        return;
    }

    for (const auto& header : request.headers) {
        // curl sends list entries as they stand, so a value like "a\r\nX: b" would turn into two
        // headers. One bad header fails the whole request instead of being dropped.
        if (!IsValidHeader(header)) {
            Fail("Invalid request header \"" + header.name + "\"");
            return;
        }
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        // curl_slist_append copies the text, so the local line may go out of scope.
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    headerList_ = curl_slist_append(headerList_, "Expect:");

    // curl copies plain string options such as this one, but only keeps pointers to the lists, the
    // error buffer and the POSTFIELDS bytes. Those are therefore members that must live as long as
    // easy_.
    curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    if (!request.pinnedResolve.empty()) {
        resolveList_ = curl_slist_append(resolveList_, request.pinnedResolve.c_str());
        curl_easy_setopt(easy_, CURLOPT_RESOLVE, resolveList_);
    }
    // Without this curl may use signals to time out name lookups, which does not work in a program
    // with several threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    // A URL with another scheme, such as "file:", fails with CURLE_UNSUPPORTED_PROTOCOL instead of
    // reading a local file.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by NextRedirect, not by curl: curl would send our headers
    // (session tickets, shared secrets) on to whatever host a redirect names.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, config.userAgent.c_str());
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");  // any encoding curl can decode
    // curl takes 0 as no limit at all, so zero and negative values are raised to 1 ms.
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, timeout.count())));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    // Both callbacks get this object's address, so it must not move while the handle exists.
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);

    switch (request.bodyKind) {
        case HttpRequest::BodyKind::None: break;
        case HttpRequest::BodyKind::Raw:
            // Copied into the member because POSTFIELDS below keeps only a pointer, and the
            // caller's request may be gone before the transfer ends.
            requestBody_ = request.body;
            if (!request.contentType.empty()) {
                // The content type is not part of request.headers, so the loop above has not
                // checked it.
                if (!IsValidHeader({"Content-Type", request.contentType})) {
                    Fail("Invalid content type");
                    return;
                }
                headerList_ = curl_slist_append(headerList_, ("Content-Type: " + request.contentType).c_str());
            }
            break;
        case HttpRequest::BodyKind::Form:
            // Builds name=value pairs joined by '&': the fields {"a b", "1&2"} and {"c", ""}
            // become "a%20b=1%262&c=". For length 0 curl measures the text itself, which works
            // because data() ends in NUL.
            for (const auto& field : request.formFields) {
                char* name = curl_easy_escape(easy_, field.name.data(), static_cast<int>(field.name.size()));
                char* value = curl_easy_escape(easy_, field.value.data(), static_cast<int>(field.value.size()));
                if (name == nullptr || value == nullptr) {
                    // curl_free accepts null, so both can be released whichever of the two failed.
                    curl_free(name);
                    curl_free(value);
                    Fail("Form field could not be encoded");
                    return;
                }
                if (!requestBody_.empty()) requestBody_ += '&';
                requestBody_ += std::string(name) + "=" + value;
                curl_free(name);
                curl_free(value);
            }
            headerList_ = curl_slist_append(headerList_, "Content-Type: application/x-www-form-urlencoded");
            break;
        case HttpRequest::BodyKind::Multipart:
            // curl writes the Content-Type of a multipart body itself, since it picks the
            // boundary; that is why no such header is added here. The part data is copied into
            // mime_.
            mime_ = curl_mime_init(easy_);
            for (const auto& part : request.parts) {
                curl_mimepart* p = curl_mime_addpart(mime_);
                curl_mime_name(p, part.name.c_str());
                curl_mime_data(p, part.data.data(), part.data.size());
                if (!part.fileName.empty()) curl_mime_filename(p, part.fileName.c_str());
                if (!part.contentType.empty()) curl_mime_type(p, part.contentType.c_str());
            }
            curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
            break;
    }
    const bool hasByteBody =
        request.bodyKind == HttpRequest::BodyKind::Raw || request.bodyKind == HttpRequest::BodyKind::Form;
    if (hasByteBody) {
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, requestBody_.data());
        // The explicit size keeps bodies with NUL bytes whole; without it curl would measure the
        // body with strlen.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    }
    // Runs after the body options because POSTFIELDS and MIMEPOST switch curl to POST.
    // CUSTOMREQUEST then changes only the word sent, so a GET, PUT or DELETE with a body still
    // sends that body.
    switch (request.method) {
        case HttpMethod::Get:
            if (request.bodyKind != HttpRequest::BodyKind::None) curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "GET");
            break;
        case HttpMethod::Post:
            if (request.bodyKind == HttpRequest::BodyKind::None) {
                // An empty body of size 0 is what makes curl send a POST here; with no body option
                // it would send a GET.
                curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, "");
                curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
            }
            break;
        case HttpMethod::Put:
        case HttpMethod::Delete: curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, ToString(request.method)); break;
    }
    // Handed over once the body cases above have added their Content-Type lines.
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
}

// The handle goes first, because it still refers to the mime data and both lists. A set-up that
// ended early leaves some of these null.
CurlTransfer::~CurlTransfer() {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    if (mime_ != nullptr) curl_mime_free(mime_);
    if (headerList_ != nullptr) curl_slist_free_all(headerList_);
    if (resolveList_ != nullptr) curl_slist_free_all(resolveList_);
}

// Set-up errors look like other responses to the caller: DataProcessingError with status 0. The
// constructor has to return after calling this, as nothing here stops it.
void CurlTransfer::Fail(std::string error) {
    HttpResponse failed;
    failed.result = HttpResult::DataProcessingError;
    failed.error = std::move(error);
    setupFailure_ = std::move(failed);
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
    // bytes held, 2 more are taken and 3 are refused. The bytes arrive already decompressed, so a
    // small compressed answer can't get round the limit.
    if (transfer->response_.body.size() + bytes > transfer->maxBody_) {
        transfer->bodyTooLarge_ = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->response_.body.append(data, bytes);
    return bytes;
}

// Called by curl once per header line, the status line and the blank end line included. It returns
// the full count even for lines it ignores, since any other number makes curl abort the transfer.
size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (ParseStatusLine(line)) {
        // A new answer starts (after a redirect or an interim 1xx): keep the last one's only.
        transfer->response_.headers.clear();
    } else if (auto header = ParseHeaderLine(line)) {
        constexpr std::size_t kMaxHeaders = 256;  // a server cannot grow this without bound
        // Headers past the limit are dropped without failing the transfer, so FindHeader will not
        // see them.
        if (transfer->response_.headers.size() < kMaxHeaders) transfer->response_.headers.push_back(std::move(*header));
    }
    return bytes;
}

// Turns the collected answer and curl's code into the final response. It moves response_ out, so
// call it once, after the transfer has ended.
HttpResponse CurlTransfer::Finish(CURLcode code) {
    HttpResponse response = std::move(response_);
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    char* redirect = nullptr;
    // With redirects not followed, curl reports here the absolute URL that the Location header
    // leads to. The string belongs to the handle, so it is copied for NextRedirect.
    if (code == CURLE_OK && curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK &&
        redirect != nullptr) {
        redirectUrl_ = redirect;
    }
    // Must come before the check of code: the refusal in OnBody ends the transfer with a write
    // error, which would otherwise be reported as a ConnectionError with "Unknown Error".
    if (bodyTooLarge_) {
        response.result = HttpResult::DataProcessingError;
        response.error = "Response body is larger than " + std::to_string(maxBody_) + " bytes";
        response.body.clear();
    } else if (code != CURLE_OK) {
        // The status and whatever arrived before the failure stay in the response, so an answer
        // cut off in its body can show status 200 with this result.
        response.result = HttpResult::ConnectionError;
        response.error = ConnectionErrorText(code);
        // curl does not fill the buffer for every failure; the general text for the code stands in
        // then.
        response.detail = errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_easy_strerror(code);
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    } else if (status >= 400) {
        response.result = HttpResult::ProtocolError;
        // The "HTTP/1.1" is fixed text, whatever version was used: 404 gives "HTTP/1.1 404 Not
        // Found".
        response.error = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status);
    } else {
        // Statuses below 400 end here, so a 302 that is not followed reaches the caller as
        // Success.
        response.result = HttpResult::Success;
    }
    return response;
}

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

std::optional<Origin> OriginOf(const std::string& url) {
    CURLU* handle = curl_url();
    if (handle == nullptr) return std::nullopt;
    std::optional<Origin> origin;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // The default-port flag fills in 443 or 80 when the URL names no port. If one call fails
        // the later ones are skipped and their pointers stay null, which the curl_free calls below
        // accept.
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = Origin{scheme, host, port};
            for (auto* part : {&origin->scheme, &origin->host}) {
                for (char& c : *part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(handle);
    return origin;
}

}  // namespace

// Builds the request for the next hop, or nullopt when the answer in hand is the final one. Hops
// are not counted here, so the caller has to keep to maxRedirects.
std::optional<HttpRequest> NextRedirect(const HttpRequest& request, const HttpResponse& response,
                                        const std::string& redirectUrl) {
    const auto status = response.statusCode;
    const bool isRedirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!isRedirect || redirectUrl.empty()) return std::nullopt;
    const auto from = OriginOf(request.url);
    const auto to = OriginOf(redirectUrl);
    // Scheme and port count as well as the host, so a redirect from http to https on the same host
    // is not followed.
    if (!from || !to || from->scheme != to->scheme || from->host != to->host || from->port != to->port) {
        return std::nullopt;  // another origin: handed back unfollowed, with its Location header
    }
    // The copy keeps headers, time-out and pinned address. That fits because the origin is
    // unchanged: the headers go to the same server, and the pin still names the right host and
    // port.
    HttpRequest next = request;
    next.url = redirectUrl;
    // 303, and 301/302 after a POST, continue as a GET without body (what browsers do).
    if (status == 303 || ((status == 301 || status == 302) && request.method == HttpMethod::Post)) {
        // In the remaining cases method and body are repeated: a 307 after a POST posts again, and
        // a 302 after a PUT stays a PUT. A 303 after a DELETE does become a GET.
        next.method = HttpMethod::Get;
        next.bodyKind = HttpRequest::BodyKind::None;
        next.body.clear();
        next.contentType.clear();
        next.formFields.clear();
        next.parts.clear();
    }
    return next;
}

}  // namespace scrivora::platform::detail

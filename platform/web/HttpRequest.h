#pragma once
// An HTTP request as the game builds it: method, URL, headers, one body form (raw bytes,
// URL-encoded form fields or multipart parts) and a per-attempt time-out.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace scrivora::platform {

enum class HttpMethod { Get, Post, Put, Delete };

const char* ToString(HttpMethod method);

struct HttpHeader {
    std::string name;
    std::string value;
};

struct FormField {
    std::string name;
    std::string value;
};

// One part of a multipart/form-data body; a part with a file name is sent as a file.
struct MultipartPart {
    std::string name;
    std::string data;
    std::string fileName;     // empty: a plain field
    std::string contentType;  // empty: the library's default
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;  // sent in this order

    enum class BodyKind { None, Raw, Form, Multipart };
    BodyKind bodyKind = BodyKind::None;
    std::string body;         // Raw
    std::string contentType;  // Raw
    std::vector<FormField> formFields;
    std::vector<MultipartPart> parts;

    // Time-out of this attempt; zero takes the client's default.
    std::chrono::milliseconds timeout{0};
    // Pins the URL's host name to an IP address for this request ("host:port:address"): the
    // URL, and so the certificate name checked, stay as they are.
    std::string pinnedResolve;

    static HttpRequest Get(std::string url);
    static HttpRequest Delete(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
    static HttpRequest Put(std::string url, std::string body, std::string contentType);
    static HttpRequest PostForm(std::string url, std::vector<FormField> fields);
    static HttpRequest PostMultipart(std::string url, std::vector<MultipartPart> parts);

    HttpRequest& WithHeader(std::string name, std::string value) {
        headers.push_back({std::move(name), std::move(value)});
        return *this;
    }
    HttpRequest& WithPinnedAddress(const std::string& host, int port, const std::string& address) {
        pinnedResolve = host + ":" + std::to_string(port) + ":" +
                        (address.find(':') != std::string::npos ? "[" + address + "]" : address);
        return *this;
    }
    HttpRequest& WithTimeout(std::chrono::milliseconds limit) {
        timeout = limit;
        return *this;
    }
};

}  // namespace scrivora::platform

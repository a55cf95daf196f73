/*
 * Fills HTTP responses from text or records and decodes request bodies into records; Read sends no
 * reply itself, so its caller must answer when it returns false.
 */
#pragma once
// Plain-text and Protocol Buffers answers and bodies of the route groups.
#include <httplib.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/codec/ProtoCodec.h"

namespace scrivora::routes {

inline void Text(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain");
}

template <platform::proto::Record T>
void Proto(httplib::Response& response, const T& message) {
    const platform::Bytes bytes = platform::proto::Encode(message);
    response.status = 200;
    // Built from the iterator pair, the body keeps its full length even where the encoding holds
    // zero bytes.
    response.set_content(std::string(bytes.begin(), bytes.end()), "application/x-protobuf");
}

template <platform::proto::Record T>
bool Read(const httplib::Request& request, T& message) {
    // Views the body in place, so the request must stay alive while it is decoded.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(request.body.data());
    return static_cast<bool>(platform::proto::DecodeInto(std::span(bytes, request.body.size()), message));
}

}  // namespace scrivora::routes

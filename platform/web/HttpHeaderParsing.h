#pragma once
// Parsing of the header lines of an HTTP answer (outside input) and checks of the headers we
// send, so that a value taken from elsewhere cannot add lines to a request.
#include <optional>
#include <string_view>

#include "platform/web/HttpRequest.h"

namespace scrivora::platform {

// "HTTP/1.1 404 Not Found" -> 404; none for anything else.
std::optional<int> ParseStatusLine(std::string_view line);

// "Name: value\r\n" -> {Name, value} with surrounding blanks trimmed; none for a line that
// is not a header (the status line, the blank end line, a line without a valid name).
std::optional<HttpHeader> ParseHeaderLine(std::string_view line);

// A token name (RFC 9110) and a value without CR, LF or NUL.
bool IsValidHeader(const HttpHeader& header);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace scrivora::platform

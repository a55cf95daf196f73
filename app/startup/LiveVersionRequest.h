#pragma once
// The version gate's lobby request until the lobby's service client is wired to it: one
// GET of "<address>/liveVersion/<endpoint>" with a 4 s time-out, answering the body of a
// 200 or nothing. Each call before the first success moves on to the next address; after
// a success it keeps that address.
#include <memory>
#include <string>
#include <vector>

#include "app/startup/VersionCheckHandler.h"

namespace scrivora {

namespace platform {
class HttpClient;
}

// Addresses with their scheme ("http://127.0.0.1:8080"); the request holds `http` and
// must not outlive it.
VersionCheckServices LiveVersionOverHttp(platform::HttpClient& http, std::vector<std::string> addresses);

}  // namespace scrivora

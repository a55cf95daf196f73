#pragma once
// Tunables of the HTTP client.
#include <chrono>
#include <cstddef>
#include <string>

namespace scrivora::platform {

struct HttpClientConfig {
    // Per-attempt time-out when a request names none: services that hang must not hold a
    // caller for ever.
    std::chrono::milliseconds defaultTimeout{10000};
    // Overall limit of the blocking sends made while the program quits (log upload and the
    // like), so that quitting can never hang on an unreachable service.
    std::chrono::milliseconds quitDeadline{5000};
    // Largest answer body taken in; a larger one fails as DataProcessingError instead of
    // filling memory (bodies are outside input).
    std::size_t maxResponseBytes = 64u * 1024u * 1024u;
    // Redirects followed within the same origin; one to another origin is never followed
    // (the caller gets the 3xx answer with its Location header).
    long maxRedirects = 8;
    std::string userAgent = "Scrivora";
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (defaultTimeout.count() <= 0) return "defaultTimeout must be above 0";
        if (quitDeadline.count() < 0) return "quitDeadline must not be negative";
        if (maxResponseBytes == 0) return "maxResponseBytes must be above 0";
        if (maxRedirects < 0) return "maxRedirects must not be negative";
        return {};
    }
};

}  // namespace scrivora::platform

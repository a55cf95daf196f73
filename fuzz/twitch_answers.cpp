// Outside bytes as a token-check reply and as a callback query. Neither faults; a valid
// check names a login, and an accepted callback carries both tokens.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/codec/TextEncoding.h"
#include "streaming/TwitchAuthValidator.h"
#include "streaming/TwitchPrompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ParseTwitchValidationResponse(text);
    platform::HttpResponse reply;
    // Result and status are fixed at success with the raw input as the body, so between runs only
    // the body varies for Judge.
    reply.result = platform::HttpResult::Success;
    reply.statusCode = 200;
    reply.body = text;
    for (const bool lifetime : {false, true}) {
        const auto result = TwitchAuthValidator::Judge(reply, "abcdefghijklmnopqrstuvwxyz0123", lifetime);
        if (result.valid && result.response.Login.empty()) std::abort();
    }

    platform::ListenerRequest request;
    request.method = "GET";
    request.path = "/";
    // Splits at '&' and takes at least one pass, even for empty text. For "a=1&b" the first pass
    // ends at 3 and sets from to 4; the second ends at 5 and sets from to 6, past the size, which
    // stops the loop.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('&', from), text.size());
        const std::string pair = text.substr(from, end - from);
        from = end + 1;
        const std::size_t equals = pair.find('=');
        const auto name = platform::UrlDecode(pair.substr(0, equals), platform::SpaceEncoding::Plus);
        // A pair without '=' is a name with an empty value, and a later '=' stays in the value:
        // "a=b=c" gives "a" and "b=c".
        const auto value = platform::UrlDecode(equals == std::string::npos ? "" : pair.substr(equals + 1),
                                               platform::SpaceEncoding::Plus);
        // A pair is dropped when either half fails to decode.
        if (name && value) request.params.push_back({*name, *value});
    }
    TwitchSettings settings;
    settings.identityBaseUrl = "http://127.0.0.1:9";
    settings.clientId = "abcdefghijklmnopqrstuvwxyz0123";
    const auto verdict = TwitchPrompt::CheckCallback(request, settings, 1893456000);
    if (verdict.accepted && (verdict.accessToken.empty() || verdict.idToken.empty())) std::abort();
    if (!verdict.accepted && verdict.warning.empty()) std::abort();
    return 0;
}

// Outside bytes as the query of a login return address. The query is decoded as the
// loopback and deep-link channels decode it; a success must carry every session field,
// and the encoder's output must decode to what it was made from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "account/browser/AuthProxyBridge.h"
#include "account/browser/AuthProxyLoginResult.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    const std::string query(reinterpret_cast<const char*>(data), size);
    const AuthProxyLoginResult result(AuthProxyLoginResult::ParseQuery(query));
    if (result.IsSuccess()) {
        const auto& r = *result.Response;
        if (r.SessionTicket.empty() || r.PlayfabId.empty() || r.EntityToken.empty() || r.EntityId.empty()) std::abort();
        const auto again = AuthProxyLoginResult::DecodeResponse(AuthProxyLoginResult::EncodeResponse(r));
        if (!again || again->SessionTicket != r.SessionTicket || again->FailureType != r.FailureType) std::abort();
    }
    (void)AuthProxyLoginResult::DecodeResponse(query);
    // The deep-link channel: a bridge whose attempt runs takes the query once.
    AuthProxyBridge::Hooks hooks;
    std::string opened;
    hooks.openUrl = [&opened](const std::string& url, std::string*) {
        opened = url;
        return true;
    };
    hooks.useLoopback = false;
    AuthProxyBridge bridge(hooks);
    int answers = 0;
    bridge.Login("https://proxy.invalid/steam", false, std::nullopt, [&answers](AuthProxyLoginResult) { ++answers; });
    const std::size_t from = opened.find("zoReturnUri=") + 12;
    const std::string callback = opened.substr(from, opened.find('&', from) - from);
    bridge.HandleDeepLinkCall(callback + "?" + query);
    bridge.HandleDeepLinkCall(callback + "?" + query);
    if (answers != 1 || bridge.LoginInProgress()) std::abort();
    return 0;
}

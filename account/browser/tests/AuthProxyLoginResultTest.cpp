// Tests the proxy's verdict decoding (with blanks that were "+") and the bridge's start address and
// deep-link handling.
#include "account/browser/AuthProxyLoginResult.h"

#include <gtest/gtest.h>

#include "account/browser/AuthProxyBridge.h"
#include "platform/codec/TextEncoding.h"

namespace scrivora {
namespace {

using LoginError = AuthProxyLoginResult::LoginError;

// Checks how the proxy's answer becomes a login error, and which addresses the bridge builds and
// accepts. Encoded packs JSON as the proxy's value travels: Base64 first, then URL escaping, so
// that "+", "/" and "=" survive in a query. The verdict table goes through ParseQuery and the
// result's constructor, while the blanks test calls DecodeResponse directly. The deep-link test
// replaces the browser with a hook that records the address.
std::string Encoded(const std::string& json) { return platform::UrlEncode(platform::Base64Encode(json)); }

// Anything but a whole response with a known verdict must end as IncompleteResponse, so that a
// damaged answer never passes for a login.
TEST(AuthProxyLoginResult, DecodesAndMapsTheProxysVerdict) {
    // The braces are left out so that a case can append its own FailureType: with 3 added, the
    // object decodes to Banned.
    const std::string full = R"("SessionTicket":"T","PlayfabId":"P","EntityToken":"E","EntityId":"I")";
    struct Case {
        std::string query;
        LoginError expected;
    };
    // Verdict 0 means success only when the fields are filled: an empty EntityToken turns it into
    // IncompleteResponse. The same error is expected for 2, which has no mapping, for a number too
    // large for 32 bits, and for a 0 sent as a string.
    const Case cases[] = {
        {"", LoginError::IncompleteResponse},
        {"other=1", LoginError::IncompleteResponse},
        {"loginResult=%%%", LoginError::IncompleteResponse},
        {"loginResult=not*base64", LoginError::IncompleteResponse},
        {"loginResult=" + Encoded("not json"), LoginError::IncompleteResponse},
        {"loginResult=" + Encoded("[1]"), LoginError::IncompleteResponse},
        {"loginResult=" + Encoded("{" + full + "}"), LoginError::IncompleteResponse},  // no verdict
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":0})"), LoginError::None},
        {"loginResult=" +
             Encoded(R"({"SessionTicket":"T","PlayfabId":"P","EntityToken":"","EntityId":"I","FailureType":0})"),
         LoginError::IncompleteResponse},
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":1})"), LoginError::AuthFailed},
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":3})"), LoginError::Banned},
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":4})"), LoginError::AccountNotFound},
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":5})"), LoginError::PlayfabFailed},
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":2})"), LoginError::IncompleteResponse},
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":99999999999})"), LoginError::IncompleteResponse},
        {"loginResult=" + Encoded("{" + full + R"(,"FailureType":"0"})"), LoginError::IncompleteResponse},
    };
    for (const Case& c : cases) {
        const AuthProxyLoginResult result(AuthProxyLoginResult::ParseQuery(c.query));
        EXPECT_EQ(result.Error, c.expected) << c.query;
    }
}

TEST(AuthProxyLoginResult, BlanksInTheValueAreReadAsPlus) {
    // JSON whose Base64 holds a "+": a form decoder on the way turns it into a blank.
    AuthProxyLoginResult::LoginResponse response{"T>>>", "P", "E", "I", 0};
    // The ticket's text is chosen for its place in the JSON: "T>>" starts at byte 18, a three-byte
    // boundary, and encodes to "VD4+".
    const std::string base64 = platform::Base64Encode(
        std::string(R"({"SessionTicket":"T>>>","PlayfabId":"P","EntityToken":"E","EntityId":"I","FailureType":0})"));
    // Without a "+" the replacement below would change nothing and the blanked case would prove
    // nothing.
    ASSERT_NE(base64.find('+'), std::string::npos);
    std::string blanked = base64;
    std::replace(blanked.begin(), blanked.end(), '+', ' ');
    // The untouched value, the blanked one and the encoder's own output must all give back the
    // same ticket.
    for (const std::string& value : {base64, blanked, AuthProxyLoginResult::EncodeResponse(response)}) {
        const auto decoded = AuthProxyLoginResult::DecodeResponse(value);
        ASSERT_TRUE(decoded) << value;
        EXPECT_EQ(decoded->SessionTicket, "T>>>");
    }
}

// A missing slash is added before the query and an existing one is not doubled. The return address
// goes in unescaped, and the flag is spelled "True" or "False".
TEST(AuthProxyBridge, StartAddressGetsOneSlashAndTheFlags) {
    EXPECT_EQ(AuthProxyBridge::BuildStartUrl("https://proxy.example/steam", "http://127.0.0.1:5/n/", true),
              "https://proxy.example/steam/?zoReturnUri=http://127.0.0.1:5/n/&zoCreateAccount=True");
    EXPECT_EQ(AuthProxyBridge::BuildStartUrl("https://proxy.example/steam/", "scrivora://login/n", false),
              "https://proxy.example/steam/?zoReturnUri=scrivora://login/n&zoCreateAccount=False");
    // The extension is matched without regard to case, and an unknown one falls back to plain
    // bytes.
    EXPECT_EQ(AuthProxyBridge::ContentTypeFor("a.CSS"), "text/css");
    EXPECT_EQ(AuthProxyBridge::ContentTypeFor("page.html"), "text/html");
    EXPECT_EQ(AuthProxyBridge::ContentTypeFor("blob.bin"), "application/octet-stream");
    EXPECT_EQ(AuthProxyBridge::TranslatedTexts::FixFormatting("[b]Hi[/b]"), "<b>Hi</b>");
}

TEST(AuthProxyBridge, DeepLinkTakesOnlyThisAttemptsAddress) {
    AuthProxyBridge::Hooks hooks;
    std::string opened;
    // The hook writes to a local by reference, so that string is declared before the bridge and
    // outlives it.
    hooks.openUrl = [&](const std::string& url, std::string*) {
        opened = url;
        return true;
    };
    hooks.useLoopback = false;
    AuthProxyBridge bridge(hooks);
    std::vector<LoginError> results;
    bridge.Login("https://proxy.example/apple", true, std::nullopt,
                 [&](AuthProxyLoginResult r) { results.push_back(r.Error); });
    ASSERT_TRUE(bridge.LoginInProgress());
    const std::string prefix = "https://proxy.example/apple/?zoReturnUri=";
    ASSERT_EQ(opened.rfind(prefix, 0), 0u);
    // The callback address differs per attempt, so it is cut out of the opened address: from the
    // end of the prefix up to the "&" before zoCreateAccount.
    const std::string callback = opened.substr(prefix.size(), opened.find('&') - prefix.size());
    ASSERT_EQ(callback.rfind("scrivora://login/", 0), 0u);
    bridge.HandleDeepLinkCall("scrivora://login?loginResult=x");  // not this attempt's
    bridge.HandleDeepLinkCall("scrivora://login/other?loginResult=x");
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(bridge.LoginInProgress());
    // The attempt's own address ends it even with an empty query; the caller then hears of an
    // incomplete response, once.
    bridge.HandleDeepLinkCall(callback + "?");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], LoginError::IncompleteResponse);
    EXPECT_FALSE(bridge.LoginInProgress());
    // A second link reaches nobody.
    bridge.HandleDeepLinkCall(callback + "?loginResult=x");
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
}  // namespace scrivora

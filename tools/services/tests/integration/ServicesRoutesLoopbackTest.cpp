// The services' tracker routes and translation stand-in over real HTTP on 127.0.0.1: the
// checks a real service makes, the answers the client reads, the stored state.
#include <gtest/gtest.h>

#include "platform/codec/JsonText.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

using platform::HttpRequest;

constexpr const char* kBody =
    R"({"fields":{"project":{"key":"MOBAUTO"},"summary":"s","description":"d","issuetype":{"id":"10009"},)"
    R"("customfield_10042":"Unknown","customfield_10157":"Unknown","customfield_10158":"Unknown",)"
    R"("customfield_10044":2.1022,"customfield_10047":null,"customfield_10045":null}})";

class ServicesRoutesLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    void SetUp() override { StartServices(); }

    platform::HttpResponse Create(const std::string& body,
                                  const std::string& credential = testing::kTrackerCredential) {
        auto request = HttpRequest::Post(Url("/rest/api/2/issue/"), body, "application/json");
        if (!credential.empty()) request.WithHeader("Authorization", "Basic " + credential);
        return Send(std::move(request));
    }
    platform::HttpResponse Attach(const std::string& id, bool token = true, const std::string& field = "file") {
        auto request = HttpRequest::PostMultipart(Url("/rest/api/2/issue/" + id + "/attachments"),
                                                  {{field, "log text", "log_MOBAUTO-1.txt", {}}});
        request.WithHeader("Authorization", std::string("Basic ") + testing::kTrackerCredential);
        if (token) request.WithHeader("X-Atlassian-Token", "no-check");
        return Send(std::move(request));
    }
};

TEST_F(ServicesRoutesLoopbackTest, CreateAnswersIdKeySelfAndReadsBack) {
    const auto created = Create(kBody);
    ASSERT_EQ(created.statusCode, 201) << created.body;
    const auto answer = platform::ParseJson(created.body);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["id"], "10001");
    EXPECT_EQ((*answer)["key"], "MOBAUTO-1");
    EXPECT_EQ((*answer)["self"], Url("/rest/api/2/issue/10001"));
    EXPECT_EQ(Attach("10001").statusCode, 200);

    auto read = HttpRequest::Get(Url("/rest/api/2/issue/10001"));
    read.WithHeader("Authorization", std::string("Basic ") + testing::kTrackerCredential);
    const auto issue = platform::ParseJson(Send(read).body);
    ASSERT_TRUE(issue);
    EXPECT_EQ((*issue)["fields"]["summary"], "s");
    EXPECT_TRUE((*issue)["fields"]["customfield_10047"].is_null());
    ASSERT_EQ((*issue)["attachment"].size(), 1u);
    EXPECT_EQ((*issue)["attachment"][0]["filename"], "log_MOBAUTO-1.txt");
    auto content = HttpRequest::Get((*issue)["attachment"][0]["content"].get<std::string>());
    content.WithHeader("Authorization", std::string("Basic ") + testing::kTrackerCredential);
    EXPECT_EQ(Send(content).body, "log text");
    EXPECT_EQ(Send(HttpRequest::Get(Url("/rest/api/2/issue/10001"))).statusCode, 401)
        << "read-back needs the credential";
}

TEST_F(ServicesRoutesLoopbackTest, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        platform::HttpResponse response;
        int status;
    };
    std::string missingField = kBody;
    missingField.replace(missingField.find("\"summary\":\"s\","), 14, "");
    std::string vpnFilled = kBody;
    vpnFilled.replace(vpnFilled.find("\"customfield_10045\":null"), 24, "\"customfield_10045\":\"x\"");
    const std::vector<Case> cases{
        {"wrong credential", Create(kBody, "d3Jvbmc6Y3JlZA=="), 401},
        {"no credential", Create(kBody, ""), 401},
        {"a prefix of the credential", Create(kBody, std::string(testing::kTrackerCredential).substr(0, 10)), 401},
        {"not JSON", Create("{\"fields\":"), 400},
        {"missing summary", Create(missingField), 400},
        {"vpn filled", Create(vpnFilled), 400},
        {"too large", Create(std::string(300 * 1024, ' ')), 413},
        {"attach to no issue", Attach("10001"), 404},
    };
    for (const auto& c : cases) EXPECT_EQ(c.response.statusCode, c.status) << c.name << ": " << c.response.body;
    EXPECT_TRUE(services->Store().IssueIds().empty());

    ASSERT_EQ(Create(kBody).statusCode, 201);
    EXPECT_EQ(Attach("10001", false).statusCode, 403) << "X-Atlassian-Token is required";
    EXPECT_EQ(Attach("10001", true, "upload").statusCode, 400) << "the part must be named file";
    EXPECT_TRUE(services->Store().Issue(10001)->attachments.empty());
}

TEST_F(ServicesRoutesLoopbackTest, TranslationStandInEchoesAndSaysSo) {
    const auto translate = [this](const std::string& key, const std::string& body) {
        auto request = HttpRequest::Post(Url("/v2/translate"), body, "application/json");
        request.WithHeader("Authorization", "DeepL-Auth-Key " + key);
        return Send(std::move(request));
    };
    const auto echoed = translate(testing::kTranslateKey, R"({"text":["Hallo Welt"],"target_lang":"EN-GB"})");
    ASSERT_EQ(echoed.statusCode, 200) << echoed.body;
    EXPECT_EQ(echoed.body, R"({"translations":[{"detected_source_language":"EN","text":"Hallo Welt"}]})");
    EXPECT_NE(echoed.FindHeader("X-Stand-In"), std::nullopt);
    EXPECT_EQ(translate("wrong-key", R"({"text":["a"],"target_lang":"EN-GB"})").statusCode, 403);
    EXPECT_EQ(translate(testing::kTranslateKey, R"({"text":[],"target_lang":"EN-GB"})").statusCode, 400);
    EXPECT_EQ(translate(testing::kTranslateKey, R"({"text":["a"]})").statusCode, 400);
}

}  // namespace
}  // namespace scrivora

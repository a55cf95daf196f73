// Report translation against the scripted fake service: the request's form, and how each
// kind of reply changes (or keeps) the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/reports/DeepLBridge.h"
#include "app/tests/ReportTestSupport.h"
#include "core/log/LogRedaction.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

class DeepLBridgeTest : public ::testing::Test, protected testing::ReportRig {
protected:
    // The translation is written into the wrapper that is passed in, so the text may be read only
    // after RunStep has returned. Text that gets no translation comes back as it went in. `async`
    // picks the translator's other mode, which has to give the same result.
    std::string Translate(const std::string& text, bool async = false) {
        DeepLBridge::Translateable wrapper{text};
        RunStep(translator->Translate(wrapper, async));
        return wrapper.Text;
    }
    // LogRedaction is reached through a static call and does not belong to the fixture, so what
    // one test leaves in it would carry over to the next.
    void TearDown() override { LogRedaction::ForgetAll(); }
};

TEST_F(DeepLBridgeTest, RequestCarriesOneTextTheTargetAndTheKey) {
    server.On("POST", "/v2/translate",
              FakeHttpReply::Json(R"({"translations":[{"detected_source_language":"DE","text":"Hello"}]})"));
    Make();
    EXPECT_EQ(Translate("Hallo"), "Hallo [Translation: Hello]");
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Requests()[0];
    // The body is compared as a whole string, so the order of the fields and the absence of spaces
    // count too.
    EXPECT_EQ(request.body, R"({"text":["Hallo"],"target_lang":"EN-GB"})");
    EXPECT_EQ(request.FindHeader("Authorization"), "DeepL-Auth-Key 0f1e2d3c-key:fx");
    EXPECT_EQ(request.FindHeader("Content-Type"), "application/json");
}

TEST_F(DeepLBridgeTest, RepliesDecideWhetherATranslationIsAppended) {
    struct Case {
        const char* name;
        FakeHttpReply reply;
        std::string expected;
    };
    const std::string source = "Bonjour 42";
    // Only "first of several" gets a translation appended, taken from its first entry while
    // "Other" is ignored. The other cases keep the source: it is already English, the translation
    // equals it, the list is empty, the service refuses, `text` is a number instead of a string,
    // or the body is no JSON at all.
    const std::vector<Case> cases{
        {"detected as EN", FakeHttpReply::Json(R"({"translations":[{"detected_source_language":"EN","text":"Hi"}]})"),
         source},
        {"identical text",
         FakeHttpReply::Json(R"({"translations":[{"detected_source_language":"FR","text":"Bonjour 42"}]})"), source},
        {"first of several",
         FakeHttpReply::Json(R"({"translations":[{"detected_source_language":"FR","text":"Hello 42"},)"
                             R"({"detected_source_language":"FR","text":"Other"}]})"),
         source + " [Translation: Hello 42]"},
        {"no translations", FakeHttpReply::Json(R"({"translations":[]})"), source},
        {"refused key", FakeHttpReply::Status(403, "Forbidden"), source},
        {"unreadable", FakeHttpReply::Json(R"({"translations":[{"text":7}]})"), source},
        {"not JSON", FakeHttpReply::Text("<html>"), source},
    };
    for (const auto& c : cases) {
        // Drops the route of the case before, so that its reply cannot answer for this one.
        server.ClearRoutes();
        server.On("POST", "/v2/translate", c.reply);
        Make();
        EXPECT_EQ(Translate(source), c.expected) << c.name;
        // Each call wraps its own copy of the source, so the second run does not start from text
        // that already has a translation appended.
        EXPECT_EQ(Translate(source, true), c.expected) << c.name << " (asynchronous)";
    }
}

TEST_F(DeepLBridgeTest, ARefusedKeyIsLoggedWithoutTheKeyAndNoKeyMeansNoRequest) {
    server.On("POST", "/v2/translate", FakeHttpReply::Status(403, "Forbidden"));
    Make();
    {
        testsupport::ScopedLogCapture log;
        Translate("Hallo");
        // Guards the call of back() below, which is undefined on an empty vector.
        ASSERT_FALSE(log.recorder->lines.empty());
        EXPECT_THAT(log.recorder->lines.back(), ::testing::HasSubstr("Unable to get translation"));
        for (const auto& line : log.recorder->lines)
            EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("0f1e2d3c")));
    }
    // The empty second argument leaves the translator without a key. The request count stays at
    // the 1 from the refused call above, which shows that nothing was sent this time.
    Make("YWNjb3VudDp0b2tlbi0x", "");
    EXPECT_EQ(Translate("Hallo"), "Hallo");
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(DeepLResponseTest, TextForms) {
    const auto reply = DeepLResponse::Parse(
        R"({"translations":[{"detected_source_language":"DE","text":"a"},{"detected_source_language":"FR","text":"b"}]})");
    ASSERT_TRUE(reply);
    // The first entry follows the heading's line break directly; the later one is joined with a
    // line break and " - ".
    EXPECT_EQ(reply->ToString(),
              "2 translation(s):\nSrcLanguage: DE | Translated: 'a'\n - SrcLanguage: FR | Translated: 'b'");
    EXPECT_EQ(DeepLBridge::Translateable{"x"}.ToString(), "Translateable { x }");
}

}  // namespace
}  // namespace scrivora

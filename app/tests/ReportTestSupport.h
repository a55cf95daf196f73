#pragma once
// A stepped runtime with an HTTP client, the scripted fake service and the report objects
// wired to it, for the tests of the tracker client, the translation and the log upload.
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/reports/DeepLBridge.h"
#include "app/reports/JiraBridge.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "platform/web/FakeHttpServer.h"

namespace scrivora::testing {

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(SCRIVORA_SOURCE_DIR) + "/app/tests/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReportRig : testsupport::SteppedRuntime {
    platform::FakeHttpServer server;
    platform::HttpClient http{runtime.Queue()};
    JiraBridgeServices services;
    std::unique_ptr<DeepLBridge> translator;
    std::unique_ptr<JiraBridge> jira;
    std::optional<JiraSendOutcome> outcome;

    // Bridges on the fake server; an empty credential or key leaves that part unconfigured.
    void Make(std::string credential = "YWNjb3VudDp0b2tlbi0x", std::string translateKey = "0f1e2d3c-key:fx") {
        translator = std::make_unique<DeepLBridge>(http, DeepLSettings{server.BaseUrl(), std::move(translateKey)});
        JiraBridgeSettings settings;
        settings.issueEndpoint = server.BaseUrl() + "/rest/api/2/issue/";
        settings.credential = std::move(credential);
        jira = std::make_unique<JiraBridge>(http, *translator, settings, services);
    }

    // Runs a send to its end: in place when synchronous, else frame by frame while the
    // answers arrive in real time (bounded).
    void Send(JiraTicket ticket, JiraSendSettings settings) {
        outcome.reset();
        RunStep(jira->SendIssue(std::move(ticket), settings, [this](const JiraSendOutcome& o) { outcome = o; }));
        ASSERT_TRUE(outcome.has_value()) << "the send reported no outcome";
    }
    void RunStep(platform::TimedStep step) {
        auto handle = runner->StartStep(std::move(step));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handle.IsRunning() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.02);
            std::this_thread::yield();
        }
        ASSERT_FALSE(handle.IsRunning()) << "the step did not finish";
    }
};

}  // namespace scrivora::testing

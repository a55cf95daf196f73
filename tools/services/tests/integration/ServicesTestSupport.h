#pragma once
// The local services in-process on a free loopback port, and blocking requests to them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/web/HttpClient.h"
#include "tools/services/ServicesServer.h"
#include "tools/services/ServicesStore.h"

namespace scrivora::testing {

constexpr const char* kTrackerCredential = "dGVzdGVyOnRva2VuLTEyMzQ1";  // "tester:token-12345"
constexpr const char* kTranslateKey = "6a1f0c2e-local-key:fx";

struct ServicesRig {
    ServicesConfig config = [] {
        ServicesConfig c;
        c.trackerCredential = kTrackerCredential;
        c.translateKey = kTranslateKey;
        c.maxRequestBodyBytes = 256 * 1024;
        return c;
    }();
    std::unique_ptr<ServicesServer> services;
    // Blocking requests only: completions are never posted anywhere.
    platform::HttpClient direct{[](platform::MainThreadQueue::Action) {}};

    void StartServices() {
        services = std::make_unique<ServicesServer>(config);
        std::string error;
        ASSERT_TRUE(services->Start(&error)) << error;
    }
    std::string Url(const std::string& path) const { return services->BaseUrl() + path; }
    platform::HttpResponse Send(platform::HttpRequest request) const {
        request.WithTimeout(std::chrono::milliseconds(5000));
        return direct.SendBlocking(request);
    }
};

}  // namespace scrivora::testing

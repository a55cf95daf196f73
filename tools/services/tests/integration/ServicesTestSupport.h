#pragma once
// The local services in-process on a free loopback port, and blocking requests to them.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "account/BackendClient.h"
#include "platform/web/HttpClient.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"
#include "tools/services/ServicesStore.h"

namespace scrivora::testing {

constexpr const char* kTrackerCredential = "dGVzdGVyOnRva2VuLTEyMzQ1";  // "tester:token-12345"
constexpr const char* kTranslateKey = "6a1f0c2e-local-key:fx";

// An account signed up with a nickname, and a live session ticket of it.
struct SignedUpPlayer {
    BackendAccount account;
    std::string ticket;
};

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
    SignedUpPlayer SignUp(const std::string& mail, const std::string& nick) {
        SignedUpPlayer p;
        EXPECT_EQ(services->Backend().SignUp(mail, "a good password", p.account), BackendStore::SignUpResult::Created);
        EXPECT_TRUE(services->Backend().SetDisplayName(p.account.masterId, nick));
        p.account.displayName = nick;
        p.ticket = services->Backend().IssueTicket(p.account.masterId).value_or("");
        return p;
    }
    platform::HttpResponse Send(platform::HttpRequest request) const {
        request.WithTimeout(std::chrono::milliseconds(5000));
        return direct.SendBlocking(request);
    }
};

// Counts the calls per operation on their way to the real client.
struct CountingBackend final : BackendClient {
    explicit CountingBackend(BackendClient& inner) : inner(inner) {}
    BackendClient& inner;
    std::map<std::string, int> calls;
    void Call(std::string_view api, platform::Json request, Success onSuccess, Failure onError) override {
        ++calls[std::string(api)];
        inner.Call(api, std::move(request), std::move(onSuccess), std::move(onError));
    }
    bool IsClientLoggedIn() const override { return inner.IsClientLoggedIn(); }
    void SetSessionTicket(std::string ticket) override { inner.SetSessionTicket(std::move(ticket)); }
    void ForgetLogin() override { inner.ForgetLogin(); }
};

// Runs `frame` until `done`, bounded in real time (the answers come from other threads).
inline void RunFramesUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        frame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(done()) << "the requests did not finish";
}

}  // namespace scrivora::testing

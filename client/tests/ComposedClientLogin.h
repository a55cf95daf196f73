#pragma once
// For whole-client tests against the local services in-process: frames on the real clock
// until something happens (bounded), and a profile whose device an account has linked, as
// the sign-up screens leave it, so the client's start logs in by device.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "app/Bootstrap.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/account/PlayerLogin.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::testing {

// Whether it happened; a failure of the test when it did not.
inline bool RunFramesUntil(platform::Runtime& runtime, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        runtime.RunFrame();
        std::this_thread::yield();
    }
    EXPECT_TRUE(done()) << "did not happen within 20 s";
    return done();
}

// The account now linked to the profile's device; none (with a test failure) when the
// sign-up did not get that far.
inline std::optional<BackendAccount> MakeReturningPlayer(Bootstrap& root, ServicesServer& services) {
    platform::Runtime& runtime = root.Runtime();
    platform::HttpClient http(runtime.Queue());
    auto* object = platform::SceneObject::Create(runtime, "sign-up");
    auto* owner = object->AddComponent<testsupport::RunnerComponent>();
    testsupport::PlayerLogin signUp(http, root.Client().Preferences(), *owner, services.BaseUrl());
    signUp.Start();
    RunFramesUntil(runtime, [&] { return signUp.LoggedIn().has_value(); });
    EXPECT_TRUE(signUp.LoggedIn().value_or(false));
    RunFramesUntil(runtime,
                   [&] { return services.Backend().ByDevice(signUp.platformData.UserOrDeviceId).has_value(); });
    auto account = services.Backend().ByDevice(signUp.platformData.UserOrDeviceId);
    platform::SceneObject::DestroyImmediate(object);
    return account;
}

}  // namespace scrivora::testing

#pragma once
// For the whole-client tests against the local services: frames on the real clock until
// something holds (bounded), and a profile whose device is linked to an account, as the
// sign-up screens leave it, so the client's device login ends logged in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/Bootstrap.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/account/PlayerLogin.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::testing {

inline bool RunFramesUntil(platform::Runtime& runtime, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        runtime.RunFrame();
        std::this_thread::yield();
    }
    return done();
}

inline void MakeReturningPlayer(Bootstrap& root, ServicesServer& services) {
    platform::Runtime& runtime = root.Runtime();
    platform::HttpClient http(runtime.Queue());
    auto* object = platform::SceneObject::Create(runtime, "sign-up");
    auto* owner = object->AddComponent<testsupport::RunnerComponent>();
    testsupport::PlayerLogin signUp(http, root.Client().Preferences(), *owner, services.BaseUrl());
    signUp.Start();
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return signUp.LoggedIn().has_value(); }));
    ASSERT_TRUE(signUp.LoggedIn().value_or(false));
    ASSERT_TRUE(RunFramesUntil(
        runtime, [&] { return services.Backend().ByDevice(signUp.platformData.UserOrDeviceId).has_value(); }));
    platform::SceneObject::DestroyImmediate(object);
}

}  // namespace scrivora::testing

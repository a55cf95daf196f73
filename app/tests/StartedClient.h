/*
 * Builds a whole headless client in one object and steps it by hand. A manual clock drives the
 * runtime, the application runs on the runtime, input and context, and the start-up sits on top of
 * the application, so the order of the members matters. Tests load a scene through the runtime and
 * then call Frames to move the clock and run frames. Two clients built one after the other on the
 * same folder act as two runs by the same player.
 */
#pragma once
// One whole client on a stepped clock with its application and its start-up, as the
// executable builds them, for the start-up tests.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ClientApp.h"
#include "app/ClientContext.h"
#include "app/startup/ClientStartup.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"

namespace scrivora {

struct StartedClient {
    explicit StartedClient(const std::filesystem::path& folder, ClientStartupConfig startupConfig = {})
        : context(Config(folder)) {
        DrawingSortingLayers::RegisterAll();
        ClientAppConfig config;
        config.assetFolder = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
        config.headless = true;
        config.systemLocale = "en_US";
        config.input = &input;
        // Reports each variable as unset, so the environment of the machine cannot change a test.
        config.environment = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
        app = std::make_unique<ClientApp>(runtime, context, std::move(config));
        startup = std::make_unique<ClientStartup>(runtime, *app, std::move(startupConfig));
    }
    ~StartedClient() {
        // The start-up refers to the application, so it goes first, while the runtime, the input
        // and the context still exist.
        startup.reset();
        app.reset();
    }
    static ClientContextConfig Config(const std::filesystem::path& folder) {
        ClientContextConfig config;
        config.name = "ann";
        config.appDataFolder = folder;
        return config;
    }
    void Frames(int count, double seconds = 0.1) {
        // The clock moves before the frame runs, so the first frame already sees the elapsed time.
        // With the default step, Frames(10) covers 1 s.
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds);
            runtime.RunFrame();
        }
    }
    std::string Active() {
        auto* scene = runtime.Scenes().ActiveScene();
        return scene ? scene->Name() : "";
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::Input input;
    ClientContext context;
    std::unique_ptr<ClientApp> app;
    std::unique_ptr<ClientStartup> startup;
};

}  // namespace scrivora

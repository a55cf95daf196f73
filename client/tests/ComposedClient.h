#pragma once
// One whole client composed by the real root as main composes it: headless, a test
// client, in the profile "composed" of the data home `home` (XDG_DATA_HOME is set to it),
// with the addresses of the process environment. `beforeStart` runs once the client's
// context exists and before its application starts (a test prepares the profile there).
// Frames run on the root's real clock; the caller bounds its waits.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "client/ClientComposition.h"
#include "client/tests/ClientRig.h"
#include "net/client/PingService.h"
#include "platform/netio/IoService.h"

namespace scrivora::testing {

class ComposedClient {
public:
    explicit ComposedClient(const std::filesystem::path& home,
                            const std::function<void(Bootstrap&)>& beforeStart = {}) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        DeclareOnce();
        composition = std::make_unique<ClientComposition>(kAssets);
        BootOptions boot;
        boot.profile = "composed";
        boot.headless = true;
        boot.testClient = true;
        root = std::make_unique<Bootstrap>(boot);
        if (beforeStart) beforeStart(*root);
        ClientAppConfig app;
        app.assetFolder = kAssets;
        app.headless = true;
        app.systemLocale = "en_US";
        ClientStartupConfig startup;
        startup.pingFacility = &pings_;
        startup.isTestClient = true;
        composition->PrepareStartup(startup, root->Client());
        root->StartApp(std::move(app), std::move(startup));
        composition->Build(*root, pings_, std::make_shared<SystemTransportRuntime>(io_),
                           OnlineSettings::FromEnvironment(), std::nullopt);
    }
    ~ComposedClient() {
        root->StopApp();
        root.reset();
        composition.reset();
    }
    ComposedClient(const ComposedClient&) = delete;
    ComposedClient& operator=(const ComposedClient&) = delete;

    ClientApp& App() { return *root->App(); }

private:
    platform::IoService io_;
    IcmpPingService pings_{io_};

public:
    std::unique_ptr<ClientComposition> composition;
    std::unique_ptr<Bootstrap> root;
};

}  // namespace scrivora::testing

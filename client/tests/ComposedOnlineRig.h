#pragma once
// For whole-client tests that need the game online: the local services and relay, both
// in-process on 127.0.0.1 (the relay on a port of its own), the services' address in the
// process environment for the composed client to read. A test fixture derives from it
// and calls StartOnline() and StopOnline().
#include <cstdlib>
#include <memory>

#include "platform/netio/IoService.h"
#include "tools/relay/RelayServer.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora::testing {

struct ComposedOnlineRig : ServicesRig {
    void StartOnline() {
        RelayServerConfig relayConfig;
        relayConfig.ports = {0};
        relay = LocalRelayServer::Create(relayConfig, transport);
        relay->Start();
        const int port = relay->Ports().at(0);
        // A range of one port: the relay client draws from [min, max).
        config.relays = {{"127.0.0.1", port, port + 1}};
        StartServices();
        setenv("SCRIVORA_SERVICES_URL", services->BaseUrl().c_str(), 1);
    }
    void StopOnline() {
        unsetenv("SCRIVORA_SERVICES_URL");
        relay->Stop();
        io.Stop();
    }

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> transport = std::make_shared<SystemTransportRuntime>(io);
    std::shared_ptr<LocalRelayServer> relay;
};

}  // namespace scrivora::testing

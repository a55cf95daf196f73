// scrivora-services: the local HTTP services for play and tests on one machine. Prints
// "chat on ws://127.0.0.1:<port>" (the Twitch chat stand-in) and
// "listening on http://127.0.0.1:<port>" once it serves; runs until SIGINT or SIGTERM.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tools/common/StopSignals.h"
#include "tools/services/ServicesCommandLine.h"
#include "tools/services/LocalChatService.h"
#include "tools/services/ServicesServer.h"
#include "tools/services/TwitchStandIn.h"

using namespace scrivora;

int main(int argc, char** argv) {
    std::string error;
    const auto line = ParseServicesCommandLine(
        std::vector<std::string>(argv + 1, argv + argc),
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        error);
    if (!line) {
        std::cerr << "scrivora-services: " << error << "\n" << ServicesUsage();
        return 2;
    }
    if (line->help) {
        std::cout << ServicesUsage();
        return 0;
    }
    const tools::StopSignals stopSignals;  // before the server's threads start

    std::unique_ptr<ServicesServer> server;
    try {
        server = std::make_unique<ServicesServer>(line->config);
    } catch (const std::exception& failure) {
        std::cerr << "scrivora-services: " << failure.what() << "\n";
        return 1;
    }
    if (!server->Start(&error)) {
        std::cerr << "scrivora-services: " << error << "\n";
        return 1;
    }
    // The Twitch chat stand-in, on a port of its own (WebSocket), over the identity stand-in's tokens.
    LocalChatService chat(server->Twitch());
    if (!chat.Start(0, &error)) {
        std::cerr << "scrivora-services: chat: " << error << "\n";
        return 1;
    }
    if (line->config.twitch.clientId.empty())
        std::cout << "no SCRIVORA_TWITCH_CLIENT_ID: the Twitch identity stand-in refuses every sign-in" << std::endl;
    std::cout << "chat on " << chat.Url() << std::endl;
    if (line->config.trackerCredential.empty())
        std::cout << "no SCRIVORA_TRACKER_CREDENTIAL: the tracker routes refuse every request" << std::endl;
    std::cout << "/v2/translate is a stand-in: it echoes every text untranslated" << std::endl;
    std::cout << "listening on " << server->BaseUrl() << std::endl;

    stopSignals.Wait();
    chat.Stop();
    server->Stop();
    return 0;
}

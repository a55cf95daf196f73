// Where the client's online services are, from the environment.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "client/OnlineServices.h"

namespace scrivora {
namespace {

// Runs a table of made-up environments through OnlineSettings::FromEnvironment: one services
// address fills both lobby and backend, and separately given addresses replace it.
TEST(OnlineSettings, TheLocalServicesServeBothUnlessAnAddressIsGivenApart) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> lobby;
        std::string backend;
    };
    // With nothing set, both results are empty. Trailing slashes are dropped, and the doubled
    // comma in the last row adds no blank lobby entry, so two addresses remain in order.
    const std::vector<Case> cases{
        {{}, {}, ""},
        {{{"SCRIVORA_SERVICES_URL", "http://127.0.0.1:8123/"}}, {"http://127.0.0.1:8123"}, "http://127.0.0.1:8123"},
        {{{"SCRIVORA_SERVICES_URL", "http://127.0.0.1:8123"},
          {"SCRIVORA_LOBBY_SERVICE", "http://a.test,,http://b.test/"},
          {"SCRIVORA_BACKEND_URL", "https://backend.test"}},
         {"http://a.test", "http://b.test"},
         "https://backend.test"},
    };
    for (const auto& c : cases) {
        // Null means unset, as with getenv; the returned pointer stays valid because the case's
        // map outlives the call unchanged.
        const auto settings = OnlineSettings::FromEnvironment([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(settings.lobby.addresses, c.lobby);
        EXPECT_EQ(settings.backendAddress, c.backend);
    }
}

}  // namespace
}  // namespace scrivora

// The setting that lists the connectivity test servers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ChallengeRoot.h"

namespace scrivora {
namespace {

// Runs a table of setting strings through ParseChallengeServers and compares the end points and
// the number of errors each one gives.
TEST(ChallengeServersSettingTest, EntriesAreAddressAndPortRange) {
    const struct {
        std::string setting;
        std::vector<ChallengeEndPoint> servers;
        // A bad entry costs one error and the others still parse: in the last row the first four
        // lack a port, a numeric port, an address and a range end, so 4 errors and one server.
        std::size_t errors;
    } cases[] = {
        {"", {}, 0},
        {" ; ", {}, 0},
        {"203.0.113.9:27100-27110", {{"203.0.113.9", {27100, 27110}}}, 0},
        {"127.0.0.1:27000; 10.0.0.1 : 5-6", {{"127.0.0.1", {27000, 27000}}, {"10.0.0.1", {5, 6}}}, 0},
        {"relay.example:1-2", {{"relay.example", {1, 2}}}, 0},  // refused later, when tested
        {"127.0.0.1;127.0.0.1:x;:5;127.0.0.1:5-;127.0.0.1:7", {{"127.0.0.1", {7, 7}}}, 4},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(ParseChallengeServers(c.setting, errors), c.servers) << c.setting;
        EXPECT_EQ(errors.size(), c.errors) << c.setting;
    }
}

}  // namespace
}  // namespace scrivora

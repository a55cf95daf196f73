// The relay client's config structs: the defaults are usable, and a bad value is refused
// where the config is taken, naming the struct and the field.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "core/GlobalVars.h"
#include "net/client/BufferedDisconnectNotifier.h"
#include "net/client/NetworkAccessChecker.h"
#include "net/client/SkiffConnectionHandler.h"
#include "net/client/SkiffMatch.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {
namespace {

// Runs the callable and turns its outcome into text the tests can compare: the message of a
// std::invalid_argument, or "accepted" when nothing is thrown. An exception of another type is not
// caught here, so it fails the calling test.
std::string Refusal(const std::function<void()>& take) {
    try {
        take();
    } catch (const std::invalid_argument& refused) {
        return refused.what();
    }
    return "accepted";
}

TEST(ClientConfigTest, DefaultsAreValidAndFollowGlobalVars) {
    EXPECT_EQ(RelayPortChoiceConfig{}.Validate(), "");
    EXPECT_EQ(RelayConnectionConfig{}.Validate(), "");
    EXPECT_EQ(BufferedDisconnectConfig{}.Validate(), "");
    EXPECT_EQ(NetworkAccessConfig{}.Validate(), "");
    EXPECT_EQ(RelayMatchConfig{}.Validate(), "");
    EXPECT_DOUBLE_EQ(RelayConnectionConfig{}.AttemptIntervalSeconds, GlobalVars::CONNECT_ATTEMPT_COOLDOWN);
    EXPECT_DOUBLE_EQ(RelayConnectionConfig{}.RaceTimeLimitSeconds, GlobalVars::CONNECT_TIMEOUT);
    EXPECT_DOUBLE_EQ(BufferedDisconnectConfig{}.GraceRealSeconds, GlobalVars::BUFFERED_DISCONNECT_TIME);
}

TEST(ClientConfigTest, BadValuesAreRefusedByName) {
    RelayPortChoiceConfig ports;
    // The highest UDP port is 65535, so 70000 fits the element type but can't be a port.
    ports.BlessedPorts.push_back(70000);
    RelayConnectionConfig race;
    race.AttemptIntervalSeconds = 0;
    NetworkAccessConfig access;
    access.MAX_PING_TIME = -1;
    RelayMatchConfig match;
    // The bad value sits in a nested config, so the expected message gives the path through the
    // outer struct, not the bare field name.
    match.BufferedDisconnect.GraceRealSeconds = -4;
    // The callables capture the configs above by reference, so those locals have to outlive the
    // table.
    struct Case {
        std::function<void()> take;
        std::string expected;
    };
    const Case cases[] = {
        {[&] { platform::RequireValid(ports, "RelayPortChoiceConfig"); },
         "RelayPortChoiceConfig: BlessedPorts holds 70000"},
        {[&] { platform::RequireValid(race, "RelayConnectionConfig"); },
         "RelayConnectionConfig: AttemptIntervalSeconds"},
        {[&] { platform::RequireValid(access, "NetworkAccessConfig"); }, "NetworkAccessConfig: MAX_PING_TIME"},
        {[&] { platform::RequireValid(match, "RelayMatchConfig"); },
         "RelayMatchConfig: BufferedDisconnect.GraceRealSeconds"},
    };
    for (const Case& c : cases) {
        const std::string text = Refusal(c.take);
        // rfind with start position 0 can match at the very beginning or not at all, which makes
        // this a prefix test. It yields 0 for a message that starts with the expected text and
        // npos otherwise, so "accepted" fails too.
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
    }
    // The taker itself refuses: no port handler is built on an impossible port list.
    platform::MemoryKeyValueStore store;
    EXPECT_EQ(Refusal([&] { SkiffRelayServerHandler handler(store, ports); }).rfind("RelayPortChoiceConfig: ", 0), 0u);
}

}  // namespace
}  // namespace scrivora

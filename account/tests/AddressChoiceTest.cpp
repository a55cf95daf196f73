// The backend address choice: the fastest ping wins unless it is the host name's, nothing
// answering leaves the host name, and the lobby service's list is kept for the next run.
#include <gtest/gtest.h>

#include <map>

#include "account/PlayfabDirectIpHandler.h"
#include "net/client/PingService.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

struct ScriptedPing final : PendingPing {
    int ms = 0;  // below 1: no reply
    bool done = true;
    bool IsDone() const override { return done; }
    int TimeMs() const override { return ms; }
};

struct ScriptedPings final : PingService {
    std::map<std::string, int> replies;  // address to reply time; missing: the ping never ends
    std::vector<std::string> started;
    std::shared_ptr<PendingPing> Start(const std::string& address) override {
        started.push_back(address);
        auto ping = std::make_shared<ScriptedPing>();
        const auto it = replies.find(address);
        ping->done = it != replies.end();
        ping->ms = it != replies.end() ? it->second : 0;
        return ping;
    }
};

class AddressChoiceTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    ScriptedPings pings;
    platform::MemoryKeyValueStore preferences;
    std::vector<std::string> served{"198.51.100.1", "198.51.100.2", "not-an-ip"};
    PlayfabDirectIpHandler handler{[this](PlayfabDirectIpHandler::IpsCallback done) { done(served); }, pings,
                                   preferences, *runner, "title.backend.example"};

    std::string Choose(std::map<std::string, int> replies) {
        pings.replies = std::move(replies);
        pings.started.clear();
        handler.UpdateIpState();
        for (int i = 0; i < 100 && handler.UpdateInProgress(); ++i) Frame(0.1);
        EXPECT_FALSE(handler.UpdateInProgress());
        return handler.PlayfabIp();
    }
};

TEST_F(AddressChoiceTest, PicksTheFastestAnsweringAddress) {
    struct Case {
        const char* name;
        std::map<std::string, int> replies;
        std::string chosen;
    };
    const std::vector<Case> cases{
        {"fastest address",
         {{"198.51.100.1", 40}, {"198.51.100.2", 12}, {"title.backend.example", 30}},
         "198.51.100.2"},
        {"host name fastest", {{"198.51.100.1", 40}, {"198.51.100.2", 12}, {"title.backend.example", 5}}, ""},
        {"no replies", {{"198.51.100.1", 0}, {"198.51.100.2", 0}, {"title.backend.example", 0}}, ""},
        {"pings never end", {}, ""},
        {"one answers, the rest hang", {{"198.51.100.1", 70}}, "198.51.100.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Choose(c.replies), c.chosen) << c.name;
    EXPECT_EQ(pings.started, (std::vector<std::string>{"198.51.100.1", "198.51.100.2", "title.backend.example"}));
}

TEST_F(AddressChoiceTest, KeepsTheListForRunsWithoutAnAnswer) {
    Choose({{"198.51.100.1", 9}});
    served.clear();  // the lobby service does not answer this time
    EXPECT_EQ(Choose({{"198.51.100.1", 50}, {"198.51.100.2", 20}}), "198.51.100.2");
    EXPECT_EQ(handler.CachedIps(), (std::set<std::string>{"198.51.100.1", "198.51.100.2"}));
    platform::MemoryKeyValueStore empty;
    ScriptedPings none;
    PlayfabDirectIpHandler fresh{[](PlayfabDirectIpHandler::IpsCallback done) { done({}); }, none, empty, *runner, "h"};
    fresh.UpdateIpState();
    EXPECT_FALSE(fresh.UpdateInProgress());  // no list and no cache: the host name, at once
    EXPECT_TRUE(none.started.empty());
}

}  // namespace
}  // namespace scrivora

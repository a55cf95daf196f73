// The chat client against a scripted IRC-over-WebSocket server on 127.0.0.1: the login lines
// it sends (token never altered, tags asked for), the join after the welcome, PING answered,
// lines of a frame delivered in order, a refused login, and its own close reported as a
// disconnect, and a client destroyed while its thread is busy with the chat. Several
// threads: also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/chat/IrcChatClient.h"
#include "platform/chat/WebSocketServer.h"
#include "testsupport/BoundedWait.h"

namespace scrivora::platform {
namespace {

class ScriptedChatServer {
public:
    // With `pingPong` every PONG is answered with a chat line and the next PING, so the
    // client's thread stays busy reading and answering until the connection goes.
    explicit ScriptedChatServer(bool acceptLogin, bool pingPong = false)
        : server_({[](WebSocketServer::ConnectionId) {},
                   [this, acceptLogin, pingPong](WebSocketServer::ConnectionId id, const std::string& frame) {
                       for (const std::string_view line : SplitIrcLines(frame)) {
                           {
                               std::lock_guard lock(mutex_);
                               received_.emplace_back(line);
                           }
                           if (line.starts_with("NICK")) {
                               server_.SendText(id, acceptLogin ? ":tmi 001 streamer :Welcome\r\n"
                                                                : ":tmi NOTICE * :Login authentication failed\r\n");
                           } else if (line.starts_with("JOIN #streamer")) {
                               server_.SendText(id,
                                                ":streamer!streamer@tmi JOIN #streamer\r\nPING :keepalive\r\n"
                                                "@user-id=1;tmi-sent-ts=5 :a!a@a PRIVMSG #streamer :one\r\n"
                                                "not an irc line at all :(\r\n"
                                                "@user-id=2 :b!b@b PRIVMSG #streamer :two\r\n");
                           } else if (pingPong && line.starts_with("PONG")) {
                               server_.SendText(id, "@user-id=3 :c!c@c PRIVMSG #streamer :more\r\nPING :again\r\n");
                           }
                           events.Notify();
                       }
                   },
                   [this](WebSocketServer::ConnectionId) {
                       closed = true;
                       events.Notify();
                   }}) {}

    bool Start() { return server_.Start(0); }
    std::string Url() const { return server_.Url(); }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    testsupport::Events events;
    std::atomic<bool> closed{false};

private:
    std::mutex mutex_;
    std::vector<std::string> received_;
    WebSocketServer server_;
};

TEST(IrcChatClientLoopback, LogsInJoinsAnswersPingAndDeliversLinesInOrder) {
    ScriptedChatServer server(true);
    ASSERT_TRUE(server.Start());
    IrcChatClient client({server.Url(), "Streamer", "oauth:tok123", "#Streamer", 5000});
    std::mutex mutex;
    std::vector<std::string> texts;
    std::vector<std::string> users;
    std::atomic<int> joined{0}, disconnected{0};
    IrcChatClient::Handlers handlers;
    handlers.onMessage = [&](const IrcChatLine& line) {
        {
            std::lock_guard lock(mutex);
            texts.push_back(line.text);
            users.push_back(line.userId);
        }
        // Not under the lock: the waiting test takes it inside the wait's own.
        server.events.Notify();
    };
    handlers.onJoined = [&](const std::string&) {
        ++joined;
        server.events.Notify();
    };
    handlers.onDisconnected = [&] {
        ++disconnected;
        server.events.Notify();
    };
    client.SetHandlers(std::move(handlers));
    ASSERT_TRUE(client.ConnectAsync());
    ASSERT_TRUE(server.events.WaitUntil([&] {
        std::lock_guard lock(mutex);
        return texts.size() == 2;
    }));
    EXPECT_EQ(joined, 1);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(users, (std::vector<std::string>{"1", "2"}));
    }
    ASSERT_TRUE(server.events.WaitUntil([&] { return server.Received().size() >= 5; }));
    const auto received = server.Received();
    EXPECT_EQ(received[0], "CAP REQ :twitch.tv/tags twitch.tv/commands");
    EXPECT_EQ(received[1], "PASS oauth:tok123");
    EXPECT_EQ(received[2], "NICK streamer");
    EXPECT_EQ(received[3], "JOIN #streamer");
    EXPECT_EQ(received[4], "PONG :keepalive");

    client.DisconnectAsync();
    ASSERT_TRUE(server.events.WaitUntil([&] { return disconnected == 1 && server.closed; }));
}

TEST(IrcChatClientLoopback, ARefusedLoginIsReportedOnce) {
    ScriptedChatServer server(false);
    ASSERT_TRUE(server.Start());
    IrcChatClient client({server.Url(), "streamer", "bad", "streamer", 5000});
    std::atomic<int> refused{0}, errors{0};
    IrcChatClient::Handlers handlers;
    handlers.onIncorrectLogin = [&] {
        ++refused;
        server.events.Notify();
    };
    handlers.onConnectionError = [&](const std::string&) { ++errors; };
    client.SetHandlers(std::move(handlers));
    ASSERT_TRUE(client.ConnectAsync());
    ASSERT_TRUE(server.events.WaitUntil([&] { return refused == 1 && server.closed; }));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(client.JoinedChannels().empty());
    EXPECT_FALSE(client.SendMessage("streamer", "x"));
    std::string error;
    EXPECT_FALSE(IrcChatClient({"http://127.0.0.1:1", "a", "b", "c"}).ConnectAsync(&error));
    EXPECT_FALSE(error.empty());
}

// The client's thread answers PINGs through the client's socket while the client is being
// destroyed: the destructor must stop and join that thread before the socket goes. A
// refused login (the thread closes the socket itself) races the destructor the same way.
TEST(IrcChatClientLoopback, DestroyingTheClientMidChatStopsItsThreadFirst) {
    for (const bool acceptLogin : {true, false}) {
        ScriptedChatServer server(acceptLogin, /*pingPong=*/true);
        ASSERT_TRUE(server.Start());
        for (int round = 0; round < 10; ++round) {
            std::atomic<int> lines{0};
            std::atomic<bool> refused{false};
            {
                IrcChatClient client({server.Url(), "streamer", "oauth:tok", "streamer", 5000});
                IrcChatClient::Handlers handlers;
                handlers.onMessage = [&](const IrcChatLine&) {
                    ++lines;
                    server.events.Notify();
                };
                handlers.onIncorrectLogin = [&] {
                    refused = true;
                    server.events.Notify();
                };
                client.SetHandlers(std::move(handlers));
                ASSERT_TRUE(client.ConnectAsync());
                if (acceptLogin) {
                    ASSERT_TRUE(server.events.WaitUntil([&] { return lines >= 20; }));
                } else if (round % 2 == 0) {
                    // Odd rounds go at once, most likely while the login is still going.
                    ASSERT_TRUE(server.events.WaitUntil([&] { return refused.load(); }));
                }
            }  // destroyed here, its thread still busy
        }
    }
}

}  // namespace
}  // namespace scrivora::platform

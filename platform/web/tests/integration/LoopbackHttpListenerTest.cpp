// Tests the loopback listener: a sign-in redirect, a taken port, and a throwing handler answered
// with 500.
#include "platform/web/LoopbackHttpListener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/web/HttpClient.h"
#include "testsupport/platform/MainQueuePump.h"

namespace scrivora::platform {
namespace {

using namespace std::chrono_literals;

TEST(LoopbackHttpListenerTest, ServesASignInRedirectOnLoopback) {
    const auto testThread = std::this_thread::get_id();
    // Atomic because the handler writes it on the listener's thread while the test thread reads it
    // later.
    std::atomic<bool> handlerOffMainThread{false};
    LoopbackHttpListener listener([&](const ListenerRequest& request) {
        handlerOffMainThread = std::this_thread::get_id() != testThread;
        ListenerResponse response;
        response.contentType = "text/html";
        // The parameter reaches the handler decoded: "a%20b" in the query gives "token=a b".
        // Without the parameter the body would be "token=none".
        response.body = "token=" + request.FindParam("access_token").value_or("none");
        response.headers.push_back({"X-Bad", "a\r\nInjected: 1"});  // dropped: not a valid header
        return response;
    });
    std::string error;
    ASSERT_TRUE(listener.Start(&error)) << error;
    ASSERT_NE(listener.Port(), 0);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(listener.BaseUrl().rfind("http://127.0.0.1:", 0), 0u);

    testsupport::MainQueuePump pump;
    HttpClient client(pump.Poster());
    const auto response =
        client.SendBlocking(HttpRequest::Get(listener.BaseUrl() + "/callback?access_token=a%20b&x=1"));
    EXPECT_EQ(response.result, HttpResult::Success);
    EXPECT_EQ(response.body, "token=a b");
    // Neither the bad header nor the line hidden in its value may reach the client, while the rest
    // of the response arrives as usual.
    EXPECT_FALSE(response.FindHeader("Injected"));
    EXPECT_FALSE(response.FindHeader("X-Bad"));
    EXPECT_TRUE(handlerOffMainThread);

    listener.Stop();
    EXPECT_FALSE(listener.IsRunning());
    // The time limit keeps the test short should the connection attempt hang rather than be
    // refused.
    const auto afterStop = client.SendBlocking(HttpRequest::Get(listener.BaseUrl() + "/callback").WithTimeout(2s));
    EXPECT_EQ(afterStop.result, HttpResult::ConnectionError);
}

TEST(LoopbackHttpListenerTest, TakenPortFailsToStart) {
    LoopbackHttpListener first([](const ListenerRequest&) { return ListenerResponse{}; });
    ASSERT_TRUE(first.Start());
    LoopbackHttpListenerConfig config;
    // The first listener got its port when it started, so it has to be started before this is
    // read, and it has to stay alive to keep the port taken.
    config.port = first.Port();
    LoopbackHttpListener second([](const ListenerRequest&) { return ListenerResponse{}; }, config);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_NE(error.find("could not bind"), std::string::npos);
}

TEST(LoopbackHttpListenerTest, ThrowingHandlerAnswers500) {
    // The return type must be written out: a lambda that does nothing but throw would be deduced
    // to return void and would not fit the handler's signature.
    LoopbackHttpListener listener([](const ListenerRequest&) -> ListenerResponse { throw std::runtime_error("bad"); });
    ASSERT_TRUE(listener.Start());
    testsupport::MainQueuePump pump;
    HttpClient client(pump.Poster());
    // The exception must stay inside the listener. If it escaped from the serving thread, it would
    // end the whole process.
    EXPECT_EQ(client.SendBlocking(HttpRequest::Get(listener.BaseUrl() + "/")).statusCode, 500);
}

}  // namespace
}  // namespace scrivora::platform

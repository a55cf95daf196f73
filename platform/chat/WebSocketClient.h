#pragma once
// A WebSocket client connection carrying text frames (websocketpp on standalone Asio;
// "wss://" through OpenSSL with the peer's certificate and host name checked, "ws://" only
// as given). It runs on a thread of its own: the callbacks run there, one at a time.
//
// This header is kept free of the library so that C++20 code can use it: the library's
// headers build as C++17 only (WebSocketClient.cpp is compiled so, with its own copy of
// Asio; see platform/CMakeLists.txt).
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Callback.h"

namespace scrivora::platform {

class WebSocketClient {
public:
    struct Callbacks {
        Callback<void()> onOpen;
        Callback<void(const std::string& text)> onText;
        // The connection could not be made or broke; no other callback follows.
        Callback<void(const std::string& reason)> onFail;
        // The connection closed after it was open; no other callback follows.
        Callback<void()> onClose;
    };

    explicit WebSocketClient(Callbacks callbacks);
    // Shutdown(). Never destroy it from one of its callbacks.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting to a "ws://" or "wss://" address; false with `error` set when the
    // address is not one or a connection was started before.
    bool Connect(const std::string& url, int openTimeoutMs, std::string* error = nullptr);
    // Queues one text frame; false when not open. Any thread.
    bool SendText(const std::string& text);
    // Starts closing; the close callback follows. Any thread.
    void Close();
    // Closes the connection (waiting up to 2 s for the close to finish), then stops and
    // joins its thread: once it returns no callback runs or will run, so what the callbacks
    // use may go. Safe to call again; never from one of the callbacks.
    void Shutdown();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace scrivora::platform

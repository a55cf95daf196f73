#pragma once
// A WebSocket server on 127.0.0.1 carrying text frames, for the local chat stand-in and
// tests. It runs on a thread of its own: every callback runs there, one at a time.
// (Built as C++17 like the client, see WebSocketClient.h.)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Callback.h"

namespace scrivora::platform {

class WebSocketServer {
public:
    using ConnectionId = std::uint64_t;
    struct Callbacks {
        Callback<void(ConnectionId)> onOpen;
        Callback<void(ConnectionId, const std::string& text)> onText;
        Callback<void(ConnectionId)> onClose;  // also after a failure
    };

    explicit WebSocketServer(Callbacks callbacks);
    ~WebSocketServer();  // stops; never from one of its callbacks
    WebSocketServer(const WebSocketServer&) = delete;
    WebSocketServer& operator=(const WebSocketServer&) = delete;

    // Binds 127.0.0.1 (port 0: any) and serves; false with `error` when that fails.
    bool Start(std::uint16_t port, std::string* error = nullptr);
    void Stop();
    std::uint16_t Port() const;
    // "ws://127.0.0.1:<port>"
    std::string Url() const;

    // Any thread; false when the connection is gone.
    bool SendText(ConnectionId connection, const std::string& text);
    void Close(ConnectionId connection);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace scrivora::platform

// Built as C++17 (the WebSocket library's headers do not compile as C++20), with Asio's
// namespace renamed so this copy of Asio is not the C++20 one (platform/CMakeLists.txt).
#include "platform/chat/WebSocketServer.h"
#include "platform/chat/WebSocketByteOrder.h"

#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>

namespace scrivora::platform {

using Endpoint = websocketpp::server<websocketpp::config::asio>;

// The two maps mirror each other and change together under the mutex, because callers on other
// threads look up ids while the server's thread adds and removes them. Handles are weak pointers
// without an order of their own, so owner_less compares them by ownership, which stays stable
// after the connection has expired.
struct WebSocketServer::Impl {
    Callbacks callbacks;
    Endpoint endpoint;
    std::thread thread;
    std::uint16_t port = 0;
    std::mutex mutex;
    std::map<ConnectionId, websocketpp::connection_hdl> connections;
    std::map<websocketpp::connection_hdl, ConnectionId, std::owner_less<websocketpp::connection_hdl>> ids;
    // Counting starts at 1 because IdOf returns 0 for an unknown handle. Ids are not reused, so an
    // old id cannot reach a newer connection.
    ConnectionId nextId = 1;

    // Returns a copy of the handle so the lock is released before anything is posted. The handle
    // does not keep the connection alive.
    std::optional<websocketpp::connection_hdl> Find(ConnectionId id) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = connections.find(id);
        if (found == connections.end()) return std::nullopt;
        return found->second;
    }
    ConnectionId IdOf(websocketpp::connection_hdl hdl) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = ids.find(hdl);
        return found == ids.end() ? 0 : found->second;
    }
    // Shared by the close and fail handlers. A connection that failed before opening has no id, so
    // it returns early and onClose is called only for ids that were registered.
    void Forget(websocketpp::connection_hdl hdl) {
        ConnectionId id = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            const auto found = ids.find(hdl);
            if (found == ids.end()) return;
            id = found->second;
            connections.erase(id);
            ids.erase(found);
        }
        // Called without the lock, since a callback that uses SendText or Close takes the same
        // non-recursive mutex in Find.
        if (callbacks.onClose) callbacks.onClose(id);
    }
};

WebSocketServer::WebSocketServer(Callbacks callbacks) : impl_(std::make_unique<Impl>()) {
    impl_->callbacks = std::move(callbacks);
}

WebSocketServer::~WebSocketServer() { Stop(); }

bool WebSocketServer::Start(std::uint16_t port, std::string* error) {
    // A joinable thread is the sign of a running server. Starting again then succeeds without
    // looking at the port asked for.
    if (impl_->thread.joinable()) return true;
    Impl& s = *impl_;
    s.endpoint.clear_access_channels(websocketpp::log::alevel::all);
    s.endpoint.clear_error_channels(websocketpp::log::elevel::all);
    websocketpp::lib::error_code ec;
    s.endpoint.init_asio(ec);
    if (!ec) {
        s.endpoint.set_reuse_addr(true);
        s.endpoint.set_open_handler([&s](websocketpp::connection_hdl hdl) {
            ConnectionId id = 0;
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                id = s.nextId++;
                s.connections[id] = hdl;
                s.ids[hdl] = id;
            }
            // The id is registered before this call and the lock is released, so the callback can
            // already send to the new connection.
            if (s.callbacks.onOpen) s.callbacks.onOpen(id);
        });
        s.endpoint.set_message_handler([&s](websocketpp::connection_hdl hdl, Endpoint::message_ptr message) {
            const ConnectionId id = s.IdOf(hdl);
            // Frames other than text are dropped silently.
            if (id != 0 && message->get_opcode() == websocketpp::frame::opcode::text && s.callbacks.onText)
                s.callbacks.onText(id, message->get_payload());
        });
        s.endpoint.set_close_handler([&s](websocketpp::connection_hdl hdl) { s.Forget(hdl); });
        s.endpoint.set_fail_handler([&s](websocketpp::connection_hdl hdl) { s.Forget(hdl); });
        const auto address = websocketpp::lib::asio::ip::make_address("127.0.0.1");
        s.endpoint.listen(websocketpp::lib::asio::ip::tcp::endpoint(address, port), ec);
    }
    // One error code runs through the whole setup: each step is taken only if the one before
    // succeeded, and the check below reports whichever failed.
    if (!ec) s.endpoint.start_accept(ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    websocketpp::lib::asio::error_code local;
    // Reads back the port really bound, which matters when 0 was asked for. It is stored before
    // the thread starts, and Port and Url read it without the lock.
    s.port = s.endpoint.get_local_endpoint(local).port();
    SettleWebSocketByteOrder();
    s.thread = std::thread([&s] {
        try {
            s.endpoint.run();
        } catch (const std::exception&) {
            // The server stops; connections are gone.
        }
    });
    return true;
}

// Connections still open get no onClose, because the loop that would run their handlers has ended.
// Called from a callback, the thread would have to join itself.
void WebSocketServer::Stop() {
    Impl& s = *impl_;
    if (!s.thread.joinable()) return;
    // The endpoint is touched only by its thread while that runs: it is stopped and joined
    // before the acceptor closes.
    s.endpoint.stop();
    s.thread.join();
    websocketpp::lib::error_code ec;
    s.endpoint.stop_listening(ec);
    // Other threads may still be in Find. Once the maps are empty, SendText returns false for
    // every old id.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.connections.clear();
    s.ids.clear();
}

std::uint16_t WebSocketServer::Port() const { return impl_->port; }

std::string WebSocketServer::Url() const { return "ws://127.0.0.1:" + std::to_string(impl_->port); }

// Sends and closes are posted to the server's thread, in the order asked for: the library's
// connection state is not guarded against other threads.
bool WebSocketServer::SendText(ConnectionId connection, const std::string& text) {
    const auto hdl = impl_->Find(connection);
    if (!hdl) return false;
    Impl& s = *impl_;
    // The text is captured by value because the caller's string may be gone when the post runs.
    // True therefore means queued, not delivered: an error from the send itself is dropped.
    websocketpp::lib::asio::post(s.endpoint.get_io_service(), [&s, hdl = *hdl, text] {
        websocketpp::lib::error_code ec;
        s.endpoint.send(hdl, text, websocketpp::frame::opcode::text, ec);
    });
    return true;
}

// An unknown id is ignored. The id stays registered until the close handler runs Forget, so
// SendText can still return true in between.
void WebSocketServer::Close(ConnectionId connection) {
    const auto hdl = impl_->Find(connection);
    if (!hdl) return;
    Impl& s = *impl_;
    websocketpp::lib::asio::post(s.endpoint.get_io_service(), [&s, hdl = *hdl] {
        websocketpp::lib::error_code ec;
        s.endpoint.close(hdl, websocketpp::close::status::going_away, "", ec);
    });
}

}  // namespace scrivora::platform

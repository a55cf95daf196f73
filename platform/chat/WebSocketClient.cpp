// Built as C++17 (the WebSocket library's headers do not compile as C++20), with Asio's
// namespace renamed so this copy of Asio is not the C++20 one (platform/CMakeLists.txt).
#include "platform/chat/WebSocketClient.h"
#include "platform/chat/WebSocketByteOrder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>
#include <websocketpp/uri.hpp>

namespace scrivora::platform {

namespace {

// How long the destructor waits for a started close to finish before it cuts the line.
constexpr auto kCloseWait = std::chrono::seconds(2);

struct SessionBase {
    virtual ~SessionBase() = default;
    virtual bool Start(const std::string& url, int openTimeoutMs, std::string* error) = 0;
    virtual bool Send(const std::string& text) = 0;
    virtual void Close() = 0;
    virtual void Stop() = 0;
};

}  // namespace

struct WebSocketClient::Impl {
    WebSocketClient::Callbacks callbacks;
    std::mutex mutex;
    std::condition_variable ended;
    bool open = false;
    bool done = false;  // failed or closed: no callback follows
    std::unique_ptr<SessionBase> session;

    void Finish() {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
        done = true;
        ended.notify_all();
    }
};

namespace {

template <class Config>
class Session final : public SessionBase {
public:
    using Endpoint = websocketpp::client<Config>;

    explicit Session(WebSocketClient::Impl& owner) : owner_(owner) {}
    ~Session() override { Stop(); }

    bool Start(const std::string& url, int openTimeoutMs, std::string* error) override {
        endpoint_.clear_access_channels(websocketpp::log::alevel::all);
        endpoint_.clear_error_channels(websocketpp::log::elevel::all);
        websocketpp::lib::error_code ec;
        endpoint_.init_asio(ec);
        if (ec) return Failed(error, ec.message());
        endpoint_.set_open_handshake_timeout(openTimeoutMs);
        endpoint_.set_close_handshake_timeout(2000);
        InitTls(url);
        endpoint_.set_open_handler([this](websocketpp::connection_hdl) {
            {
                std::lock_guard<std::mutex> lock(owner_.mutex);
                owner_.open = true;
            }
            if (owner_.callbacks.onOpen) owner_.callbacks.onOpen();
        });
        endpoint_.set_message_handler([this](websocketpp::connection_hdl, typename Endpoint::message_ptr message) {
            if (message->get_opcode() == websocketpp::frame::opcode::text && owner_.callbacks.onText)
                owner_.callbacks.onText(message->get_payload());
        });
        endpoint_.set_fail_handler([this](websocketpp::connection_hdl hdl) {
            std::string reason = "connection failed";
            websocketpp::lib::error_code e;
            if (auto con = endpoint_.get_con_from_hdl(hdl, e)) reason = con->get_ec().message();
            owner_.Finish();
            if (owner_.callbacks.onFail) owner_.callbacks.onFail(reason);
        });
        endpoint_.set_close_handler([this](websocketpp::connection_hdl) {
            owner_.Finish();
            if (owner_.callbacks.onClose) owner_.callbacks.onClose();
        });
        auto con = endpoint_.get_connection(url, ec);
        if (ec) return Failed(error, ec.message());
        hdl_ = con->get_handle();
        endpoint_.connect(con);
        SettleWebSocketByteOrder();
        thread_ = std::thread([this] {
            try {
                endpoint_.run();
            } catch (const std::exception&) {
                // A broken loop ends the connection like a failure.
            }
            owner_.Finish();
        });
        return true;
    }

    // The connection is only ever touched on its own thread: sends and the close from
    // other threads are posted there (the library's connection state is not guarded), in
    // the order they were asked for.
    bool Send(const std::string& text) override {
        websocketpp::lib::asio::post(endpoint_.get_io_service(), [this, text] {
            websocketpp::lib::error_code ec;
            endpoint_.send(hdl_, text, websocketpp::frame::opcode::text, ec);
        });
        return true;
    }

    void Close() override {
        // Only the first call closes: a second one would find the connection closing and cut
        // it, dropping the frames still queued before the close frame (a farewell line).
        if (closeRequested_.exchange(true)) return;
        websocketpp::lib::asio::post(endpoint_.get_io_service(), [this] {
            websocketpp::lib::error_code ec;
            endpoint_.close(hdl_, websocketpp::close::status::normal, "", ec);
            if (ec) {
                // Not open (yet): nothing to close gracefully, so the connection attempt is cut.
                endpoint_.stop();
            }
        });
    }

    void Stop() override {
        if (!thread_.joinable()) return;
        endpoint_.stop();
        thread_.join();
    }

private:
    bool Failed(std::string* error, const std::string& reason) {
        if (error) *error = reason;
        return false;
    }
    void InitTls(const std::string& url);

    WebSocketClient::Impl& owner_;
    Endpoint endpoint_;
    websocketpp::connection_hdl hdl_;
    std::thread thread_;
    std::atomic<bool> closeRequested_{false};
};

template <>
void Session<websocketpp::config::asio_client>::InitTls(const std::string&) {}

template <>
void Session<websocketpp::config::asio_tls_client>::InitTls(const std::string& url) {
    const std::string host = websocketpp::uri(url).get_host();
    endpoint_.set_tls_init_handler([host](websocketpp::connection_hdl) {
        namespace ssl = websocketpp::lib::asio::ssl;
        auto context = websocketpp::lib::make_shared<ssl::context>(ssl::context::tls_client);
        context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                             ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        context->set_default_verify_paths();
        context->set_verify_mode(ssl::verify_peer);
        context->set_verify_callback(ssl::host_name_verification(host));
        return context;
    });
}

}  // namespace

WebSocketClient::WebSocketClient(Callbacks callbacks) : impl_(std::make_shared<Impl>()) {
    impl_->callbacks = std::move(callbacks);
}

WebSocketClient::~WebSocketClient() { Shutdown(); }

void WebSocketClient::Shutdown() {
    if (!impl_->session) return;
    impl_->session->Close();
    {
        std::unique_lock<std::mutex> lock(impl_->mutex);
        impl_->ended.wait_for(lock, kCloseWait, [this] { return impl_->done; });
    }
    impl_->session->Stop();
    impl_->Finish();  // a send after this finds the connection not open
}

bool WebSocketClient::Connect(const std::string& url, int openTimeoutMs, std::string* error) {
    if (impl_->session) {
        if (error) *error = "already connecting";
        return false;
    }
    const bool secure = url.rfind("wss://", 0) == 0;
    if (!secure && url.rfind("ws://", 0) != 0) {
        if (error) *error = "not a ws:// or wss:// address";
        return false;
    }
    if (secure) {
        impl_->session = std::make_unique<Session<websocketpp::config::asio_tls_client>>(*impl_);
    } else {
        impl_->session = std::make_unique<Session<websocketpp::config::asio_client>>(*impl_);
    }
    if (!impl_->session->Start(url, openTimeoutMs, error)) {
        impl_->session.reset();
        return false;
    }
    return true;
}

bool WebSocketClient::SendText(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (!impl_->open) return false;
    }
    return impl_->session->Send(text);
}

void WebSocketClient::Close() {
    if (impl_->session) impl_->session->Close();
}

}  // namespace scrivora::platform

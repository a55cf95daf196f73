// The loopback HTTP listener on httplib: handlers run on its threads, and its socket is neither
// shared nor inherited by child programs.
#include "platform/web/LoopbackHttpListener.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>

#include <thread>

#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/RuntimeLog.h"
#include "platform/web/HttpHeaderParsing.h"
#include "platform/web/LoopbackServing.h"

namespace scrivora::platform {

// Runs an httplib server that hands requests of six methods, whatever their path, to one handler
// and copies its answer back. The constructor sets options and routes, Start binds and starts the
// serving thread, and Serve then translates between httplib's types and the listener's own for
// each request. The server's routes point back to this object, so it has to stay in place until
// serving has stopped. The fields port and started have no lock, so Start and Stop belong on one
// thread.
struct LoopbackHttpListener::Impl {
    Handler handler;
    LoopbackHttpListenerConfig config;
    httplib::Server server;
    LoopbackServing serving;  // last: stops before the server goes
    int port = 0;
    bool started = false;

    void Serve(const httplib::Request& in, httplib::Response& out) {
        ListenerRequest request;
        request.method = in.method;
        request.path = in.path;
        request.target = in.target;
        // httplib holds parameters and headers in multimaps, so a name sent twice gives two
        // entries here.
        for (const auto& [name, value] : in.params) request.params.push_back({name, value});
        for (const auto& [name, value] : in.headers) request.headers.push_back({name, value});
        request.body = in.body;
        for (const auto& [name, file] : in.files) {
            request.parts.push_back({file.name, file.content, file.filename, file.content_type});
        }
        ListenerResponse response;
        // An exception from the handler becomes a plain 500; its text goes to the log and not to
        // the client. An empty handler ends here too, as std::bad_function_call.
        try {
            response = handler(request);
        } catch (const std::exception& e) {
            RuntimeLog::Error(std::string("[Web] Loopback listener handler failed: ") + e.what());
            response = ListenerResponse{500, "text/plain", "handler failed", {}};
        }
        out.status = response.status;
        for (const auto& header : response.headers) {
            // A header with a bad name or a line break in its value is left out, and the rest of
            // the answer is still sent.
            if (IsValidHeader(header)) out.set_header(header.name.c_str(), header.value);
        }
        out.set_content(response.body, response.contentType.c_str());
    }
};

std::optional<std::string> ListenerRequest::FindHeader(std::string_view name) const {
    for (const auto& h : headers) {
        if (EqualsIgnoreCase(h.name, name)) return h.value;
    }
    return std::nullopt;
}

// Unlike header names, parameter names must match exactly, case included. The first match wins,
// and "?code=" gives an empty string rather than nullopt.
std::optional<std::string> ListenerRequest::FindParam(std::string_view name) const {
    for (const auto& p : params) {
        if (p.name == name) return p.value;
    }
    return std::nullopt;
}

// The pointer leads into parts, so it is valid only while this request lives and its parts are not
// changed.
const MultipartPart* ListenerRequest::FindPart(std::string_view name) const {
    for (const auto& p : parts) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

LoopbackHttpListener::LoopbackHttpListener(Handler handler, LoopbackHttpListenerConfig config)
    : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    impl_->config = RequireValid(config, "LoopbackHttpListenerConfig");
    auto& server = impl_->server;
    // Address reuse lets a listener restart on its port at once; no port sharing (another
    // process must not bind the same port and see sign-in redirects), and the socket is not
    // inherited by programs we start.
    server.set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::fcntl(sock, F_SETFD, FD_CLOEXEC);
    });
    server.set_payload_max_length(config.maxRequestBodyBytes);
    server.set_read_timeout(std::chrono::milliseconds(config.readTimeoutMs));
    // httplib takes whole seconds here: 2500 ms becomes 2, and 500 ms would become 0 but is raised
    // to 1.
    server.set_keep_alive_timeout(std::max(1, config.keepAliveTimeoutMs / 1000));
    // Captures the Impl rather than the listener; it sits on the heap at a fixed address and owns
    // the server that stores these lambdas.
    Impl* impl = impl_.get();
    const auto serve = [impl](const httplib::Request& in, httplib::Response& out) { impl->Serve(in, out); };
    const std::string any = R"(.*)";
    server.Get(any, serve);
    server.Post(any, serve);
    server.Put(any, serve);
    server.Delete(any, serve);
    server.Patch(any, serve);
    server.Options(any, serve);
}

LoopbackHttpListener::~LoopbackHttpListener() { Stop(); }

// A second call while started changes nothing and returns true. After a failed bind the port is 0
// and Start may be called again.
bool LoopbackHttpListener::Start(std::string* error) {
    if (impl_->started) return true;
    impl_->port = impl_->serving.Bind(impl_->server, impl_->config.port, error);
    if (impl_->port <= 0) return false;
    impl_->started = true;
    impl_->serving.Run(impl_->server);
    return true;
}

// Waits for the serving thread to end, so it must not be called from the handler, which that
// thread would be waiting for.
void LoopbackHttpListener::Stop() {
    if (!impl_->started) return;
    impl_->serving.Stop();
    impl_->started = false;
}

bool LoopbackHttpListener::IsRunning() const { return impl_->started && impl_->server.is_running(); }

// 0 until a Start has succeeded, so BaseUrl is of use only after that; the number stays readable
// after Stop.
std::uint16_t LoopbackHttpListener::Port() const { return static_cast<std::uint16_t>(impl_->port); }

std::string LoopbackHttpListener::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }

}  // namespace scrivora::platform

// Binds an httplib server on 127.0.0.1 and runs its accept loop on its own thread.
#include "platform/web/LoopbackServing.h"

#include <chrono>

namespace scrivora::platform {

int LoopbackServing::Bind(httplib::Server& server, int port, std::string* error) {
    const char* host = "127.0.0.1";
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound > 0) return bound;
    if (error != nullptr) *error = "could not bind 127.0.0.1:" + std::to_string(port);
    return 0;
}

void LoopbackServing::Run(httplib::Server& server) {
    if (server_ != nullptr) return;
    server_ = &server;
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // The socket already listens (connections queue up); wait for the accept loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackServing::Stop() {
    if (server_ == nullptr) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_ = nullptr;
}

}  // namespace scrivora::platform

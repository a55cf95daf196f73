#pragma once
// Serving one httplib server on 127.0.0.1 from its own thread: bind (port 0: any free
// port, kept, so there is no probe-then-close race), then run the accept loop and wait
// until it runs, so that an early Stop cannot miss it and leave the thread serving for
// ever. The loopback listener and the local services share it.
#include <httplib.h>

#include <string>
#include <thread>

namespace scrivora::platform {

class LoopbackServing {
public:
    ~LoopbackServing() { Stop(); }

    // The bound port, or 0 with `error` set.
    int Bind(httplib::Server& server, int port, std::string* error);
    // Starts the accept loop of a bound server; returns once it runs (at most 5 s).
    void Run(httplib::Server& server);
    // Stops serving; requests being handled finish first. Nothing when not running.
    void Stop();
    bool Running() const { return server_ != nullptr; }

private:
    httplib::Server* server_ = nullptr;
    std::thread thread_;
};

}  // namespace scrivora::platform

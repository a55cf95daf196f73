#pragma once
// SIGINT and SIGTERM for a tool's main thread: blocked in every thread started after the
// constructor (so no worker takes them), then waited for where the tool wants to stop.
#include <pthread.h>
#include <signal.h>

namespace scrivora::tools {

class StopSignals {
public:
    StopSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    }
    // Blocks until one of them arrives; returns its number.
    int Wait() const {
        int signal = 0;
        sigwait(&set_, &signal);
        return signal;
    }

private:
    sigset_t set_;
};

}  // namespace scrivora::tools

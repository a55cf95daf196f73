#pragma once
// Runs a program with an argument vector, never through a shell, so no text given to it can
// change what runs. Output lines arrive one by one on the runner's own thread; the process
// is killed (with its process group) when its time limit passes or Stop is called.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/netio/NetStatus.h"

namespace scrivora::platform {

struct ProcessSpec {
    std::string program;                 // a path, or a name looked up in PATH
    std::vector<std::string> arguments;  // after the program name
    std::chrono::milliseconds timeLimit{30000};
    bool includeStandardError = true;      // stderr lines arrive with the output lines
    std::size_t maxLineBytes = 64 * 1024;  // longer lines are delivered in pieces of this size
};

struct ProcessExit {
    bool started = false;
    bool exited = false;  // ended by itself (exitCode valid)
    int exitCode = -1;
    bool timedOut = false;  // killed at the time limit
    bool stopped = false;   // killed by Stop
    std::string error;      // why it could not start or was ended
};

class ProcessRunner {
public:
    using LineHandler = std::function<void(const std::string& line)>;
    using ExitHandler = std::function<void(const ProcessExit& exit)>;

    ProcessRunner();
    ~ProcessRunner();  // stops a running process and waits for its thread
    ProcessRunner(const ProcessRunner&) = delete;
    ProcessRunner& operator=(const ProcessRunner&) = delete;

    // Starts the program; both handlers run on the runner's thread, the exit handler once
    // and last. Fails when a process of this runner is still running.
    NetStatus Start(const ProcessSpec& spec, LineHandler onLine, ExitHandler onExit);
    // Kills the process. Its exit is reported (stopped = true) unless `reportExit` is false:
    // then no handler of this run is called any more, not even for lines already read.
    void Stop(bool reportExit = true);
    // Waits for the exit report at most `limit`; true when the process has finished.
    bool WaitForExit(std::chrono::milliseconds limit);
    bool IsRunning() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

struct ProcessOutput {
    ProcessExit exit;
    std::vector<std::string> lines;
};

// Runs to the end (or the time limit) on the calling thread's behalf.
ProcessOutput RunProcess(const ProcessSpec& spec);

}  // namespace scrivora::platform

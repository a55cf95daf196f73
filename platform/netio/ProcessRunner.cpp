// Runs a program from an argument vector without a shell, with a time limit on its process group
// and our descriptors kept out of the child.
#include "platform/netio/ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace scrivora::platform {

using Clock = std::chrono::steady_clock;

struct ProcessRunner::Impl {
    std::mutex mutex;
    std::condition_variable finished;
    std::thread thread;
    pid_t pid = -1;
    bool running = false;
    bool done = true;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> silenced{false};  // Stop without report: handlers are not called
    int wakeRead = -1;                  // Stop writes a byte here so the reader thread wakes at once
    int wakeWrite = -1;

    ~Impl() {
        if (wakeRead >= 0) ::close(wakeRead);
        if (wakeWrite >= 0) ::close(wakeWrite);
    }

    void Run(int outRead, ProcessSpec spec, LineHandler onLine, ExitHandler onExit) {
        ProcessExit exit;
        exit.started = true;
        const auto deadline = Clock::now() + spec.timeLimit;
        std::string pending;
        char chunk[4096];
        bool open = true;
        auto deliver = [&](std::string line) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (onLine && !silenced) onLine(line);
        };
        while (open) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                exit.timedOut = true;
                break;
            }
            if (stopRequested) {
                exit.stopped = true;
                break;
            }
            pollfd fds[2] = {{outRead, POLLIN, 0}, {wakeRead, POLLIN, 0}};
            const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
            if (ready < 0 && errno != EINTR) {
                exit.error = std::string("waiting for output failed: ") + std::strerror(errno);
                break;
            }
            if (fds[1].revents != 0) continue;  // Stop: checked at the top of the loop
            if (ready <= 0 || fds[0].revents == 0) continue;
            const ssize_t n = ::read(outRead, chunk, sizeof chunk);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                open = false;
                break;
            }
            pending.append(chunk, static_cast<std::size_t>(n));
            std::size_t start = 0;
            for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
                deliver(pending.substr(start, nl - start));
            }
            pending.erase(0, start);
            while (pending.size() >= spec.maxLineBytes) {
                deliver(pending.substr(0, spec.maxLineBytes));
                pending.erase(0, spec.maxLineBytes);
            }
        }
        ::close(outRead);
        if (open) {
            ::kill(-pid, SIGKILL);  // the whole group: a helper it forked dies too
            if (exit.timedOut) exit.error = "time limit reached";
            if (exit.stopped) exit.error = "stopped";
        } else if (!pending.empty()) {
            deliver(pending);
        }
        // The output may close before the process ends: the time limit and Stop still hold.
        int status = 0;
        while (true) {
            const pid_t r = ::waitpid(pid, &status, open ? 0 : WNOHANG);
            if (r == pid || (r < 0 && errno != EINTR)) break;
            if (r == 0) {
                if (Clock::now() >= deadline || stopRequested) {
                    exit.timedOut = !stopRequested;
                    exit.stopped = stopRequested.load();
                    exit.error = exit.stopped ? "stopped" : "time limit reached";
                    ::kill(-pid, SIGKILL);
                    open = true;  // now wait without WNOHANG for the killed process
                    continue;
                }
                pollfd wake{wakeRead, POLLIN, 0};
                ::poll(&wake, 1, 10);
            }
        }
        if (WIFEXITED(status) && !exit.timedOut && !exit.stopped) {
            exit.exited = true;
            exit.exitCode = WEXITSTATUS(status);
        }
        if (onExit && !silenced) onExit(exit);
        std::lock_guard lock(mutex);
        running = false;
        done = true;
        finished.notify_all();
    }
};

ProcessRunner::ProcessRunner() : impl_(std::make_shared<Impl>()) {
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        impl_->wakeRead = wake[0];
        impl_->wakeWrite = wake[1];
    }
}

ProcessRunner::~ProcessRunner() {
    Stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

NetStatus ProcessRunner::Start(const ProcessSpec& spec, LineHandler onLine, ExitHandler onExit) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->running) return NetStatus::Fail("a process is already running");
    if (spec.program.empty()) return NetStatus::Fail("no program given");
    if (impl_->wakeRead < 0) return NetStatus::Fail("process runner could not create its wake pipe");
    if (impl_->thread.joinable()) impl_->thread.join();  // the previous run has reported its exit

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return NetStatus::Fail(std::string("pipe failed: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    if (spec.includeStandardError) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // Sockets and files of ours (a sign-in listener, relay sockets) stay out of the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(spec.program.c_str()));
    for (const auto& a : spec.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, spec.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return NetStatus::Fail("could not start " + spec.program + ": " + std::strerror(rc));
    }

    char drain[64];
    while (::read(impl_->wakeRead, drain, sizeof drain) > 0) {}
    impl_->pid = pid;
    impl_->running = true;
    impl_->done = false;
    impl_->stopRequested = false;
    impl_->silenced = false;
    impl_->thread = std::thread(
        [impl = impl_, readEnd = out[0], spec, onLine = std::move(onLine), onExit = std::move(onExit)]() mutable {
            impl->Run(readEnd, std::move(spec), std::move(onLine), std::move(onExit));
        });
    return NetStatus::Ok();
}

void ProcessRunner::Stop(bool reportExit) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->running) return;
    if (!reportExit) impl_->silenced = true;
    impl_->stopRequested = true;
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(impl_->wakeWrite, &byte, 1);
}

bool ProcessRunner::WaitForExit(std::chrono::milliseconds limit) {
    std::unique_lock lock(impl_->mutex);
    return impl_->finished.wait_for(lock, limit, [this] { return impl_->done; });
}

bool ProcessRunner::IsRunning() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->running;
}

ProcessOutput RunProcess(const ProcessSpec& spec) {
    ProcessOutput output;
    std::mutex mutex;
    ProcessRunner runner;
    const auto status = runner.Start(
        spec,
        [&](const std::string& line) {
            std::lock_guard lock(mutex);
            output.lines.push_back(line);
        },
        [&](const ProcessExit& exit) {
            std::lock_guard lock(mutex);
            output.exit = exit;
        });
    if (!status) {
        output.exit.error = status.Error();
        return output;
    }
    // The runner enforces the time limit itself; this wait only has to outlast it.
    runner.WaitForExit(spec.timeLimit + std::chrono::seconds(5));
    std::lock_guard lock(mutex);
    return output;
}

}  // namespace scrivora::platform

#pragma once
// A private X server for window tests: starts Xvfb on a free display number (it picks
// one itself and reports it through -displayfd), points DISPLAY at it, and stops it at
// the end. Start() gives up after a few seconds; callers skip their test then.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace scrivora::platform::testing {

class XvfbDisplay {
public:
    ~XvfbDisplay() { Stop(); }

    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
    bool Start(std::string& why, int timeoutMs = 10000, const char* screen = "800x600x24") {
        int fds[2];
        if (pipe(fds) != 0) return Fail(why, "pipe failed");
        pid_ = fork();
        if (pid_ < 0) return Fail(why, "fork failed");
        if (pid_ == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[16];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;  // Xvfb ended without a display
            number.append(buffer, std::size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            Stop();
            return Fail(why, "Xvfb did not start (is it installed?)");
        }
        number.erase(number.find('\n'));
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        return true;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 50; ++i) {  // up to 5 s, then force
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    const std::string& Display() const { return display_; }

private:
    static bool Fail(std::string& why, const char* what) {
        why = what;
        return false;
    }
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace scrivora::platform::testing

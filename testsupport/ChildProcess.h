#pragma once
// A child process for tests that start a built executable: started with extra environment
// entries (which replace inherited ones of the same name), waited for against a deadline,
// and killed when the test leaves it running.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace scrivora::testsupport {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // False when it could not be started. `env` holds "NAME=value" entries. With an
    // `output` file, standard output and error go there and standard input is /dev/null.
    bool Start(const std::string& executable, std::vector<std::string> args, const std::vector<std::string>& env,
               const std::string& output = {}) {
        args.insert(args.begin(), executable);
        std::vector<std::string> all(env);
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view entry(*e);
            const auto name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const auto& own : env) replaced = replaced || own.rfind(name, 0) == 0;
            if (!replaced) all.emplace_back(entry);
        }
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : all) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!output.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        }
        const bool started = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!started) pid_ = 0;
        return started;
    }
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    bool Signal(int signal) const { return pid_ > 0 && kill(pid_, signal) == 0; }
    // The exit code, or nothing when it did not exit normally within the deadline.
    std::optional<int> WaitForExit(std::chrono::milliseconds deadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

}  // namespace scrivora::testsupport

#pragma once
// The local relay and the local HTTP services as programs of their own on 127.0.0.1, for
// the tests that run built executables against them (the bots, the game window): the relay
// on a UDP port free at the moment of asking, the services on a port of their choice with
// a fresh SQLite file, both writing their output into the test's folder. Every wait is
// bounded; both are stopped by their process ids.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/ChildProcess.h"

namespace scrivora::testsupport {

inline std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first match of `pattern` (its first group when it has one) in the file within the
// deadline; empty when none.
inline std::string WaitForOutput(const std::filesystem::path& file, const std::string& pattern,
                                 std::chrono::seconds deadline) {
    const std::regex re(pattern);
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        std::smatch m;
        const std::string text = ReadFileText(file);
        if (std::regex_search(text, m, re)) return m.str(m.size() > 1 ? 1 : 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

// A UDP port on 127.0.0.1 free at the moment of asking; 0 when none could be had.
inline int FreeUdpPort() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

class LocalServiceProcesses {
public:
    LocalServiceProcesses() = default;
    LocalServiceProcesses(const LocalServiceProcesses&) = delete;
    LocalServiceProcesses& operator=(const LocalServiceProcesses&) = delete;
    ~LocalServiceProcesses() { Stop(); }

    // Starts the relay and then the services (which list the relay's range: its one port
    // and the next, not among its ports), each within 10 s. False with the reason and the
    // program's output in `why`. `servicesArgs` go on the services' command line.
    bool Start(const std::filesystem::path& dir, const std::string& relayExe, const std::string& servicesExe,
               const std::string& catalogue, std::string& why, const std::vector<std::string>& servicesArgs = {}) {
        relayPort_ = FreeUdpPort();
        if (relayPort_ <= 0) return Fail(why, "no free UDP port");
        const std::string port = std::to_string(relayPort_);
        const auto relayOut = dir / "relay.out";
        // The relay checks session tickets with the services, whose address it reads from
        // this file once they listen (as scripts/play.sh starts them).
        const auto servicesUrlFile = dir / "services-url";
        // The key of the relay's host-change reports, for these two programs only.
        std::random_device random;
        const std::vector<std::string> env{"SCRIVORA_RELAY_KEY=" + std::to_string(random()) + std::to_string(random())};
        if (!relay_.Start(relayExe,
                          {"--bind", "127.0.0.1", "--ports", port, "--services-file", servicesUrlFile.string()}, env,
                          relayOut.string()))
            return Fail(why, "the relay did not start");
        if (WaitForOutput(relayOut, "Listening on", std::chrono::seconds(10)).empty())
            return Fail(why, "the relay did not listen:\n" + ReadFileText(relayOut));
        const auto servicesOut = dir / "services.out";
        std::vector<std::string> args{"--port",      "0",
                                      "--db",        (dir / "services.sqlite").string(),
                                      "--relay",     "127.0.0.1:" + port + "-" + std::to_string(relayPort_ + 1),
                                      "--catalogue", catalogue};
        args.insert(args.end(), servicesArgs.begin(), servicesArgs.end());
        if (!services_.Start(servicesExe, std::move(args), env, servicesOut.string()))
            return Fail(why, "the services did not start");
        url_ = WaitForOutput(servicesOut, "listening on (http://127\\.0\\.0\\.1:[0-9]+)", std::chrono::seconds(10));
        if (url_.empty()) return Fail(why, "the services did not listen:\n" + ReadFileText(servicesOut));
        const auto part = dir / "services-url.part";
        std::ofstream(part) << url_ << "\n";
        std::filesystem::rename(part, servicesUrlFile);
        return true;
    }

    // The services first (they name the relay), then the relay; each killed after 5 s.
    void Stop() {
        for (ChildProcess* p : {&services_, &relay_}) {
            p->Signal(SIGTERM);
            p->WaitForExit(std::chrono::seconds(5));
            p->Kill();
        }
    }

    // The relay alone goes away (a client's relay lost).
    void StopRelay() {
        relay_.Signal(SIGTERM);
        relay_.WaitForExit(std::chrono::seconds(5));
        relay_.Kill();
    }

    const std::string& Url() const { return url_; }
    int RelayPort() const { return relayPort_; }

private:
    static bool Fail(std::string& why, std::string reason) {
        why = std::move(reason);
        return false;
    }

    ChildProcess relay_, services_;
    int relayPort_ = 0;
    std::string url_;
};

}  // namespace scrivora::testsupport

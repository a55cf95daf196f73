// The bot executable: one headless bot per process, or with --count N a group of N bot
// processes (the first hosts when --host is given; the others join by the room code it
// writes). Exit codes are BotRun's; a group exits with its first failing bot's code.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "lobby/RoomCodeGenerator.h"
#include "tools/bot/BotOptions.h"
#include "tools/bot/BotRun.h"

// Parses the command line, then either runs one bot in this process or starts a group of copies of
// this executable, each with its own argument list. For a hosted group the first child starts
// alone, and the others follow once its room code can be read from a file. The parent then polls
// its children until they have ended and turns their results into one exit code. Both paths watch
// the same stop flag, which the signal handler sets.
extern char** environ;

namespace {

// The handler does nothing but set this flag; RunGroup polls it and RunBot gets its address. It is
// volatile so that the loops read it afresh.
volatile int g_stop = 0;
void OnSignal(int) { g_stop = 1; }

using scrivora::bot::BotExit;
using scrivora::bot::BotOptions;

// Builds the command line for one child from the group's options. Names count from 1 and seeds
// from the given seed: with name "Bot" and seed 7, index 2 becomes "Bot3" with seed 9, so the bots
// differ yet repeat from run to run. The group's count is not passed on.
std::vector<std::string> ChildArguments(const BotOptions& o, int index, const std::string& code) {
    std::vector<std::string> args{"--services",
                                  o.services,
                                  "--name",
                                  o.name + std::to_string(index + 1),
                                  "--seed",
                                  std::to_string(o.seed + static_cast<std::uint32_t>(index)),
                                  "--players",
                                  std::to_string(o.players),
                                  "--rounds",
                                  std::to_string(o.rounds),
                                  "--chain-length",
                                  std::to_string(o.chainLength),
                                  "--mode",
                                  o.mode,
                                  "--think-ms",
                                  std::to_string(o.thinkMs),
                                  "--timeout",
                                  std::to_string(o.timeoutSeconds),
                                  "--bot-index",
                                  std::to_string(index),
                                  "--vote",
                                  o.vote == scrivora::bot::VoteChoice::Yes  ? "yes"
                                  : o.vote == scrivora::bot::VoteChoice::No ? "no"
                                                                            : "random"};
    // Exactly one way into a match is chosen. An empty code marks the child that hosts, and a code
    // makes the child join that room.
    if (o.royaleFromBrowser) {
        args.emplace_back("--br-from-browser");
    } else if (code.empty()) {
        args.insert(args.end(), {"--host", "--room-code-file", o.roomCodeFile});
    } else {
        args.insert(args.end(), {"--join", code});
    }
    // Each child gets its own log file: "/tmp/log" becomes "/tmp/log.2" for index 1.
    if (!o.logFile.empty()) args.insert(args.end(), {"--log", o.logFile + "." + std::to_string(index + 1)});
    if (!o.strokeFile.empty()) args.insert(args.end(), {"--strokes", o.strokeFile});
    if (!o.dataFolder.empty()) args.insert(args.end(), {"--data", o.dataFolder});
    if (!o.leaveAt.empty()) args.insert(args.end(), {"--leave-at", o.leaveAt});
    if (o.leaveByBox) args.emplace_back("--leave-by-box");
    // Only the first child gets this option, since the command line accepts it for a host alone.
    if (!o.returnLobbyAt.empty() && index == 0) args.insert(args.end(), {"--return-lobby-at", o.returnLobbyAt});
    if (o.exitAfterMatch) args.emplace_back("--exit-after-match");
    if (o.shareData) args.emplace_back("--share-data");
    if (o.ownWords) args.emplace_back("--own-words");
    if (!o.wordlist.empty()) args.insert(args.end(), {"--wordlist", o.wordlist});
    return args;
}

pid_t Spawn(const std::vector<std::string>& arguments) {
    // The link in /proc names the running binary itself, so the children start correctly whatever
    // the working directory or search path.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> all{self};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in `all`, which must not change or go away before
    // posix_spawn returns. The list has to end with a null pointer.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The exit code of a finished child; -1 while it runs.
int Reap(pid_t pid, bool block) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs, which becomes -1 here. A child can be
    // collected only once, so callers stop asking after they have a code.
    if (waitpid(pid, &status, block ? 0 : WNOHANG) != pid) return -1;
    // A child ended by a signal has no exit status of its own and is reported as ConnectionLost.
    return WIFEXITED(status) ? WEXITSTATUS(status) : static_cast<int>(BotExit::ConnectionLost);
}

std::string ReadCode(const std::string& file) {
    std::ifstream in(file);
    std::string code;
    in >> code;
    // A missing file or a text that is no valid code gives an empty string, which the caller takes
    // as "not yet" and polls again.
    return scrivora::RoomCodeGenerator::IsValidRoomCode(code) ? code : std::string();
}

// Runs a group of bots as child processes and waits for all of them.
int RunGroup(const BotOptions& o) {
    std::vector<pid_t> children;
    // Runs parallel to children: codes[i] belongs to children[i], and -1 means no result yet.
    std::vector<int> codes;
    std::string code = o.joinCode;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(o.timeoutSeconds);
    int first = 0;
    if (o.host) {
        std::error_code ec;
        // A file left by an earlier run would otherwise send the joiners to an old room.
        std::filesystem::remove(o.roomCodeFile, ec);
        children.push_back(Spawn(ChildArguments(o, 0, {})));
        codes.push_back(-1);
        while (code.empty() && !g_stop && std::chrono::steady_clock::now() < until) {
            // A host that has ended will open no room, so the wait stops early and keeps its exit
            // code.
            if ((codes[0] = Reap(children[0], false)) >= 0) break;
            code = ReadCode(o.roomCodeFile);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (code.empty()) {
            std::fprintf(stderr, "scrivora-bot: the host wrote no room code\n");
            // A failing host's own code is kept. A host that is still running or ended with 0
            // gives NoLobby.
            first = codes[0] > 0 ? codes[0] : static_cast<int>(BotExit::NoLobby);
        }
        first = code.empty() ? first : 0;
    }
    // Counting starts after the children already there: with a count of 4, a hosted group adds
    // indices 1 to 3, while other groups start at 0. Without a room code only browser bots are
    // started.
    for (int i = static_cast<int>(children.size()); i < o.count && (!code.empty() || o.royaleFromBrowser); ++i) {
        children.push_back(Spawn(ChildArguments(o, i, code)));
        codes.push_back(-1);
    }
    bool forwarded = false;
    for (bool running = true; running;) {
        running = false;
        if (g_stop && !forwarded) {
            // The check for a positive pid matters: a failed Spawn leaves -1, and kill with -1
            // would signal every process this user may reach.
            for (std::size_t i = 0; i < children.size(); ++i)
                if (codes[i] < 0 && children[i] > 0) kill(children[i], SIGTERM);
            forwarded = true;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (codes[i] < 0 && children[i] > 0) codes[i] = Reap(children[i], false);
            running = running || (codes[i] < 0 && children[i] > 0);
        }
        if (running) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The order is that of starting, not of finishing: codes 0, 3, 5 give 3. A failure noted while
    // waiting for the host is kept, and a child that never started counts as failed.
    for (std::size_t i = 0; i < children.size() && first == 0; ++i) first = children[i] > 0 ? codes[i] : 6;
    return first;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = scrivora::bot::ParseBotOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "scrivora-bot: %s\n%s", error.c_str(), scrivora::bot::BotUsage());
        return static_cast<int>(BotExit::BadCommandLine);
    }
    if (options->help) {
        std::fputs(scrivora::bot::BotUsage(), stdout);
        return 0;
    }
    // The handlers are in place before any bot starts, so a stop request during the launch is
    // noticed too.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options->count > 1) return RunGroup(*options);
    return static_cast<int>(scrivora::bot::RunBot(*options, argv[0], &g_stop));
}

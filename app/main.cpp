// The game executable. Until the scenes exist it runs an empty frame loop: with
// --headless (or without a display) it runs until SIGINT/SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <chrono>
#include <atomic>

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("Scrivora 2.1022 %s\n", headless ? "(headless)" : "");
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    return 0;
}

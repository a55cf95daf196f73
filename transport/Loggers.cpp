// The transport's loggers: a console logger writing whole lines under a lock, and the null logger.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

#include "transport/ILogger.h"

namespace scrivora {
namespace {

// Builds log lines stamped with the local time and writes them to standard output. The
// ConsoleLogger methods and MyConsoleLogger::Log compose their text first and pass it to
// ConsoleLine, which takes this one process-wide mutex, so lines from several threads do not mix.
std::mutex& ConsoleMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string LocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, so threads can format times at once without the lock.
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

void ConsoleLine(const std::string& line) {
    std::lock_guard lock(ConsoleMutex());
    std::fwrite(line.data(), 1, line.size(), stdout);
    // Written under the same lock as the text, or another thread's line could land before the line
    // break.
    std::fputc('\n', stdout);
}

}  // namespace

std::shared_ptr<NullLogger> NullLogger::Instance() {
    static auto instance = std::make_shared<NullLogger>();
    return instance;
}

void ConsoleLogger::WriteTrace(std::string_view text) {
    if (verbose_) ConsoleLine(LocalTime("%x %X") + " [TRC] " + std::string(text));
}
void ConsoleLogger::WriteVerbose(std::string_view text) {
    if (verbose_) ConsoleLine(LocalTime("%x %X") + " [VER] " + std::string(text));
}
void ConsoleLogger::WriteError(std::string_view text) {
    ConsoleLine(LocalTime("%x %X") + " | ERR | " + std::string(text));
}
void ConsoleLogger::WriteWarning(std::string_view text) {
    ConsoleLine(LocalTime("%x %X") + " | WARN | " + std::string(text));
}
void ConsoleLogger::WriteInfo(std::string_view text) {
    ConsoleLine(LocalTime("%x %X") + "  | INF | " + std::string(text));
}

void MyConsoleLogger::Log(std::string_view text) {
    // The remainder keeps the number to five digits at most; it is derived from a hash, so two
    // threads may show the same one.
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id()) % 100000;
    std::string line = "[";
    line.append(LocalTime("%m/%d/%y %H:%M:%S %z")).append("][").append(std::to_string(thread)).append("] ");
    line.append(text);
    ConsoleLine(line);
}

}  // namespace scrivora

// The process's log handler chain and the console handler, which writes each line whole under a
// lock.
#include "core/log/LogHandler.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "core/log/LogRedaction.h"
#include "platform/runtime/ServiceSlot.h"

namespace scrivora {
namespace {

std::mutex& ConsoleMutex() {
    static std::mutex mutex;
    return mutex;
}

const std::shared_ptr<LogHandler>& ConsoleHandler() {
    static const std::shared_ptr<LogHandler> console = std::make_shared<ConsoleLogHandler>();
    return console;
}

// Per process on purpose: every client of the process logs into the one log file.
platform::ServiceSlot<LogHandler>& Slot() {
    static platform::ServiceSlot<LogHandler> slot([] { return ConsoleHandler(); });
    return slot;
}

void WriteConsole(const char* prefix, std::string_view text) {
    std::lock_guard lock(ConsoleMutex());
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace

void ConsoleLogHandler::LogFormat(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "";
    WriteConsole(prefix, message);
}

void ConsoleLogHandler::LogException(const std::exception&, std::string_view text) { WriteConsole("E ", text); }

std::shared_ptr<LogHandler> EngineLog::Handler() { return Slot().Get(); }

void EngineLog::SetHandler(std::shared_ptr<LogHandler> handler) { Slot().Install(std::move(handler)); }

std::shared_ptr<LogHandler> EngineLog::Console() { return ConsoleHandler(); }

void EngineLog::Log(LogLevel level, std::string_view message) {
    const auto handler = Handler();
    if (LogRedaction::Empty()) {
        handler->LogFormat(level, message);
    } else {
        handler->LogFormat(level, LogRedaction::Redact(message));
    }
}

void EngineLog::LogException(const std::exception& error, std::string_view text) {
    Handler()->LogException(error, LogRedaction::Redact(text));
}

}  // namespace scrivora

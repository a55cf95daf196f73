#pragma once
// The process-wide log handler chain. LogHelper formats a line and hands it to the
// current handler; the file logger puts itself in front of the console handler and
// passes every line on. Secrets registered with LogRedaction are masked before any
// handler sees a line. Safe from any thread.
#include <exception>
#include <memory>
#include <string_view>

#include "core/log/LogHelper.h"

namespace scrivora {

class LogHandler {
public:
    virtual ~LogHandler() = default;
    // One formatted message (it may span several lines).
    virtual void LogFormat(LogLevel level, std::string_view message) = 0;
    // An exception logged without a message; text holds its type, message and stack.
    virtual void LogException(const std::exception& error, std::string_view text) = 0;
};

// Writes to standard error under one lock, warnings and errors with a level prefix.
class ConsoleLogHandler final : public LogHandler {
public:
    void LogFormat(LogLevel level, std::string_view message) override;
    void LogException(const std::exception& error, std::string_view text) override;
};

// Drops every line: for fuzz targets and tools whose runs would drown in log output.
class SilentLogHandler final : public LogHandler {
public:
    void LogFormat(LogLevel, std::string_view) override {}
    void LogException(const std::exception&, std::string_view) override {}
};

// The current handler of the process ("the engine's log").
class EngineLog {
public:
    static std::shared_ptr<LogHandler> Handler();
    // nullptr restores the console handler.
    static void SetHandler(std::shared_ptr<LogHandler> handler);
    static std::shared_ptr<LogHandler> Console();

    static void Log(LogLevel level, std::string_view message);
    static void LogException(const std::exception& error, std::string_view text);
};

}  // namespace scrivora

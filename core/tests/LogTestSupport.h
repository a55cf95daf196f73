#pragma once
// Test helpers: a handler that records what reaches it, and a fixed clock for the
// line header.
#include <mutex>
#include <string>
#include <vector>

#include "core/LogHandler.h"
#include "core/LogHelper.h"

namespace scrivora::testing {

class RecordingLogHandler final : public LogHandler {
public:
    void LogFormat(LogLevel level, std::string_view message) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(message);
        levels.push_back(level);
    }
    void LogException(const std::exception&, std::string_view text) override {
        std::lock_guard lock(mutex);
        exceptions.emplace_back(text);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<LogLevel> levels;
    std::vector<std::string> exceptions;
};

// Installs a recorder and a fixed time 09:05:03.007; restores the console on exit.
struct ScopedLogCapture {
    ScopedLogCapture() {
        EngineLog::SetHandler(recorder);
        LogEnvironment env;
        env.localTime = [] { return LocalTimeOfDay{9, 5, 3, 7}; };
        LogHelper::SetEnvironment(env);
        LogHelper::SetAccountUserName(std::nullopt);
    }
    ~ScopedLogCapture() {
        EngineLog::SetHandler(nullptr);
        LogHelper::SetEnvironment({});
        LogHelper::SetAccountUserName(std::nullopt);
    }
    std::shared_ptr<RecordingLogHandler> recorder = std::make_shared<RecordingLogHandler>();
};

}  // namespace scrivora::testing

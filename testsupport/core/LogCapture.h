#pragma once
// Log capture for tests: a handler that keeps every line that reaches it (from any thread),
// and a scope that installs one with a fixed time of day, restoring the previous handler
// when it ends.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log/LogHandler.h"
#include "core/log/LogHelper.h"

namespace scrivora::testsupport {

class RecordingLogHandler final : public LogHandler {
public:
    void LogFormat(LogLevel level, std::string_view message) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(message);
        levels.push_back(level);
        entries_.emplace_back(level, std::string(message));
    }
    void LogException(const std::exception&, std::string_view text) override {
        std::lock_guard lock(mutex);
        exceptions.emplace_back(text);
        entries_.emplace_back(LogLevel::Error, std::string(text));
    }

    // Every line and exception in arrival order, with its level and without the line
    // header (which ends at the first "] "); exceptions count as errors.
    std::vector<std::pair<LogLevel, std::string>> Entries() {
        std::lock_guard lock(mutex);
        std::vector<std::pair<LogLevel, std::string>> entries;
        for (const auto& [level, line] : entries_) {
            const std::size_t end = line.find("] ");
            entries.emplace_back(level, end == std::string::npos ? line : line.substr(end + 2));
        }
        return entries;
    }
    // The one entry, as "W:text" / "E:text" / "D:text"; "" when none, "<n lines>" when more.
    std::string Single() {
        const auto entries = Entries();
        if (entries.empty()) return "";
        if (entries.size() > 1) return "<" + std::to_string(entries.size()) + " lines>";
        const LogLevel level = entries[0].first;
        const char letter = level == LogLevel::Warning ? 'W' : level == LogLevel::Error ? 'E' : 'D';
        return std::string(1, letter) + ":" + entries[0].second;
    }
    // Every whole line and exception text, each followed by a line break.
    std::string Text() {
        std::lock_guard lock(mutex);
        std::string text;
        for (const auto& entry : entries_) text += entry.second + "\n";
        return text;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
        levels.clear();
        exceptions.clear();
        entries_.clear();
    }

    // Read under the mutex while other threads may still log.
    std::mutex mutex;
    std::vector<std::string> lines;  // whole lines, header included
    std::vector<LogLevel> levels;
    std::vector<std::string> exceptions;

private:
    std::vector<std::pair<LogLevel, std::string>> entries_;
};

// Installs a recorder and a fixed time of day 09:05:03.007 while alive; afterwards the
// previous handler and the system clock are back.
class ScopedLogCapture {
public:
    ScopedLogCapture() : previous_(EngineLog::Handler()) {
        EngineLog::SetHandler(recorder);
        LogEnvironment env;
        env.localTime = [] { return LocalTimeOfDay{9, 5, 3, 7}; };
        LogHelper::SetEnvironment(env);
        LogHelper::SetAccountUserName(std::nullopt);
    }
    ~ScopedLogCapture() {
        EngineLog::SetHandler(previous_);
        LogHelper::SetEnvironment({});
        LogHelper::SetAccountUserName(std::nullopt);
    }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<std::pair<LogLevel, std::string>> Lines() { return recorder->Entries(); }
    std::string Single() { return recorder->Single(); }
    std::string Text() { return recorder->Text(); }
    void Clear() { recorder->Clear(); }

    std::shared_ptr<RecordingLogHandler> recorder = std::make_shared<RecordingLogHandler>();

private:
    std::shared_ptr<LogHandler> previous_;
};

}  // namespace scrivora::testsupport

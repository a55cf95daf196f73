/*
 * Writes each log line straight to standard error under one lock, with "E " or "W " before errors
 * and warnings and nothing before debug lines; the source location is accepted but not printed.
 */
#include "core/LogHelper.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace scrivora {
namespace {

std::mutex& ConsoleMutex() {
    static std::mutex mutex;
    return mutex;
}

void Write(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "";
    std::lock_guard lock(ConsoleMutex());
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

void LogHelper::Debug(std::string_view text, SourceLocation) { Write(LogLevel::Debug, text); }
void LogHelper::Warn(std::string_view text, SourceLocation) { Write(LogLevel::Warning, text); }
void LogHelper::Error(std::string_view text, SourceLocation) { Write(LogLevel::Error, text); }

void LogHelper::Exception(const std::exception& error, std::string_view context, SourceLocation) {
    std::string line(context);
    // With context "save" and error "disk full" the line reads "E save: disk full"; without
    // context, "E disk full".
    if (!line.empty()) line += ": ";
    line += error.what();
    Write(LogLevel::Error, line);
}

}  // namespace scrivora

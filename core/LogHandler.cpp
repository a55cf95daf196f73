/*
 * Passes log messages to one process-wide handler, which is the console until another is set. Each
 * message goes through redaction before the handler gets it, so handlers need not redact message
 * text themselves. The slot's lock covers only reading or swapping the pointer, and a second lock
 * keeps console lines whole.
 */
#include "core/LogHandler.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "core/LogRedaction.h"

namespace scrivora {
namespace {

std::mutex& ConsoleMutex() {
    static std::mutex mutex;
    return mutex;
}

struct HandlerSlot {
    std::mutex mutex;
    std::shared_ptr<LogHandler> console = std::make_shared<ConsoleLogHandler>();
    // Initialised from console, so it must stay declared after it.
    std::shared_ptr<LogHandler> current = console;
};

HandlerSlot& Slot() {
    static HandlerSlot slot;
    return slot;
}

void WriteConsole(const char* prefix, std::string_view text) {
    std::lock_guard lock(ConsoleMutex());
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace

void ConsoleLogHandler::LogFormat(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "";
    WriteConsole(prefix, message);
}

// Prints only the text; the exception's own message appears only if the caller put it there.
void ConsoleLogHandler::LogException(const std::exception&, std::string_view text) { WriteConsole("E ", text); }

std::shared_ptr<LogHandler> EngineLog::Handler() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.current;
}

void EngineLog::SetHandler(std::shared_ptr<LogHandler> handler) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    // Null brings the console back, so current is never null and callers use it unchecked.
    slot.current = handler ? std::move(handler) : slot.console;
}

std::shared_ptr<LogHandler> EngineLog::Console() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.console;
}

void EngineLog::Log(LogLevel level, std::string_view message) {
    // Holding a shared copy keeps the handler alive if another thread replaces it during the call,
    // which runs outside the slot's lock.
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

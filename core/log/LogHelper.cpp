// Formats each log line with time, account name, file and caller, and prints demangled backtraces
// for exceptions.
#include "core/log/LogHelper.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "core/log/LogHandler.h"

namespace scrivora {
namespace {

// Hooks and the account name; read under a lock because any thread may log while the
// main thread logs in or out.
struct LogState {
    std::mutex mutex;
    LogEnvironment environment;
    std::optional<std::string> accountUserName;
};

LogState& State() {
    static LogState state;
    return state;
}

LocalTimeOfDay SystemLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = now.time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis < 0 ? millis + 1000 : millis)};
}

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// One backtrace_symbols entry, "binary(mangled+0x1f) [0xaddr]", with the name demangled.
std::string ReadableFrame(std::string_view frame) {
    const auto open = frame.find('(');
    const auto plus = frame.find('+', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) return std::string(frame);
    const std::string mangled(frame.substr(open + 1, plus - open - 1));
    return std::string(frame.substr(0, open + 1)) + Demangle(mangled.c_str()) + std::string(frame.substr(plus));
}

bool IsLoggingFrame(std::string_view frame) {
    return frame.find("GetStacktrace") != std::string_view::npos ||
           frame.find("scrivora::LogHelper::") != std::string_view::npos;
}

void Emit(LogLevel level, std::string_view text, std::string_view callerName) {
    EngineLog::Log(level, LogHelper::GetFormattedLogMsg(text, false, callerName, {}));
}

void EmitDev(LogLevel level, std::string_view text, const SourceLocation& where) {
    EngineLog::Log(level,
                   LogHelper::GetFormattedLogMsg(text, true, where.function, LogHelper::FileNamePart(where.file)));
}

}  // namespace

void LogHelper::SetEnvironment(LogEnvironment environment) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.environment = std::move(environment);
}

void LogHelper::SetAccountUserName(std::optional<std::string> userName) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.accountUserName = std::move(userName);
}

std::string_view LogHelper::FileNamePart(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string LogHelper::GetFormattedLogMsg(std::string_view text, bool devOnly, std::string_view callerName,
                                          std::string_view fileName) {
    LocalTimeOfDay time;
    std::optional<std::int64_t> frame;
    std::optional<std::string> account;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        const auto& env = state.environment;
        time = env.localTime ? env.localTime() : SystemLocalTime();
        if (devOnly && env.isMainThread && env.frameCount && env.isMainThread()) frame = env.frameCount();
        account = state.accountUserName;
    }
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d.%03d]", time.hours, time.minutes, time.seconds,
                  time.milliseconds);
    std::string line;
    line.reserve(48 + text.size() + callerName.size() + fileName.size() + (account ? account->size() : 0));
    line += stamp;
    if (frame) {
        line += '[';
        line += std::to_string(*frame);
        line += ']';
    }
    line += devOnly ? "[ONLY_EDITOR]" : "[Zo]";
    if (account) {
        line += '[';
        line += *account;
        line += ']';
    }
    if (!fileName.empty()) {
        line += '[';
        line += fileName;
        line += ']';
    }
    line += '[';
    line += callerName;
    line += "] ";
    line += text;
    return line;
}

void LogHelper::Debug(std::string_view text, SourceLocation) { Emit(LogLevel::Debug, text, "Debug"); }
void LogHelper::Warn(std::string_view text, SourceLocation) { Emit(LogLevel::Warning, text, "Warn"); }
void LogHelper::Error(std::string_view text, SourceLocation) { Emit(LogLevel::Error, text, "Error"); }

void LogHelper::Exception(const std::exception& error, std::string_view context, SourceLocation) {
    const std::string stack = GetStacktrace();
    if (context.empty()) {
        // Without a message the type still tells what failed.
        std::string text = Demangle(typeid(error).name());
        text += ": ";
        text += error.what();
        text += '\n';
        text += stack;
        EngineLog::LogException(error, text);
        return;
    }
    std::string text = GetFormattedLogMsg(context, false, "Exception", {});
    text += '\n';
    text += error.what();
    text += '\n';
    text += stack;
    EngineLog::Log(LogLevel::Error, text);
}

std::string LogHelper::FailedRequestText(const FailedRequestInfo& request) {
    return "Error " + std::to_string(request.responseCode) + " " + request.result + " (" + request.error +
           ") | responseText: '" + request.downloadedText + "' | errorText: '" + request.downloadError + "'";
}

void LogHelper::LogFailedRequest(std::string_view message, const FailedRequestInfo& request) {
    std::string text(message);
    text += " [";
    text += FailedRequestText(request);
    text += ']';
    Warn(text);
}

void LogHelper::DevLog(std::string_view text, bool condition, SourceLocation where) {
    if (kDeveloperBuild && condition) EmitDev(LogLevel::Debug, text, where);
}

void LogHelper::DevWarn(std::string_view text, bool condition, SourceLocation where) {
    if (kDeveloperBuild && condition) EmitDev(LogLevel::Warning, text, where);
}

void LogHelper::DevVerboseInfo(std::string_view text, bool condition, SourceLocation where) {
#ifdef ENABLE_VERBOSE_INFO
    if (condition) EmitDev(LogLevel::Debug, text, where);
#else
    (void)text;
    (void)condition;
    (void)where;
#endif
}

void LogHelper::DebugLogOnScreen(std::string_view text, bool condition) {
    if (condition) Debug(text);
}

std::string LogHelper::GetStacktrace(bool) {
    constexpr int kMaxFrames = 64;
    constexpr std::size_t kCharsPerFrame = 250;
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    std::unique_ptr<char*, void (*)(void*)> symbols(count > 0 ? backtrace_symbols(addresses, count) : nullptr,
                                                    std::free);
    std::string text;
    if (symbols) {
        text.reserve(static_cast<std::size_t>(count) * kCharsPerFrame);
        for (int i = 0; i < count; ++i) {
            const std::string frame = ReadableFrame(symbols.get()[i]);
            if (frame.empty() || IsLoggingFrame(frame)) continue;
            text += "\t\t";
            text += frame;
            text += '\n';
        }
    }
    return text.empty() ? std::string("<not available>") : text;
}

}  // namespace scrivora

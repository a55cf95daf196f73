#pragma once
// The one logging facade. Each call formats one line
//   [HH:mm:ss.fff][Zo][account user name][file][caller] text
// (developer lines: [HH:mm:ss.fff][frame][ONLY_EDITOR]...) and hands it to the
// current log handler (the log file and the console, see LogHandler.h). Safe from any
// thread. Secrets registered with LogRedaction never reach a line.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"

namespace scrivora {

// Where a log call was made. std::source_location is not usable with clang 14 on
// libstdc++ 12, so the compilers' builtins fill it in at the call site.
struct SourceLocation {
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            int line = __builtin_LINE()) noexcept {
        return SourceLocation{file, function, line};
    }
    const char* file = "";
    const char* function = "";
    int line = 0;
};

enum class LogLevel { Debug, Warning, Error };

// Local wall-clock time of day, as the line header shows it.
struct LocalTimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};

// What the line header needs from the rest of the program. Set once at start-up,
// before other threads log.
struct LogEnvironment {
    // Optional: lines are logged before any runtime exists and by tools that run none;
    // empty: developer lines show no frame.
    OptionalHook<bool()> isMainThread;  // developer lines show the frame only there
    // Optional: as isMainThread; empty: frame 0.
    OptionalHook<std::int64_t()> frameCount;  // the runtime's frame number
    // Optional: the system clock in local time answers when empty; only tests fix the time.
    OptionalHook<LocalTimeOfDay()> localTime;
};

// What a failed web request reports (LogFailedRequest).
struct FailedRequestInfo {
    std::int64_t responseCode = 0;
    std::string result;  // the request's result name, for example "ConnectionError"
    std::string error;
    std::string downloadedText;
    std::string downloadError;
};

class LogHelper {
public:
    static constexpr const char* TIME_PATTERN = "HH:mm:ss.fff";
    static constexpr const char* VERBOSE_LOGGING = "ENABLE_VERBOSE_INFO";
#ifdef SCRIVORA_DEVELOPER_BUILD
    static constexpr bool kDeveloperBuild = true;
#else
    static constexpr bool kDeveloperBuild = false;
#endif

    static void Debug(std::string_view text, SourceLocation where = SourceLocation::Current());
    static void Warn(std::string_view text, SourceLocation where = SourceLocation::Current());
    static void Error(std::string_view text, SourceLocation where = SourceLocation::Current());

    // With a context: the prefixed context line, the exception's message, its stack.
    // Without one: the exception's type and message, then the stack (no prefix).
    static void Exception(const std::exception& error, std::string_view context = {},
                          SourceLocation where = SourceLocation::Current());
    static void Exception(std::string_view message, const std::exception& error,
                          SourceLocation where = SourceLocation::Current()) {
        Exception(error, message, where);
    }

    // A warning: message + " [Error {code} {result} ({error}) | responseText: '...' | errorText: '...']".
    static void LogFailedRequest(std::string_view message, const FailedRequestInfo& request);
    static std::string FailedRequestText(const FailedRequestInfo& request);

    // Developer builds only (see the SCRIVORA_DEV_LOG macros, which also skip the
    // evaluation of their arguments in other builds). The caller's function name and
    // source file name fill the header.
    static void DevLog(std::string_view text, bool condition = true, SourceLocation where = SourceLocation::Current());
    static void DevWarn(std::string_view text, bool condition = true, SourceLocation where = SourceLocation::Current());
    static void DevVerboseInfo(std::string_view text, bool condition = true,
                               SourceLocation where = SourceLocation::Current());

    // No on-screen log view exists; these log a debug line when condition holds.
    static void DebugLogOnScreen(std::string_view text, bool condition = true);
    static void DebugLogOnScreenForMobile(std::string_view text, bool condition = true) {
        DebugLogOnScreen(text, condition);
    }
    static void DevLogOnScreen(std::string_view, bool = true) {}

    // The line header plus text (see the top of this file).
    static std::string GetFormattedLogMsg(std::string_view text, bool devOnly = false, std::string_view callerName = {},
                                          std::string_view fileName = {});

    // The current call stack, one frame per line, each line "\t\t" + frame + "\n";
    // "<not available>" when the platform gives none.
    static std::string GetStacktrace(bool withFileData = false);

    static void SetEnvironment(LogEnvironment environment);
    // The logged-in account's user name; nullopt before login and after logout.
    static void SetAccountUserName(std::optional<std::string> userName);

    // The text after the last directory separator.
    static std::string_view FileNamePart(std::string_view path);
};

}  // namespace scrivora

// Developer-only log calls whose arguments are not evaluated outside developer builds.
#ifdef SCRIVORA_DEVELOPER_BUILD
#define SCRIVORA_DEV_LOG(...) ::scrivora::LogHelper::DevLog(__VA_ARGS__)
#define SCRIVORA_DEV_WARN(...) ::scrivora::LogHelper::DevWarn(__VA_ARGS__)
#else
#define SCRIVORA_DEV_LOG(...) ((void)0)
#define SCRIVORA_DEV_WARN(...) ((void)0)
#endif
#ifdef ENABLE_VERBOSE_INFO
#define SCRIVORA_DEV_VERBOSE_INFO(...) ::scrivora::LogHelper::DevVerboseInfo(__VA_ARGS__)
#else
#define SCRIVORA_DEV_VERBOSE_INFO(...) ((void)0)
#endif

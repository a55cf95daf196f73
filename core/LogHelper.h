#pragma once
// The one logging facade. Lines go to the installed log sinks (the log file and the
// console); without a sink they go to standard error.
#include <exception>
#include <string_view>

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

class LogHelper {
public:
    static void Debug(std::string_view text, SourceLocation where = SourceLocation::Current());
    static void Warn(std::string_view text, SourceLocation where = SourceLocation::Current());
    static void Error(std::string_view text, SourceLocation where = SourceLocation::Current());
    static void Exception(const std::exception& error, std::string_view context = {},
                          SourceLocation where = SourceLocation::Current());
};

}  // namespace scrivora

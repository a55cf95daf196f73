#pragma once
// The one logging facade. Lines go to the installed log sinks (the log file and the
// console); without a sink they go to standard error.
#include <exception>
#include <source_location>
#include <string_view>

namespace scrivora {

enum class LogLevel { Debug, Warning, Error };

class LogHelper {
public:
    static void Debug(std::string_view text, std::source_location where = std::source_location::current());
    static void Warn(std::string_view text, std::source_location where = std::source_location::current());
    static void Error(std::string_view text, std::source_location where = std::source_location::current());
    static void Exception(const std::exception& error, std::string_view context = {},
                          std::source_location where = std::source_location::current());
};

}  // namespace scrivora

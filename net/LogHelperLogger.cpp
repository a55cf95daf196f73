// Writes the transport's log lines to the program's log with their area prefix.
#include "net/LogHelperLogger.h"

#include "core/log/LogHelper.h"

namespace scrivora {

std::string LogHelperLogger::Line(std::string_view text) const { return prefix_ + std::string(text); }

void LogHelperLogger::WriteTrace(std::string_view text) {
    if (verbose_) LogHelper::Debug(Line(text));
}
void LogHelperLogger::WriteVerbose(std::string_view text) {
    if (verbose_) LogHelper::Debug(Line(text));
}
void LogHelperLogger::WriteError(std::string_view text) { LogHelper::Error(Line(text)); }
void LogHelperLogger::WriteWarning(std::string_view text) { LogHelper::Warn(Line(text)); }
void LogHelperLogger::WriteInfo(std::string_view text) { LogHelper::Debug(Line(text)); }

}  // namespace scrivora

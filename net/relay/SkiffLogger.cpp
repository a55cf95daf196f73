// The relay client's log sink with the "[Connection] " prefix and the client's name.
#include "net/relay/SkiffLogger.h"

#include <string>

#include "core/log/LogHelper.h"

namespace scrivora {

SkiffLogger::SkiffLogger(std::string clientName)
    : prefix_(std::string(PREFIX) + (clientName.empty() ? std::string() : "[" + clientName + "] ")) {}

std::string SkiffLogger::Prefixed(std::string_view text) const { return prefix_ + std::string(text); }

void SkiffLogger::WriteError(std::string_view text) { LogHelper::Error(Prefixed(text)); }
void SkiffLogger::WriteWarning(std::string_view text) { LogHelper::Warn(Prefixed(text)); }
void SkiffLogger::WriteInfo(std::string_view text) { LogHelper::Debug(Prefixed(text)); }
void SkiffLogger::WriteError(const std::exception& error) { LogHelper::Exception(error); }

}  // namespace scrivora

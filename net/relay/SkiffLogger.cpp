#include "net/relay/SkiffLogger.h"

#include <string>

#include "core/LogHelper.h"

namespace scrivora {
namespace {
std::string Prefixed(std::string_view text) { return std::string(SkiffLogger::PREFIX) + std::string(text); }
}  // namespace

std::shared_ptr<SkiffLogger> SkiffLogger::Instance() {
    static const auto instance = std::make_shared<SkiffLogger>();
    return instance;
}

void SkiffLogger::WriteError(std::string_view text) { LogHelper::Error(Prefixed(text)); }
void SkiffLogger::WriteWarning(std::string_view text) { LogHelper::Warn(Prefixed(text)); }
void SkiffLogger::WriteInfo(std::string_view text) { LogHelper::Debug(Prefixed(text)); }
void SkiffLogger::WriteError(const std::exception& error) { LogHelper::Exception(error); }

}  // namespace scrivora

// The connectivity challenge's transport logger with its prefix.
#include "net/challenge/SkiffChallengeLogger.h"

#include <string>

#include "core/log/LogHelper.h"

namespace scrivora {
namespace {

// Prefixes each text line and forwards it to the program's log, with info lines written at debug
// level; one shared instance serves the handlers and the challenger.
std::string Line(std::string_view text) { return std::string(SkiffChallengeLogger::PREFIX) + std::string(text); }

}  // namespace

std::shared_ptr<SkiffChallengeLogger> SkiffChallengeLogger::Instance() {
    // Built on first use; initialization of a function-local static is thread-safe, so transport
    // threads may call this too.
    static const auto instance = std::make_shared<SkiffChallengeLogger>();
    return instance;
}

void SkiffChallengeLogger::WriteError(std::string_view text) { LogHelper::Error(Line(text)); }
void SkiffChallengeLogger::WriteError(const std::exception& error) { LogHelper::Exception(error, PREFIX); }
void SkiffChallengeLogger::WriteWarning(std::string_view text) { LogHelper::Warn(Line(text)); }
void SkiffChallengeLogger::WriteInfo(std::string_view text) { LogHelper::Debug(Line(text)); }

}  // namespace scrivora

#pragma once
// The transport logger of the connectivity challenge: every line it keeps carries the
// prefix "[SkiffChallenger]" right before the text; trace and verbose lines are dropped.
#include <exception>
#include <memory>
#include <string_view>

#include "transport/ILogger.h"

namespace scrivora {

class SkiffChallengeLogger final : public ILogger {
public:
    static constexpr std::string_view PREFIX = "[SkiffChallenger]";

    static std::shared_ptr<SkiffChallengeLogger> Instance();

    void WriteTrace(std::string_view) override {}
    void WriteVerbose(std::string_view) override {}
    void WriteError(std::string_view text) override;
    // The error object itself, as the log shows exceptions.
    void WriteError(const std::exception& error);
    void WriteWarning(std::string_view text) override;
    // A debug line of the program's log.
    void WriteInfo(std::string_view text) override;
};

}  // namespace scrivora

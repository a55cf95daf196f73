#pragma once
// The transport's logger on the program's log, with an area prefix such as
// "[Connection] ". It lives here rather than in transport/ so that the transport layer
// stays free of core.
#include <string>
#include <string_view>
#include <utility>

#include "transport/ILogger.h"

namespace scrivora {

// Forwards to LogHelper: errors and warnings as such, info as debug lines; trace and
// verbose lines only when asked for.
class LogHelperLogger final : public ILogger {
public:
    explicit LogHelperLogger(std::string prefix, bool verbose = false)
        : prefix_(std::move(prefix)), verbose_(verbose) {}
    void WriteTrace(std::string_view text) override;
    void WriteVerbose(std::string_view text) override;
    void WriteError(std::string_view text) override;
    void WriteWarning(std::string_view text) override;
    void WriteInfo(std::string_view text) override;
    bool IsTraceEnabled() const override { return verbose_; }

private:
    std::string Line(std::string_view text) const;
    std::string prefix_;
    bool verbose_;
};

}  // namespace scrivora

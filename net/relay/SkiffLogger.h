#pragma once
// The log sink of the relay client and of its transport connections: every line goes to
// LogHelper with the prefix "[Connection] ". Verbose, trace and developer lines are
// dropped. One shared instance, made on first use.
#include <exception>
#include <memory>
#include <string_view>

#include "transport/ILogger.h"

namespace scrivora {

class SkiffLogger final : public ILogger {
public:
    static constexpr const char* PREFIX = "[Connection] ";

    static std::shared_ptr<SkiffLogger> Instance();

    void WriteTrace(std::string_view) override {}
    void WriteVerbose(std::string_view) override {}
    void WriteError(std::string_view text) override;
    void WriteWarning(std::string_view text) override;
    void WriteInfo(std::string_view text) override;  // a debug line
    void WriteError(const std::exception& error);
    void WriteDevInfo(std::string_view) {}
    void WriteDevWarning(std::string_view) {}
};

}  // namespace scrivora

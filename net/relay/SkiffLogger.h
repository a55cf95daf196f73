#pragma once
// The log sink of the relay client and of its transport connections: every line goes to
// LogHelper with the prefix "[Connection] ", followed by "[<client>] " when the client has
// a name (a profile other than the default, a bot), so the lines of several clients in
// one process can be told apart. Verbose, trace and developer lines are dropped.
//
// Each client's context makes one and hands it to its relay connection handler, which
// shares it with its game connections, so lines from transport threads still carry the
// client's name. Code outside any client makes one without a name. Safe from any thread.
#include <exception>
#include <string>
#include <string_view>

#include "transport/ILogger.h"

namespace scrivora {

class SkiffLogger final : public ILogger {
public:
    static constexpr const char* PREFIX = "[Connection] ";

    explicit SkiffLogger(std::string clientName = {});

    void WriteTrace(std::string_view) override {}
    void WriteVerbose(std::string_view) override {}
    void WriteError(std::string_view text) override;
    void WriteWarning(std::string_view text) override;
    void WriteInfo(std::string_view text) override;  // a debug line
    void WriteError(const std::exception& error);
    void WriteDevInfo(std::string_view) {}
    void WriteDevWarning(std::string_view) {}

private:
    std::string Prefixed(std::string_view text) const;

    const std::string prefix_;
};

}  // namespace scrivora

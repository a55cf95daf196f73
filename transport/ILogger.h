#pragma once
// The logging interface every connection and listener writes through, and its
// implementations: NullLogger (nothing) and ConsoleLogger (standard output). The adapter
// to the program's log (net/LogHelperLogger.h) lives above, so transport needs no core.
#include <memory>
#include <string>
#include <string_view>

namespace scrivora {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void WriteTrace(std::string_view text) = 0;
    virtual void WriteVerbose(std::string_view text) = 0;
    virtual void WriteError(std::string_view text) = 0;
    virtual void WriteWarning(std::string_view text) = 0;
    virtual void WriteInfo(std::string_view text) = 0;
    // Lets callers skip building trace texts that would be dropped anyway.
    virtual bool IsTraceEnabled() const { return false; }
};

class NullLogger final : public ILogger {
public:
    static std::shared_ptr<NullLogger> Instance();
    void WriteTrace(std::string_view) override {}
    void WriteVerbose(std::string_view) override {}
    void WriteError(std::string_view) override {}
    void WriteWarning(std::string_view) override {}
    void WriteInfo(std::string_view) override {}
};

class ConsoleLogger final : public ILogger {
public:
    explicit ConsoleLogger(bool verbose) : verbose_(verbose) {}
    void WriteTrace(std::string_view text) override;
    void WriteVerbose(std::string_view text) override;
    void WriteError(std::string_view text) override;
    void WriteWarning(std::string_view text) override;
    void WriteInfo(std::string_view text) override;
    bool IsTraceEnabled() const override { return verbose_; }

private:
    bool verbose_;
};

// One console line: local time, thread number, text.
struct MyConsoleLogger {
    static void Log(std::string_view text);
};

}  // namespace scrivora

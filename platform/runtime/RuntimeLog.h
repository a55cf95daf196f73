#pragma once
// Log output of the platform layer. The platform cannot depend on core (core builds on
// it), so the runtime writes through this small sink; the composition root routes it
// into the program's log (LogHelper). Without a sink, lines go to standard error.
#include <functional>
#include <string_view>

namespace scrivora::platform {

enum class RuntimeLogLevel { Debug, Warning, Error };

class RuntimeLog {
public:
    using Sink = std::function<void(RuntimeLogLevel, std::string_view)>;

    // Replaces the sink (an empty function restores standard error). Returns the old one,
    // so a test can capture lines and put the previous sink back.
    static Sink SetSink(Sink sink);

    static void Debug(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace scrivora::platform

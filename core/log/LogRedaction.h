#pragma once
// Masks secrets (session tickets, device ids, tokens) in log lines. The code that
// receives a secret registers it once; every line is scrubbed before it reaches a
// handler, so a secret that ends up in a message (an echoed request, a URL) still
// never reaches the file or the console. Safe from any thread.
#include <string>
#include <string_view>

namespace scrivora {

class LogRedaction {
public:
    static constexpr std::string_view kMask = "***";
    // Shorter values are ignored: masking them would garble ordinary text.
    static constexpr std::size_t kMinSecretLength = 6;

    static void RegisterSecret(std::string_view secret);
    static void ForgetSecret(std::string_view secret);
    static void ForgetAll();

    // The text with every registered secret replaced by kMask.
    static std::string Redact(std::string_view text);
    // True when no secret is registered (the common case; lets callers skip a copy).
    static bool Empty();
};

}  // namespace scrivora

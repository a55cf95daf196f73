// Masks registered secrets in every log line, the longest first so one containing another is masked
// whole.
#include "core/log/LogRedaction.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace scrivora {
namespace {

// Writers change secrets and empty together under the mutex; the atomic flag lets Redact return
// early without locking.
struct Registry {
    std::mutex mutex;
    std::vector<std::string> secrets;
    std::atomic<bool> empty{true};
};

Registry& GetRegistry() {
    // Built on first use, so a secret registered during another file's static initialisation finds
    // it ready.
    static Registry registry;
    return registry;
}

}  // namespace

void LogRedaction::RegisterSecret(std::string_view secret) {
    // The limit also keeps out the empty text, which find would match at every position, so the
    // loop in Redact would never end.
    if (secret.size() < kMinSecretLength) return;
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Duplicates are not stored, so one ForgetSecret drops a secret however often it was
    // registered.
    if (std::find(registry.secrets.begin(), registry.secrets.end(), secret) != registry.secrets.end()) return;
    registry.secrets.emplace_back(secret);
    // Longer secrets first, so one that contains another is masked whole.
    std::sort(registry.secrets.begin(), registry.secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    registry.empty = false;
}

void LogRedaction::ForgetSecret(std::string_view secret) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.secrets, secret);
    registry.empty = registry.secrets.empty();
}

void LogRedaction::ForgetAll() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.secrets.clear();
    registry.empty = true;
}

bool LogRedaction::Empty() { return GetRegistry().empty.load(std::memory_order_acquire); }

std::string LogRedaction::Redact(std::string_view text) {
    std::string result(text);
    if (Empty()) return result;
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // With "abcdef" and "abcdefgh" registered, going shortest first would leave "***gh" of the
    // longer one.
    for (const auto& secret : registry.secrets) {
        // The search resumes behind the mask just written: "id=abcdef;" matches at 3, becomes
        // "id=***;" and goes on from 6.
        for (auto pos = result.find(secret); pos != std::string::npos; pos = result.find(secret, pos + kMask.size())) {
            result.replace(pos, secret.size(), kMask);
        }
    }
    return result;
}

}  // namespace scrivora

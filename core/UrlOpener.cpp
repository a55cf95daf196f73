// Opens http and https addresses in the system browser through a child process, never a shell, and
// reaps the child in the background.
#include "core/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

#include "core/log/LogHelper.h"
#include "core/StorePlatform.h"

extern char** environ;

namespace scrivora {

namespace {

// Only text is folded to lower case, so prefix must already be written in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string StorePlatformName(StorePlatform platform) {
    switch (platform) {
        case StorePlatform::None: return "None";
        case StorePlatform::Steam: return "Steam";
        case StorePlatform::GooglePlay: return "GooglePlay";
        case StorePlatform::IOS: return "IOS";
        case StorePlatform::Browser: return "Browser";
        case StorePlatform::AndroidGeneric: return "AndroidGeneric";
    }
    // Reached when a number outside the enumeration was cast to it: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(platform));
}

// True means the child process was started, not that a page was shown.
bool SystemUrlOpener::Open(const std::string& url) {
    std::string program = "xdg-open";
    // The argument list must end with a null pointer, and its strings must outlive the spawn call,
    // which they do as locals and a parameter.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        LogHelper::Warn("Unable to start xdg-open");
        return false;
    }
    // Reap the child in the background so it does not linger as a zombie.
    std::thread([pid] {
        // pid is captured by value because Open has usually returned by the time the child exits.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool UrlOpener::IsOpenable(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithIgnoringCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithIgnoringCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength) return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Rejects spaces, control characters and DEL anywhere in the address; bytes above 0x7F
        // pass.
        return u <= 0x20 || u == 0x7F;
    });
}

// The check comes first, so an opener called through here only receives http or https addresses.
bool UrlOpener::OpenUrl(IUrlOpener& opener, const std::string& url) {
    if (!IsOpenable(url)) {
        LogHelper::Warn("Refusing to open an address that is not a web page: " + url);
        return false;
    }
    return opener.Open(url);
}

std::string UrlOpener::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Setting bit 0x20 maps A-Z onto a-z, so one range test covers both cases: 'A' (0x41)
        // becomes 0x61, while '[' (0x5B) becomes 0x7B and falls outside.
        if ((u >= 0x30 && u <= 0x39) || ((u | 0x20) >= 0x61 && (u | 0x20) <= 0x7A) || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(c);
        } else {
            // Other bytes are escaped one at a time, high half first: a space becomes %20, and a
            // two-byte UTF-8 character C3 A9 becomes %C3%A9.
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0xF]);
        }
    }
    return out;
}

}  // namespace scrivora

// Finds the app data and product folders under the XDG data home (a relative $XDG_DATA_HOME is
// ignored), with an override for tests.
#include "platform/runtime/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/runtime/FileHelper.h"
#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {
namespace fs = std::filesystem;

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

fs::path& Override() {
    static fs::path folder;
    return folder;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

// The XDG data home: $XDG_DATA_HOME when absolute (relative values are to be ignored),
// else ~/.local/share.
fs::path DataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
    const fs::path home = HomeFolder();
    if (home.empty()) {
        RuntimeLog::Warn("No home folder is known; files are kept in the temporary folder");
        std::error_code code;
        return fs::temp_directory_path(code);
    }
    return home / ".local" / "share";
}

}  // namespace

fs::path AppFolders::AppDataFolder() {
    {
        std::lock_guard lock(OverrideMutex());
        if (!Override().empty()) return Override();
    }
    return DataHome() / kAppFolderName;
}

fs::path AppFolders::ProductFolder() { return AppDataFolder() / kProductFolderName; }

FileStatus AppFolders::EnsureProductFolder() { return FileHelper::CreateDirectories(ProductFolder()); }

void AppFolders::SetAppDataFolder(fs::path folder) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(folder);
}

}  // namespace scrivora::platform

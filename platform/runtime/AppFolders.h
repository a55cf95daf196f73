#pragma once
// Where the program keeps its files: the app data folder (under the XDG data home, by
// default ~/.local/share/scrivora) and in it the product folder "Scrivora", which holds
// the preferences, palettes, word lists, saved matches and sketches.
#include <filesystem>
#include <string_view>

#include "platform/runtime/FileStatus.h"

namespace scrivora::platform {

class AppFolders {
public:
    static constexpr std::string_view kAppFolderName = "scrivora";
    static constexpr std::string_view kProductFolderName = "Scrivora";

    // The process's folder: the default a client is made over (a client's own is its
    // profile folder, app/ClientContext).
    static std::filesystem::path AppDataFolder();
    static std::filesystem::path ProductFolder();
    // Creates the product folder when missing.
    static FileStatus EnsureProductFolder();

    // Puts the app data folder elsewhere (tests, a command-line option); empty restores
    // the default.
    static void SetAppDataFolder(std::filesystem::path folder);
};

}  // namespace scrivora::platform

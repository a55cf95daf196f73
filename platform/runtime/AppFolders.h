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

    static std::filesystem::path AppDataFolder();
    static std::filesystem::path ProductFolder();
    // Creates the product folder when missing.
    static FileStatus EnsureProductFolder();

    // Puts the app data folder elsewhere (tests, a command-line option); empty restores
    // the default.
    static void SetAppDataFolder(std::filesystem::path folder);

    // One client's own app data folder (its profile folder). Bound on the client's thread
    // (ThreadBound<ClientFolder>::Scope), it comes before the folder set above, so two
    // clients in one process keep their files apart.
    struct ClientFolder {
        std::filesystem::path appData;
    };
};

}  // namespace scrivora::platform

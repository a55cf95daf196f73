#pragma once
// A player profile on this machine: `scrivora --profile NAME` keeps that client's files
// (preferences, logs, device id, exports) in its own folder,
// "$XDG_DATA_HOME/scrivora/profiles/NAME", so a second window, a headless client or a bot
// is a separate player. Without a profile the client uses the app data folder itself.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace scrivora {

class ClientProfile {
public:
    static constexpr std::size_t kMaxNameLength = 32;
    static constexpr std::string_view kProfilesFolderName = "profiles";

    // A name becomes a folder name: 1 to 32 ASCII letters, digits, '-' or '_' (so it
    // cannot leave the profiles folder or name a hidden one).
    static bool IsValidName(std::string_view name);
    // The profile's folder under the given app data folder; nothing for an invalid name.
    static std::optional<std::filesystem::path> FolderFor(const std::filesystem::path& appDataFolder,
                                                          std::string_view name);
};

}  // namespace scrivora

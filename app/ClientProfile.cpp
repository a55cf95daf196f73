// Checks profile names, so a name can never leave the profiles folder.
#include "app/ClientProfile.h"

#include <algorithm>

namespace scrivora {

bool ClientProfile::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name.front() == '-') return false;  // would read as a command-line switch
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::optional<std::filesystem::path> ClientProfile::FolderFor(const std::filesystem::path& appDataFolder,
                                                              std::string_view name) {
    if (!IsValidName(name)) return std::nullopt;
    return appDataFolder / kProfilesFolderName / std::string(name);
}

}  // namespace scrivora

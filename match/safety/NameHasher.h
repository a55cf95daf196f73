#pragma once
// Harmless replacement names for other players' nicks, for a player who hides player
// names: a fixed string hash of the nick picks a name from a preloaded list
// (assets/names/NameHashPreloaded.txt), so a nick gets the same name every time and on
// every client with the same list. The list is made by CreateFile from the fruit and
// adjective lists beside it. One per client.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivora {

class SafetySettingsCore;

class NameHasher {
public:
    // A pair "adjective fruit" is kept when it has at most this many characters.
    static constexpr std::size_t kMaxNameLength = 11;
    static constexpr std::string_view kPreloadedFileName = "NameHashPreloaded.txt";

    // The names of a preloaded text: split at line feeds, trimmed, empty lines dropped.
    void LoadNames(std::string_view preloaded);
    // Reads assets/names/NameHashPreloaded.txt; false (logged) when it cannot be read.
    bool LoadNamesFrom(const std::filesystem::path& assetsFolder);

    // The replacement name; with no names loaded a neutral name made from the hash, never
    // the nick itself.
    std::string GetHashedName(const std::string& origin) const;
    // The nick itself when names are not hidden or it is the local player's own user
    // name; else its replacement.
    std::string HashNickIfNeeded(const std::string& nick, bool hidePlayerNames, const std::string& localUserName) const;

    // The list tool: every "adjective fruit" of at most kMaxNameLength characters, fruit
    // by fruit, duplicates dropped. Becomes the names; written one per line to `output`
    // when given (atomically). False when writing failed.
    bool CreateFile(std::string_view fruit, std::string_view adjectives, const std::filesystem::path* output = nullptr);
    static std::vector<std::string> MakeNames(std::string_view fruit, std::string_view adjectives);

    const std::vector<std::string>& Nicks() const { return nicks_; }
    // The list position of a hash: its absolute value as an unsigned number (the smallest
    // 32-bit value gives 2^31) modulo the count (not 0).
    static std::size_t IndexOf(std::int32_t hash, std::size_t count);

private:
    std::vector<std::string> nicks_;
};

}  // namespace scrivora

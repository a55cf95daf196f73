#pragma once
// Our localisation platform: string tables by name per locale, the available locales,
// the selected locale with its change event, and a start-up state.
//
// Start() reads "<locale code>.json" of a folder for every available locale. Each file
// holds the tables by name, each table an object of key to text:
//   {"UIKeys": {"UIKey.Chat": "Chat"}, "Smart": {...}, "Rewards": {...}, "Characters": {...}}
// A damaged file is reported and that locale has no tables; a table that is not an
// object of texts is reported and counts as missing. A missing file is no error: that
// locale simply has no tables. Start fails only when the folder cannot be read at all.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Event.h"

namespace scrivora {

using StringTable = std::unordered_map<std::string, std::string>;

class StringTableDatabase {
public:
    enum class StartState { NotStarted, InProgress, Succeeded, Failed };

    // Files larger than this are taken as damaged (the real tables are well below 1 MiB).
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    // The first locale is the one selected at start.
    explicit StringTableDatabase(std::vector<std::string> availableLocales);

    StartState State() const { return state_; }
    void Start(const std::filesystem::path& folder);

    // Parses one locale's file text into its tables; false with a reason when the text
    // is not a JSON object. Tables of the wrong shape are left out and named in `problems`.
    static bool ParseLocaleText(std::string_view text, std::map<std::string, StringTable, std::less<>>& tables,
                                std::string& error, std::vector<std::string>& problems);
    // Puts tables in place directly (tests, and locales built in code).
    void SetTable(const std::string& locale, const std::string& tableName, StringTable table);

    const std::vector<std::string>& AvailableLocales() const { return available_; }
    bool IsAvailable(std::string_view locale) const;
    const std::string& SelectedLocale() const { return selected_; }
    // Selects an available locale; raises SelectedLocaleChanged when it changed. False
    // (nothing changes) for a locale that is not available.
    bool SelectLocale(std::string_view locale);
    platform::Event<const std::string&> SelectedLocaleChanged;

    // The table of that name in that locale, or nullptr when it has none.
    const StringTable* GetTable(std::string_view locale, std::string_view tableName) const;

private:
    void LoadLocaleFile(const std::string& locale, const std::filesystem::path& file);

    std::vector<std::string> available_;
    std::string selected_;
    StartState state_ = StartState::NotStarted;
    std::map<std::string, std::map<std::string, StringTable, std::less<>>, std::less<>> locales_;
};

}  // namespace scrivora

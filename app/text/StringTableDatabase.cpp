// Loads the string tables per locale from the texts folder and keeps the selected locale with its
// change event.
#include "app/text/StringTableDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/log/LogHelper.h"

namespace scrivora {

StringTableDatabase::StringTableDatabase(std::vector<std::string> availableLocales)
    : available_(std::move(availableLocales)) {
    // Reads the member, not the parameter, which has already been moved from. With an empty list
    // selected_ stays empty and SelectLocale refuses every locale.
    if (!available_.empty()) selected_ = available_.front();
}

bool StringTableDatabase::IsAvailable(std::string_view locale) const {
    return std::find(available_.begin(), available_.end(), locale) != available_.end();
}

// The final state tells only whether the folder could be used: a locale whose file is rejected is
// logged and skipped, and the state still becomes Succeeded. Tables already in place for a locale
// stay unless its file loads.
void StringTableDatabase::Start(const std::filesystem::path& folder) {
    state_ = StartState::InProgress;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        LogHelper::Error("Text tables folder '" + folder.string() + "' cannot be read");
        state_ = StartState::Failed;
        return;
    }
    for (const auto& locale : available_) {
        const auto file = folder / (locale + ".json");
        if (std::filesystem::exists(file, ec)) LoadLocaleFile(locale, file);
    }
    state_ = StartState::Succeeded;
}

// Parses into a local map and moves it into locales_ as the last step, so an early return leaves
// the locale's earlier tables untouched. A successful load replaces them all, including those put
// in by SetTable.
void StringTableDatabase::LoadLocaleFile(const std::string& locale, const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A file of exactly kMaxFileBytes is still accepted. The size is checked before the content is
    // read into memory.
    if (ec || size > kMaxFileBytes) {
        LogHelper::Error("Text table file '" + file.string() + "' is unreadable or too large; " + locale +
                         " falls back to English");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened has failbit set without eofbit, and is caught here. An empty
    // file passes and is then rejected by the parser as invalid JSON.
    if (!in.good() && !in.eof()) {
        LogHelper::Error("Text table file '" + file.string() + "' cannot be read; " + locale +
                         " falls back to English");
        return;
    }
    std::map<std::string, StringTable, std::less<>> tables;
    std::string error;
    std::vector<std::string> problems;
    if (!ParseLocaleText(text.str(), tables, error, problems)) {
        LogHelper::Error("Text table file '" + file.string() + "' is damaged (" + error + "); " + locale +
                         " falls back to English");
        return;
    }
    for (const auto& problem : problems)
        LogHelper::Error("Text table file '" + file.string() + "': " + problem + "; the table counts as missing");
    locales_[locale] = std::move(tables);
}

bool StringTableDatabase::ParseLocaleText(std::string_view text,
                                          std::map<std::string, StringTable, std::less<>>& tables, std::string& error,
                                          std::vector<std::string>& problems) {
    // The last argument turns exceptions off, so bad input comes back as a discarded value, which
    // has to be tested before anything else.
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (const auto& [name, value] : json.items()) {
        if (!value.is_object()) {
            problems.push_back("table '" + name + "' is not an object");
            continue;
        }
        StringTable table;
        bool wellFormed = true;
        for (const auto& [key, entry] : value.items()) {
            // One entry that is not a text drops its whole table, and the break means only the
            // first such entry is named. With {"UIKeys": {"a": "x", "b": 3}, "Smart": {}}, b is
            // reported, UIKeys is left out, Smart is kept and the result is still true.
            if (!entry.is_string()) {
                problems.push_back("entry '" + key + "' of table '" + name + "' is not a text");
                wellFormed = false;
                break;
            }
            table.emplace(key, entry.get<std::string>());
        }
        if (wellFormed) tables[name] = std::move(table);
    }
    return true;
}

// Creates the locale's map when there is none and does not consult available_.
void StringTableDatabase::SetTable(const std::string& locale, const std::string& tableName, StringTable table) {
    locales_[locale][tableName] = std::move(table);
}

bool StringTableDatabase::SelectLocale(std::string_view locale) {
    if (!IsAvailable(locale)) {
        LogHelper::Warn("Locale '" + std::string(locale) + "' is not available");
        return false;
    }
    if (selected_ == locale) return true;
    selected_ = std::string(locale);
    // selected_ is set before the event, so handlers that call SelectedLocale() see the new value.
    // They are handed this copy because a handler that selects another locale would otherwise
    // change the text behind the reference during the call.
    const std::string changed = selected_;
    SelectedLocaleChanged.Invoke(changed);
    return true;
}

// The pointer refers into locales_. It stays usable when other tables are added, but not after a
// later load replaces this locale's map, so look the table up again rather than keep it.
const StringTable* StringTableDatabase::GetTable(std::string_view locale, std::string_view tableName) const {
    const auto byLocale = locales_.find(locale);
    if (byLocale == locales_.end()) return nullptr;
    const auto table = byLocale->second.find(tableName);
    return table == byLocale->second.end() ? nullptr : &table->second;
}

}  // namespace scrivora

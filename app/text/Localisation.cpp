// The text lookup: key to text in the current language with English as fallback, smart texts,
// remaining times and month names.
#include "app/text/Localisation.h"

#include <stdexcept>

#include "core/log/LogHelper.h"
#include "core/text/LangUtils.h"

namespace scrivora {
namespace {

constexpr const char* kEnglishLocale = "en";
constexpr const char* kNotInitialisedError = "Localisation System not initialised! Stopping to prevent crash.";

// Drops one underscore only: "_Ok" becomes "Ok", "__Ok" becomes "_Ok". The empty check comes first
// because front() on an empty string is undefined.
std::string WithoutLeadingUnderscore(std::string name) {
    if (!name.empty() && name.front() == '_') name.erase(0, 1);
    return name;
}

// Removes the plain space character only; other white space, such as a tab or a no-break space,
// stays.
std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Null for a value without a row, for example a number cast to the enumeration, so callers must
// test the result.
const LanguageRow* RowOf(Language language) {
    for (const auto& row : kLanguageRows)
        if (row.language == language) return &row;
    return nullptr;
}

}  // namespace

// The order is that of kLanguageRows, so English comes first only as long as its row does.
std::vector<std::string> Localisation::LocaleCodes() {
    std::vector<std::string> codes;
    for (const auto& row : kLanguageRows) codes.emplace_back(row.localeCode);
    return codes;
}

Localisation::Localisation(platform::KeyValueStore& store, StringTableDatabase& tables, LocalisationHooks hooks)
    : store_(store), storedAtStart_(store.HasKey(kLanguageKey)), tables_(tables), hooks_(std::move(hooks)) {
    for (const auto& row : kLanguageRows) shortCodes_.Add(row.language, std::string(row.shortCode));
    // Checks the enumeration against the table, so a language added without a row is logged when
    // the object is made and not first when its code is needed. Construction goes on either way.
    for (const auto& [language, name] : EnumNames<Language>::kValues) {
        if (!shortCodes_.Contains(language))
            LogHelper::Error("Language " + std::string(name) +
                             " has no shortcode mapping. Please add it here AND IN THE LOBBY SERVER!!!");
    }
    // Subscribed last, when the short codes are filled. The handler captures `this`, which is why
    // the subscription is a scoped member that ends with the object.
    localeSubscription_ =
        tables_.SelectedLocaleChanged.SubscribeScoped([this](const std::string& locale) { SetLanguage(locale); });
}

// Runs before the members are destroyed, so a delayed raise arriving during destruction already
// reads false; afterwards its weak pointer no longer locks.
Localisation::~Localisation() { *alive_ = false; }

// ---- lookups -------------------------------------------------------------------------

bool Localisation::NotInitialised(bool warn) const {
    // Only a failed start counts. While the text layer is in another state, lookups go on to the
    // tables.
    const bool failed = tables_.State() == StringTableDatabase::StartState::Failed;
    if (failed && warn) LogHelper::Error(kNotInitialisedError);
    return failed;
}

Localisation::Lookup Localisation::LookupIn(std::string_view table, const std::string& key) const {
    const std::string& selected = tables_.SelectedLocale();
    std::optional<std::string> text;
    if (const StringTable* t = tables_.GetTable(selected, table)) {
        if (auto it = t->find(key); it != t->end()) text = it->second;
    }
    // A language without its own text for the key uses the English one.
    if ((!text || text->empty()) && selected != kEnglishLocale) {
        // Reached when the selected language has no entry or an empty one. With "de" selected, an
        // empty German text and "Play" in English, the result is "Play". If the English text is
        // empty too, the empty one found first is kept.
        if (const StringTable* t = tables_.GetTable(kEnglishLocale, table)) {
            if (auto it = t->find(key); it != t->end() && (!text || !it->second.empty())) text = it->second;
        }
    }
    // With no entry in either language the key itself becomes the text, so the gap shows on
    // screen.
    if (!text) {
        LogHelper::Warn("No loc found for key '" + key + "'");
        return Lookup{key, false};
    }
    // An entry that exists but is empty gives an empty text, not the key. `found` stays false in
    // both cases, which keeps the smart lookup from formatting it.
    if (text->empty()) {
        LogHelper::Warn("No loc found for key '" + key + "'");
        return Lookup{std::string(), false};
    }
    return Lookup{*text, true};
}

std::string Localisation::LookupOrFallback(std::string_view table, const std::string& key,
                                           std::string_view fallback) const {
    // The fallback serves only a text layer that failed to start. A key that is merely missing
    // comes back from LookupIn as the full key, so the two cases look different to the user.
    if (NotInitialised(true)) return std::string(fallback);
    return LookupIn(table, key).text;
}

std::string Localisation::GetLoc(TranslateKey key) const {
    const std::string name = EnumToString(key);
    // The key loses the underscore but the fallback keeps it: for a member `_Ok` a missing entry
    // shows "UIKey.Ok", a failed text layer "_Ok".
    return LookupOrFallback(kUIKeysTable, "UIKey." + WithoutLeadingUnderscore(name), name);
}

std::string Localisation::GetLoc(RewardsLocKey key) const {
    const std::string name = EnumToString(key);
    return LookupOrFallback(kRewardsTable, "Rew." + WithoutLeadingUnderscore(name), name);
}

std::string Localisation::GetLoc(SmartTLKey key, const SmartArgs& model) const {
    const std::string name = EnumToString(key);
    if (NotInitialised(true)) return name;
    // Smart names go into the key unchanged; unlike the two lookups above, a leading underscore is
    // not dropped.
    const Lookup lookup = LookupIn(kSmartTable, "Smart." + name);
    if (!lookup.found) return lookup.text;
    SmartFormatResult formatted = SmartFormatter::Format(lookup.text, model);
    if (formatted.ok) return std::move(formatted.text);
    // A pattern that cannot be filled is treated as worth reporting: it is logged with its key and
    // flagged for a log upload, and the caller gets the member name instead of a half-filled text.
    const std::string reason = "SmartKey Formatting exception : " + formatted.error;
    LogHelper::Error(reason + " (key Smart." + name + ")");
    if (hooks_.markShouldSendLogs) hooks_.markShouldSendLogs(reason);
    return name;
}

std::string Localisation::GetLoc(std::string_view fullKey) const {
    const std::string key(fullKey);
    if (NotInitialised(true)) return key;
    // Without a dot there is no prefix to choose a table by, so the key is returned as its own
    // text and no table is read.
    const auto dot = key.find('.');
    if (dot == std::string::npos) {
        LogHelper::Warn("Key '" + key + "' may be incorrectly formatted. Expected format 'TableName.KeyName'");
        return key;
    }
    const std::string_view prefix = fullKey.substr(0, dot);
    // The prefix only chooses the table; the entry is searched under the whole key. "Rew.Gold" is
    // looked up as "Rew.Gold" in "Rewards". The comparison is case-sensitive, so "char.X" goes to
    // "UIKeys".
    const char* table = prefix == "Char" ? kCharactersTable : prefix == "Rew" ? kRewardsTable : kUIKeysTable;
    return LookupIn(table, key).text;
}

std::string Localisation::GetLocFromUIKeys(std::string_view fullKey) const {
    const std::string key(fullKey);
    return LookupOrFallback(kUIKeysTable, key, key);
}

std::string Localisation::GetCharLoc(std::string_view characterName) const {
    return LookupOrFallback(kCharactersTable, "Char." + std::string(characterName), characterName);
}

std::string Localisation::GetMonth(int month) const {
    // The number is neither padded nor range-checked: 3 reads "UIKey.Mo3", and a month without an
    // entry returns its key.
    const std::string digits = std::to_string(month);
    return LookupOrFallback(kUIKeysTable, "UIKey.Mo" + digits, digits);
}

std::string Localisation::GetFromTable(std::string_view table, std::string_view key) const {
    const std::string full(key);
    return LookupOrFallback(table, full, full);
}

std::string Localisation::GetSmartPattern(std::string_view name) const {
    constexpr std::string_view kPrefix = "Smart.";
    // substr stops at the end of a short name, so "Round" is compared as it is and becomes
    // "Smart.Round", while "Smart.Round" is not prefixed twice.
    const std::string full =
        name.substr(0, kPrefix.size()) == kPrefix ? std::string(name) : std::string(kPrefix) + std::string(name);
    return LookupOrFallback(kSmartTable, full, full);
}

// ---- remaining times -----------------------------------------------------------------

std::string Localisation::Unit(SmartTLKey unit, long long amount) const {
    // "time" is the argument name the unit patterns must use for the amount.
    return GetLoc(unit, SmartArgs{{"time", std::to_string(amount)}});
}

std::string Localisation::FormatRemainingTimespan(std::chrono::milliseconds span) const {
    // Components keep the span's sign, as whole units truncated toward zero.
    const long long totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // Example: 93784 s is 1 day; 93784 / 3600 = 26, and 26 % 24 = 2 hours; 1563 % 60 = 3 minutes;
    // 4 seconds. The days and hours are shown and the rest is dropped, not rounded.
    const long long days = totalSeconds / 86400;
    const long long hours = (totalSeconds / 3600) % 24;
    const long long minutes = (totalSeconds / 60) % 60;
    const long long seconds = totalSeconds % 60;
    // The second unit appears even when it is zero, so exactly 24 hours gives 1 day and 0 hours.
    // Zero and negative spans fail all three tests and reach the seconds line.
    if (days >= 1) return Unit(SmartTLKey::DaysShort, days) + " " + Unit(SmartTLKey::HoursShort, hours);
    if (hours >= 1) return Unit(SmartTLKey::HoursShort, hours) + " " + Unit(SmartTLKey::MinutesShort, minutes);
    if (minutes >= 1) return Unit(SmartTLKey::MinutesShort, minutes);
    return Unit(SmartTLKey::SecondsShort, seconds);
}

std::string Localisation::FormatRemainingTimespanTrimmed(std::chrono::milliseconds span) const {
    const long long totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    const long long days = totalSeconds / 86400;
    const long long hours = (totalSeconds / 3600) % 24;
    const long long minutes = (totalSeconds / 60) % 60;
    const long long seconds = totalSeconds % 60;
    // Blanks are removed from each unit before joining, so the one between two units survives.
    auto unit = [&](SmartTLKey key, long long amount) { return WithoutBlanks(Unit(key, amount)); };
    if (days >= 1) return unit(SmartTLKey::DaysShort, days) + " " + unit(SmartTLKey::HoursShort, hours);
    if (hours >= 1) return unit(SmartTLKey::HoursShort, hours) + " " + unit(SmartTLKey::MinutesShort, minutes);
    if (minutes >= 1) return unit(SmartTLKey::MinutesShort, minutes);
    return unit(SmartTLKey::SecondsShort, seconds);
}

// ---- languages -----------------------------------------------------------------------

std::string Localisation::ShortCode(Language language) const {
    std::string code;
    if (shortCodes_.TryGetValue(language, code)) return code;
    LogHelper::Warn("Language " + EnumToString(language) + " has no short code; using \"en\"");
    return "en";
}

Language Localisation::ShortCodeToLang(std::string_view shortCode) const {
    Language language = Language::English;
    // Searches short codes, not locale codes: "ge" is German, while "de" is unknown here and gives
    // English.
    if (shortCodes_.TryGetValue(std::string(shortCode), language)) return language;
    // Lobby records carry these codes: an unknown one must not break the lookup.
    LogHelper::Warn("Unknown language short code '" + std::string(shortCode) + "'; using English");
    return Language::English;
}

Language Localisation::GetLanguageForLocale(std::string_view localeCode) {
    // The whole code must match: "zh-Hans" finds its row, "zh" or "de-AT" does not and counts as
    // English.
    for (const auto& row : kLanguageRows)
        if (row.localeCode == localeCode) return row.language;
    return Language::English;
}

std::string_view Localisation::LocaleCodeOf(Language language) {
    // The view points into the constant table, so it stays valid; it is empty for a value without
    // a row.
    const LanguageRow* row = RowOf(language);
    return row != nullptr ? row->localeCode : std::string_view();
}

Language Localisation::ActiveLanguage() const {
    const auto stored = store_.GetString(kLanguageKey);
    if (!stored) return Language::English;
    const auto parsed = ParseEnum<Language>(*stored);
    // Text that does not parse and values outside the enumeration read as English, so callers get
    // a defined language whatever the store holds.
    return parsed && IsDefinedEnumValue(*parsed) ? *parsed : Language::English;
}

void Localisation::StoreLanguage(Language language) { store_.SetString(kLanguageKey, EnumToString(language)); }

void Localisation::ApplyTextLocale(std::string_view localeCode) {
    if (!hooks_.setTextLocale) return;
    std::string icu(localeCode);
    // The hook takes ids with underscores: "zh-Hans" becomes "zh_Hans".
    for (char& c : icu)
        if (c == '-') c = '_';
    hooks_.setTextLocale(icu);
}

void Localisation::SetLanguage(Language language) {
    // Checked before anything is changed, so a throw leaves the locale and the stored language as
    // they were.
    const LanguageRow* row = RowOf(language);
    if (row == nullptr)
        throw std::invalid_argument("SetLanguage: language value " + std::to_string(static_cast<int>(language)) +
                                    " is not one of the twelve");
    const std::string locale(row->localeCode);
    LogHelper::Debug("Changing UI language to " + locale);
    // Selecting may raise the locale event at once, which stores the language and raises
    // OnLanguageChanged; the stored value read next is then this language already.
    tables_.SelectLocale(locale);
    ApplyTextLocale(locale);
    const Language stored = ActiveLanguage();
    // Written even when the language is unchanged: a first choice of English equals the default,
    // yet it must be stored for HadStoredLanguageAtStart to be true on the next run.
    StoreLanguage(language);
    // If the locale event has already done the work, this avoids a second immediate raise. If no
    // event came, for instance because the locale was selected already, the old language is still
    // in `stored` and the raise below is needed.
    if (stored == language) return;
    RaiseLanguageChanged();
}

void Localisation::SetLanguage(const std::string& localeCode) {
    const Language language = GetLanguageForLocale(localeCode);
    // Compares languages, not codes, and ends the call that comes back from the locale event when
    // nothing is new.
    if (language == ActiveLanguage()) return;
    LogHelper::Debug("Changing UI language to " + EnumToString(language));
    // A locale that is already selected is not selected again, so following the change event does
    // not start another selection.
    if (tables_.SelectedLocale() != localeCode) tables_.SelectLocale(localeCode);
    ApplyTextLocale(localeCode);
    // Stored before the raise, so listeners that ask for ActiveLanguage or IsChinese see the new
    // language.
    StoreLanguage(language);
    RaiseLanguageChanged();
}

void Localisation::RaiseLanguageChanged() {
    OnLanguageChanged.Invoke();
    if (!hooks_.raiseAgainOnDialogManager) return;
    std::weak_ptr<bool> alive = alive_;
    // The callback may run after this object is gone, so `this` is used only once the weak pointer
    // locks and the flag is still true. Each change hands over its own callback.
    hooks_.raiseAgainOnDialogManager([this, alive] {
        if (auto a = alive.lock(); a && *a) OnLanguageChanged.Invoke();
    });
}

bool Localisation::IsChinese() const {
    const std::string system = hooks_.systemLocale ? hooks_.systemLocale() : std::string("en");
    // The language is passed as its number, so renumbering the enumeration affects this check.
    return LangUtils::IsChinese(system, static_cast<int>(ActiveLanguage()));
}

}  // namespace scrivora

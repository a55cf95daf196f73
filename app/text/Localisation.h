#pragma once
// The UI text lookup of one client: turns text keys into texts of the current language,
// fills smart texts with named arguments, formats remaining times and month names, and
// switches the language. Lookups never fail towards the caller: where no text can be
// had they log and give a fallback (the key, or the key's member name when the text
// layer failed to start).
//
// Keys: "UIKey." + TranslateKey name (table "UIKeys"), "Smart." + SmartTLKey name
// ("Smart"), "Rew." + RewardsLocKey name ("Rewards"), "Char." + character name
// ("Characters"); a leading "_" of a TranslateKey or RewardsLocKey name is dropped. A
// text missing in the selected language is taken from English.
//
// A language change raises OnLanguageChanged at once and, when a dialog manager has
// filled the hook, once more two frames later. One object per client, owned by the
// client context; main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"
#include "app/text/Language.h"
#include "app/text/RewardsLocKey.h"
#include "app/text/SmartFormatter.h"
#include "app/text/SmartTLKey.h"
#include "app/text/StringTableDatabase.h"
#include "app/text/TranslateKey.h"
#include "core/collections/BidirectionalDictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

// What the text lookup needs of the rest of the program; the client context fills these.
struct LocalisationHooks {
    // Starts the second raise of OnLanguageChanged two frames later on the dialog
    // manager (see StartRaiseAfterTwoFrames); false when there is no dialog manager.
    // Optional: empty until the client's dialog manager exists; the event is then raised once.
    OptionalHook<bool(std::function<void()> raise)> raiseAgainOnDialogManager;
    // Flags an automatic log upload with a reason (the log upload's MarkShouldSendLogs).
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"LocalisationHooks", "markShouldSendLogs"};
    // Sets the text layer's locale (an ICU id such as "de" or "zh_Hans") for
    // culture-sensitive text operations.
    RequiredHook<void(const std::string& icuLocaleId)> setTextLocale{"LocalisationHooks", "setTextLocale"};
    // The system's locale id ("zh_CN", "en_US"), for IsChinese.
    RequiredHook<std::string()> systemLocale{"LocalisationHooks", "systemLocale"};
};

class Localisation {
public:
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kUIKeysTable = "UIKeys";
    static constexpr const char* kSmartTable = "Smart";
    static constexpr const char* kRewardsTable = "Rewards";
    static constexpr const char* kCharactersTable = "Characters";

    // The locale codes of the twelve languages, English first: the available locales of
    // a StringTableDatabase made for this class.
    static std::vector<std::string> LocaleCodes();

    // `store` holds the persisted language; `tables` is the text layer, already started
    // or not. Both outlive this object.
    Localisation(platform::KeyValueStore& store, StringTableDatabase& tables, LocalisationHooks hooks = {});
    ~Localisation();
    Localisation(const Localisation&) = delete;
    Localisation& operator=(const Localisation&) = delete;

    // Lookups.
    std::string GetLoc(TranslateKey key) const;
    std::string GetLoc(SmartTLKey key, const SmartArgs& model = {}) const;
    std::string GetLoc(RewardsLocKey key) const;
    // A full key "Table.Entry": the prefix "Char" reads "Characters", "Rew" "Rewards",
    // anything else (also "Smart") "UIKeys".
    std::string GetLoc(std::string_view fullKey) const;
    std::string GetLocFromUIKeys(std::string_view fullKey) const;
    std::string GetCharLoc(std::string_view characterName) const;
    std::string GetMonth(int month) const;
    // An entry of any table in the selected language (text references of components).
    std::string GetFromTable(std::string_view table, std::string_view key) const;
    // The unformatted smart text of `name` ("Round", or "Smart.Round" as chat lines name
    // it) from the "Smart" table, for callers that fill it themselves. A full-key GetLoc
    // of "Smart." reads "UIKeys", where no smart text is.
    std::string GetSmartPattern(std::string_view name) const;

    // "1 d 2 h", "2 h 30 m", "1 m", "59 s": the two largest units from days down to
    // minutes, or the seconds alone below a minute (also for zero and negative spans).
    std::string FormatRemainingTimespan(std::chrono::milliseconds span) const;
    // The same units with the blanks inside each unit's text removed: "1d 2h".
    std::string FormatRemainingTimespanTrimmed(std::chrono::milliseconds span) const;

    // Short codes of the lobby records. An unknown code gives English with a warning.
    std::string ShortCode(Language language) const;
    Language ShortCodeToLang(std::string_view shortCode) const;
    static Language GetLanguageForLocale(std::string_view localeCode);
    static std::string_view LocaleCodeOf(Language language);

    // True when the text layer failed to start; with `warn` that is logged as an error.
    bool NotInitialised(bool warn = true) const;

    // The persisted language ("Language", stored by member name, default English).
    Language ActiveLanguage() const;
    // A language was stored when this object was made (by an earlier run or a picker).
    bool HadStoredLanguageAtStart() const { return storedAtStart_; }
    // Selects the language's locale and persists it; raises OnLanguageChanged unless it
    // was the stored language already. A value outside the twelve is a caller's error
    // (std::invalid_argument).
    void SetLanguage(Language language);
    // Follows a locale selected elsewhere (the text layer's change event calls it).
    void SetLanguage(const std::string& localeCode);
    // A Chinese system language, or Simplified or Traditional Chinese stored.
    bool IsChinese() const;

    platform::Event<> OnLanguageChanged;

    LocalisationHooks& Hooks() { return hooks_; }

private:
    struct Lookup {
        std::string text;
        bool found = false;  // an entry with a non-empty text
    };
    Lookup LookupIn(std::string_view table, const std::string& key) const;
    std::string LookupOrFallback(std::string_view table, const std::string& key, std::string_view fallback) const;
    std::string Unit(SmartTLKey unit, long long amount) const;
    void RaiseLanguageChanged();
    void StoreLanguage(Language language);
    void ApplyTextLocale(std::string_view localeCode);

    platform::KeyValueStore& store_;
    const bool storedAtStart_;
    StringTableDatabase& tables_;
    LocalisationHooks hooks_;
    BidirectionalDictionary<Language, std::string> shortCodes_;
    platform::Event<const std::string&>::Scoped localeSubscription_;
    // Lets a delayed second raise see that this object is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora

// The scenes' lookup tables read from their data file; every entry is checked as it is read and a
// bad one skipped.
#include "cosmetics/tables/SceneLookupTables.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "cosmetics/tables/BadgeTypes.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

namespace {

using platform::Json;

// Limit per list, not for the whole file; entries beyond it are dropped without a log line.
constexpr std::size_t kMaxEntries = 1000;
// Counted in bytes, so text with multi-byte characters reaches the limit with fewer characters.
constexpr std::size_t kMaxTextBytes = 256;

// Used in both directions, for log text and for reading the file. A mode without a row here is
// rejected when the file is read and appears as its number in messages.
constexpr std::pair<GameMode, std::string_view> kModeNames[] = {{GameMode::Chain, "Chain"},
                                                                {GameMode::Sync, "Sync"},
                                                                {GameMode::ML, "ML"},
                                                                {GameMode::OnlyLobbyDrawing, "OnlyLobbyDrawing"},
                                                                {GameMode::AIBattleRoyal, "AIBattleRoyal"}};

std::string ModeName(GameMode mode) {
    for (const auto& [value, name] : kModeNames)
        if (value == mode) return std::string(name);
    return std::to_string(int(mode));
}

// Falls back to the mode's own name when the table has no entry, so the caller still gets
// something to show: ML without an entry returns "ML" and logs a warning.
std::string LookupText(const Localisation& loc, const std::map<GameMode, std::string>& keys, GameMode mode) {
    const auto found = keys.find(mode);
    if (found == keys.end()) {
        const std::string name = ModeName(mode);
        LogHelper::Warn("No game mode entry for " + name);
        return name;
    }
    return loc.GetLoc(found->second);
}

}  // namespace

// try_emplace keeps the first entry for a duplicate mode, while the other dictionaries here keep
// the last. The four maps are filled in step, so a mode's sprite, scale and texts come from the
// same entry.
void GameModeDictionary::Fill(const std::vector<GameModeEntry>& entries) {
    for (const GameModeEntry& e : entries) {
        ModeSprites.try_emplace(e.Mode, e.ModeImg);
        ModeIconScales.try_emplace(e.Mode, platform::Vector3{e.ModeScale, e.ModeScale, e.ModeScale});
        ModeNames.try_emplace(e.Mode, e.ModeNameTranslationKey);
        ModeDescs.try_emplace(e.Mode, e.ModeDescriptionTranslationKey);
    }
}

std::string GameModeDictionary::GetLocalisedModeName(const Localisation& loc, GameMode mode) const {
    return LookupText(loc, ModeNames, mode);
}

std::string GameModeDictionary::GetLocalisedModeDesc(const Localisation& loc, GameMode mode) const {
    return LookupText(loc, ModeDescs, mode);
}

std::string GameModeDictionary::GetLocalisedModifierName(const Localisation& loc, GameSpecialMode modifier) {
    switch (modifier) {
        case GameSpecialMode::Invisible: return loc.GetLoc(TranslateKey::InvisibleLabel);
        case GameSpecialMode::Weight: return loc.GetLoc(TranslateKey::GravityLabel);
        case GameSpecialMode::PixelArt: return loc.GetLoc(TranslateKey::PALabel);
        // A modifier without a label of its own is shown as no modifier.
        default: return loc.GetLoc(TranslateKey::NoGameModifierLabel);
    }
}

void BadgeDictionary::Fill(const std::vector<BadgeDictEntry>& entries) {
    // A later entry of the same type replaces an earlier one.
    for (const BadgeDictEntry& e : entries) BadgeDict.insert_or_assign(e.Type, e);
    // Set even for an empty list: it tells that Fill has run, not that there are badges.
    IsInitialized = true;
}

void KeySpriteDictionary::Fill(std::string emptyKeySprite, const std::vector<KeyInfo>& keys) {
    EmptySprite = std::move(emptyKeySprite);
    for (const KeyInfo& k : keys) KeySprites.insert_or_assign(k.Key, k.Sprite);
    IsInitialised = true;
}

// Returns a reference into the dictionary, so it must not be kept beyond the dictionary or across
// another Fill. A key without a sprite gets EmptySprite.
const std::string& KeySpriteDictionary::SpriteFor(platform::KeyCode key) const {
    const auto found = KeySprites.find(key);
    return found == KeySprites.end() ? EmptySprite : found->second;
}

void LanguageFlagSpriteDictionary::Fill(const std::vector<LanguageToFlagEntry>& entries) {
    for (const LanguageToFlagEntry& e : entries) FlagDictionary.insert_or_assign(e.Language, e.FlagSprite);
}

std::optional<std::string> LanguageFlagSpriteDictionary::GetSpriteFor(Language language) const {
    const auto found = FlagDictionary.find(language);
    if (found == FlagDictionary.end()) return std::nullopt;
    return found->second;
}

// On failure `sprite` keeps whatever the caller had in it.
bool LanguageFlagSpriteDictionary::TryGetSprite(Language language, std::string& sprite) const {
    auto found = GetSpriteFor(language);
    if (!found) return false;
    sprite = std::move(*found);
    return true;
}

// Two indexes over the same entries, each with its own duplicates. Two entries for one region with
// different translations leave the later one in RegionConfig but both in
// RegionConfigViaTranslation.
void ServerRegionDictionary::Fill(const std::vector<RegionDictEntry>& entries) {
    for (const RegionDictEntry& e : entries) {
        RegionConfig.insert_or_assign(e.serverRegion, e);
        RegionConfigViaTranslation.insert_or_assign(e.translation, e);
    }
    IsInitialised = true;
}

// Maps a language to one of three regions: Global, EMEA or ASIA. There is no default case, so a
// compiler that checks switches over enums can point out a language missing here; at run time such
// a value reaches the throw.
ServerRegion ServerRegionDictionary::GetRegionForLanguage(Language language) {
    switch (language) {
        case Language::English:
        case Language::Spanish:
        case Language::Portuguese: return ServerRegion::Global;
        case Language::German:
        case Language::French:
        case Language::Russian:
        case Language::Polish:
        case Language::Italian: return ServerRegion::EMEA;
        case Language::SChinese:
        case Language::Japanese:
        case Language::Korean:
        case Language::TChinese: return ServerRegion::ASIA;
    }
    throw std::out_of_range("language");
}

std::string ServerRegionDictionary::RegionNameForLanguage(Language language) {
    return std::string(ServerRegionName(GetRegionForLanguage(language)));
}

void SystemMsgDictionary::Fill(const Styles& styles) {
    // Keeps the whole set, since the colours that do not belong to the three line styles below are
    // reachable just through Values.
    Values = styles;
    auto style = [](const std::string& icon, platform::Color colour) { return SystemLogEntry{{}, true, icon, colour}; };
    ReturnToLobbySystemMsg = style(styles.ReturnToLobbySystemMsgIcon, styles.ReturnToLobbySystemMsgColor);
    LeaveLobbySystemMsg = style(styles.LeaveLobbySystemMsgIcon, styles.LeaveLobbySystemMsgColor);
    JoinLobbySystemMsg = style(styles.JoinLobbySystemMsgIcon, styles.JoinLobbySystemMsgColor);
}

SystemLogEntry SystemMsgDictionary::MakeLine(const SystemLogEntry& style, std::string text) {
    // Works on a copy, so the shared style can serve many lines. The override flag is set whatever
    // the given style says, so the line uses the style's icon.
    SystemLogEntry line = style;
    line.ApplyIconOverride = true;
    line.Text = std::move(text);
    return line;
}

// Reading the data file. Every entry is checked as it is read; a bad one is logged and skipped.
namespace {

// Nullopt means "reject the entry". A missing optional key gives an empty string instead, but an
// optional key that is present with the wrong type or too long a text is still rejected.
std::optional<std::string> Text(const Json& object, const char* key, bool required = true) {
    const auto found = object.find(key);
    if (found == object.end()) return required ? std::nullopt : std::optional<std::string>(std::string());
    if (!found->is_string()) return std::nullopt;
    std::string text = found->get<std::string>();
    if (text.size() > kMaxTextBytes) return std::nullopt;
    return text;
}

// A flag has no default: a missing key, a number or the text "true" all count as malformed.
std::optional<bool> Flag(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

// Accepts just '#' and eight upper-case hex digits, in the order red, green, blue, alpha.
// "#FF800040" becomes 0xFF800040 and gives 1.0, 128/255 = 0.502, 0 and 64/255 = 0.251. Lower-case
// digits or a form without alpha are refused.
std::optional<platform::Color> ParseColour(const Json& object, const char* key) {
    const auto text = Text(object, key);
    if (!text || text->size() != 9 || (*text)[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < 9; ++i) {
        const char c = (*text)[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        // Eight digits of four bits fill 32 bits exactly; the length check above keeps the value
        // from overflowing.
        value = value * 16 + unsigned(digit);
    }
    auto channel = [value](int shift) { return float((value >> shift) & 0xFF) / 255.0f; };
    return platform::Color{channel(24), channel(16), channel(8), channel(0)};
}

// Keys by their member name ("LeftShift", "Alpha1").
std::optional<platform::KeyCode> ParseKey(std::string_view name) {
    // Built from the key list macro with #member, so the accepted names follow that list without a
    // second table. The macro's text argument is not used.
    static constexpr std::pair<platform::KeyCode, std::string_view> kKeys[] = {
#define SCRIVORA_KEY_MEMBER(member, text) {platform::KeyCode::member, #member},
        SCRIVORA_KEY_CODES(SCRIVORA_KEY_MEMBER)
#undef SCRIVORA_KEY_MEMBER
    };
    for (const auto& [key, member] : kKeys)
        if (member == name) return key;
    return std::nullopt;
}

template <typename E>
std::optional<E> NamedValue(const Json& object, const char* key) {
    const auto text = Text(object, key);
    if (!text) return std::nullopt;
    const auto value = ParseEnum<E>(*text);
    // The second test drops a value that parses but is not a defined member, so no undefined enum
    // value gets into a table.
    if (!value || !IsDefinedEnumValue(*value)) return std::nullopt;
    return value;
}

std::optional<ServerRegion> ParseRegion(const Json& object) {
    const auto text = Text(object, "serverRegion");
    if (!text) return std::nullopt;
    // Compares with the names ServerRegionName gives, so the file must spell them exactly so. A
    // region left out of this list cannot be read from the file.
    for (ServerRegion r : {ServerRegion::Global, ServerRegion::CNMAIN, ServerRegion::ASIA, ServerRegion::EMEA,
                           ServerRegion::OCE, ServerRegion::NA, ServerRegion::LATAM, ServerRegion::DEV_LOCAL})
        if (ServerRegionName(r) == *text) return r;
    return std::nullopt;
}

// The list under `key`, each object handed to `read`; false entries are logged.
template <typename Read>
void EachEntry(const Json& root, const char* key, Read read) {
    // A missing list is logged and leaves its table empty; the other lists are still read.
    const auto found = root.find(key);
    if (found == root.end() || !found->is_array()) {
        LogHelper::Error(std::string("Scene tables: no list ") + key);
        return;
    }
    std::size_t index = 0;
    for (const Json& entry : *found) {
        // The index counts bad entries too, so the limit covers what was looked at, not what was
        // kept, and the logged number is the position in the file: "Badges[3]" is the fourth
        // element.
        if (index >= kMaxEntries) break;
        // The object test comes first, so `read` is called with objects only and can look up keys
        // directly.
        if (!entry.is_object() || !read(entry))
            LogHelper::Error(std::string("Scene tables: bad entry ") + key + "[" + std::to_string(index) + "] skipped");
        ++index;
    }
}

}  // namespace

// Returns null just when the text is not a JSON object. Problems further in are logged or replaced
// by defaults, so the caller gets tables that may be partly empty. Each list is gathered into a
// vector first and handed to its dictionary in one Fill.
std::shared_ptr<const SceneLookupTables> ParseSceneTables(std::string_view text) {
    std::string error;
    const auto root = platform::ParseJson(text, &error);
    if (!root || !root->is_object()) {
        LogHelper::Error("Scene tables: not a JSON object: " + error);
        return nullptr;
    }
    auto tables = std::make_shared<SceneLookupTables>();

    std::vector<GameModeDictionary::GameModeEntry> modes;
    EachEntry(*root, "GameModes", [&](const Json& e) {
        const auto modeText = Text(e, "Mode");
        // Stays empty both when "Mode" is missing and when its name is unknown, so one test below
        // covers both.
        std::optional<GameMode> mode;
        for (const auto& [value, name] : kModeNames)
            if (modeText && name == *modeText) mode = value;
        const auto img = Text(e, "ModeImg"), nameKey = Text(e, "ModeNameTranslationKey"),
                   descKey = Text(e, "ModeDescriptionTranslationKey");
        // The scale may be left out and is then 1, but one that is present and not a number, such
        // as "2" in quotes, rejects the whole entry.
        const auto scale = e.find("ModeScale");
        if (!mode || !img || !nameKey || !descKey || (scale != e.end() && !scale->is_number())) return false;
        modes.push_back(
            {ModeName(*mode), *mode, *img, *nameKey, *descKey, scale == e.end() ? 1.0f : scale->get<float>()});
        return true;
    });
    tables->Modes.Fill(modes);

    std::vector<BadgeDictionary::BadgeDictEntry> badgeList;
    EachEntry(*root, "Badges", [&](const Json& e) {
        const auto name = Text(e, "name"), type = Text(e, "Type"), key = Text(e, "TranslationKey"),
                   sprite = Text(e, "BadgeSprite"), hover = Text(e, "OnHoverSprite", false);
        const auto enabled = Flag(e, "IsEnabled");
        // A badge type without a row in badges::kNames rejects the entry, so a new badge must be
        // added there before the file can use it.
        const auto value = type ? badges::FromName(*type) : std::nullopt;
        // `hover` is empty only when the key is present but malformed; a badge without a hover
        // sprite passes with an empty string.
        if (!name || !value || !key || !sprite || !hover || !enabled) return false;
        badgeList.push_back({*name, *value, *enabled, *key, *sprite, *hover});
        return true;
    });
    tables->Badges.Fill(badgeList);

    std::vector<KeySpriteDictionary::KeyInfo> keys;
    EachEntry(*root, "Keys", [&](const Json& e) {
        const auto name = Text(e, "name"), key = Text(e, "Key"), sprite = Text(e, "Sprite");
        const auto code = key ? ParseKey(*key) : std::nullopt;
        if (!name || !code || !sprite) return false;
        keys.push_back({*name, *code, *sprite});
        return true;
    });
    // A missing or malformed EmptyKeySprite becomes an empty string without a log line.
    tables->Keys.Fill(Text(*root, "EmptyKeySprite").value_or(""), keys);

    std::vector<LanguageFlagSpriteDictionary::LanguageToFlagEntry> flags;
    EachEntry(*root, "Flags", [&](const Json& e) {
        const auto language = NamedValue<Language>(e, "Language");
        const auto sprite = Text(e, "FlagSprite");
        if (!language || !sprite) return false;
        flags.push_back({*language, *sprite});
        return true;
    });
    tables->Flags.Fill(flags);

    std::vector<ServerRegionDictionary::RegionDictEntry> regions;
    EachEntry(*root, "Regions", [&](const Json& e) {
        const auto name = Text(e, "name"), translation = Text(e, "translation");
        const auto region = ParseRegion(e);
        // Written with a small i, unlike "IsEnabled" of the badges; key lookup is case-sensitive,
        // so the two are not interchangeable.
        const auto enabled = Flag(e, "isEnabled");
        if (!name || !translation || !region || !enabled) return false;
        regions.push_back({*name, *region, *translation, *enabled});
        return true;
    });
    tables->Regions.Fill(regions);

    const auto system = root->find("SystemMessages");
    if (system != root->end() && system->is_object()) {
        SystemMsgDictionary::Styles s;
        // Style members are read one by one: a malformed one keeps its initial value from Styles
        // while the rest are taken over. The flag collects the failures into a single log line.
        bool ok = true;
        auto icon = [&](const char* key, std::string& out) {
            if (auto t = Text(*system, key)) out = *t;
            else
                ok = false;
        };
        auto colour = [&](const char* key, platform::Color& out) {
            if (auto c = ParseColour(*system, key)) out = *c;
            else
                ok = false;
        };
        icon("ReturnToLobbySystemMsgIcon", s.ReturnToLobbySystemMsgIcon);
        icon("LeaveLobbySystemMsgIcon", s.LeaveLobbySystemMsgIcon);
        icon("JoinLobbySystemMsgIcon", s.JoinLobbySystemMsgIcon);
        colour("ReturnToLobbySystemMsgColor", s.ReturnToLobbySystemMsgColor);
        colour("LeaveLobbySystemMsgColor", s.LeaveLobbySystemMsgColor);
        colour("JoinLobbySystemMsgColor", s.JoinLobbySystemMsgColor);
        colour("CorrectMsgColor", s.CorrectMsgColor);
        colour("CorrectMsgColorSync_M", s.CorrectMsgColorSync_M);
        colour("HiddenPlayerChat_M", s.HiddenPlayerChat_M);
        if (!ok) LogHelper::Error("Scene tables: a system line style is malformed (defaults used)");
        tables->SystemMessages.Fill(s);
    } else {
        LogHelper::Error("Scene tables: no system line styles");
        // Still filled from default styles, so the line styles carry their icon override even
        // without this section.
        tables->SystemMessages.Fill({});
    }
    return tables;
}

std::filesystem::path DefaultSceneTablesFile(const std::filesystem::path& assetsFolder) {
    return assetsFolder / "tables" / "scene-tables.json";
}

std::shared_ptr<const SceneLookupTables> LoadSceneTables(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser as they are, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogHelper::Error("Scene tables: cannot read " + file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A file that opens but does not hold a JSON object also ends in null, so callers have one
    // failure value to check.
    return ParseSceneTables(text.str());
}

}  // namespace scrivora

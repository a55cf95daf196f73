#pragma once
// The lookup tables the lobby and menu scenes carry: game modes, badges, key glyphs,
// language flags, server regions and the styles of the lobby system lines. The lists come
// from the data file assets/tables/scene-tables.json (scene data); pictures are asset paths
// below the assets folder. Loaded once per process and shared read-only by every client.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/GameSpecialMode.h"
#include "lobby/LobbyModels.h"
#include "net/party/MatchEnums.h"
#include "platform/ui/KeyCode.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class Localisation;

class GameModeDictionary {
public:
    struct GameModeEntry {
        std::string name;  // kept equal to the mode's member name
        GameMode Mode = GameMode::Chain;
        std::string ModeImg;
        std::string ModeNameTranslationKey;
        std::string ModeDescriptionTranslationKey;
        float ModeScale = 1;
    };

    // In list order; a mode's first entry stays, also over later fillings.
    void Fill(const std::vector<GameModeEntry>& entries);

    // A mode without an entry gives its member name and logs a warning.
    std::string GetLocalisedModeName(const Localisation& loc, GameMode mode) const;
    std::string GetLocalisedModeDesc(const Localisation& loc, GameMode mode) const;
    static std::string GetLocalisedModifierName(const Localisation& loc, GameSpecialMode modifier);

    std::map<GameMode, std::string> ModeSprites;
    std::map<GameMode, platform::Vector3> ModeIconScales;
    std::map<GameMode, std::string> ModeNames;
    std::map<GameMode, std::string> ModeDescs;
};

class BadgeDictionary {
public:
    struct BadgeDictEntry {
        std::string name;
        BadgeType Type = BadgeType::None;
        bool IsEnabled = false;
        std::string TranslationKey;
        std::string BadgeSprite;
        std::string OnHoverSprite;  // empty: none
    };
    // In list order; a later entry of one type replaces an earlier one.
    void Fill(const std::vector<BadgeDictEntry>& entries);
    std::map<BadgeType, BadgeDictEntry> BadgeDict;
    bool IsInitialized = false;
};

class KeySpriteDictionary {
public:
    struct KeyInfo {
        std::string name;
        platform::KeyCode Key = platform::KeyCode::None;
        std::string Sprite;
    };
    void Fill(std::string emptyKeySprite, const std::vector<KeyInfo>& keys);
    // The key's glyph, else the empty glyph.
    const std::string& SpriteFor(platform::KeyCode key) const;
    std::map<platform::KeyCode, std::string> KeySprites;
    std::string EmptySprite;
    bool IsInitialised = false;
};

class LanguageFlagSpriteDictionary {
public:
    struct LanguageToFlagEntry {
        scrivora::Language Language = scrivora::Language::English;
        std::string FlagSprite;
    };
    void Fill(const std::vector<LanguageToFlagEntry>& entries);
    // None for a language without a flag (callers hide the flag).
    std::optional<std::string> GetSpriteFor(Language language) const;
    bool TryGetSprite(Language language, std::string& sprite) const;
    const std::map<Language, std::string>& LanguageFlagDict() const { return FlagDictionary; }
    std::map<Language, std::string> FlagDictionary;
};

class ServerRegionDictionary {
public:
    struct RegionDictEntry {
        std::string name;
        ServerRegion serverRegion = ServerRegion::Global;
        std::string translation;  // the display name's text key
        bool isEnabled = false;
    };
    void Fill(const std::vector<RegionDictEntry>& entries);
    // The fixed default region of a UI language; outside the twelve languages a caller
    // error (std::out_of_range naming "language").
    static ServerRegion GetRegionForLanguage(Language language);
    // The same as the region's name, for the start-up's preferred-region hook.
    static std::string RegionNameForLanguage(Language language);
    std::map<ServerRegion, RegionDictEntry> RegionConfig;
    std::map<std::string, RegionDictEntry> RegionConfigViaTranslation;
    bool IsInitialised = false;
};

// One chat line of the system (returned to the lobby, left, joined).
struct SystemLogEntry {
    std::string Text;
    bool ApplyIconOverride = false;
    std::string OverrideIcon;
    platform::Color OverrideBgColor;
};

class SystemMsgDictionary {
public:
    struct Styles {
        std::string ReturnToLobbySystemMsgIcon, LeaveLobbySystemMsgIcon, JoinLobbySystemMsgIcon;
        platform::Color ReturnToLobbySystemMsgColor, LeaveLobbySystemMsgColor, JoinLobbySystemMsgColor;
        platform::Color CorrectMsgColor, CorrectMsgColorSync_M, HiddenPlayerChat_M;
    };
    void Fill(const Styles& styles);
    // A new line of the style with its own text: every logged line keeps its text.
    static SystemLogEntry MakeLine(const SystemLogEntry& style, std::string text);

    Styles Values;
    SystemLogEntry ReturnToLobbySystemMsg, LeaveLobbySystemMsg, JoinLobbySystemMsg;
};

struct SceneLookupTables {
    GameModeDictionary Modes;
    BadgeDictionary Badges;
    KeySpriteDictionary Keys;
    LanguageFlagSpriteDictionary Flags;
    ServerRegionDictionary Regions;
    SystemMsgDictionary SystemMessages;
};

std::filesystem::path DefaultSceneTablesFile(const std::filesystem::path& assetsFolder);
// Reads and fills every table; a bad entry is logged and skipped, an unreadable or
// malformed file gives null (logged).
std::shared_ptr<const SceneLookupTables> LoadSceneTables(const std::filesystem::path& file);
std::shared_ptr<const SceneLookupTables> ParseSceneTables(std::string_view text);

}  // namespace scrivora

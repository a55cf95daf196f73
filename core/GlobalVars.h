#pragma once
// Program-wide constants: game-rule limits, phase times (seconds unless the name says
// otherwise), brush sizes, file extensions, scene names, the minimum players per game
// mode, the brush-size wire conversion and the single-colour rule; also the persisted
// set of muted players. Service endpoints are settings (ServiceEndpoints), not constants.
#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <string_view>

#include "core/persistence/PersistentCollections.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class GlobalVars {
public:
    static constexpr int MAX_PLAYERS = 16;
    static constexpr int TIME_WAIT_FOR_CONNECT = 15;
    static constexpr int NICK_MAX_LENGTH = 12;
    static constexpr int COUNTDOWN_TIME = 5;
    static constexpr int TIME_BONUS = 6;
    static constexpr float CONNECT_TIMEOUT = 10.0f;
    static constexpr float CONNECT_ATTEMPT_COOLDOWN = 0.5f;
    static constexpr int ROUND_STATE_GRACE_PERIOD = 6;
    static constexpr int BLOCK_TIMER_TIME = 3;
    static constexpr float STATE_SYNC_PERIOD_SECONDS = 2.0f;
    static constexpr int DISPLAY_WORD_TIME = 5;
    static constexpr int CHOOSE_WORD_TIME = 15;
    static constexpr int PROPOSE_WORD_TIME = 45;
    static constexpr int CHAIN_VOTE_TIME = 10;
    static constexpr int CHAIN_CURATE_TIME = 10;
    static constexpr int STREAM_SHOW_MODIFIER_VOTE_RESULTS = 3;
    static constexpr int MAX_ROUNDS = 5;
    static constexpr int MIN_ROUNDS = 1;
    static constexpr int MAX_CHAIN_LENGTH = 6;
    static constexpr int MIN_CHAIN_LENGTH = -6;  // minus six, as the game rules have it
    static constexpr int MAX_WORD_LENGTH = 47;
    static constexpr int MAX_WORDLIST_NAME_LENGTH = 35;
    static constexpr int MIN_WORDSET_WORDS = 80;
    static constexpr int MIN_BRUSH_SIZE = 2;
    static constexpr int MAX_BRUSH_SIZE = 35;
    static constexpr int MAX_BRUSH_SIZE_MOBILE = 28;
    static constexpr int DEFAULT_BRUSH_SIZE = 10;
    static constexpr int DEFAULT_BRUSH_SIZE_MOBILE = 5;
    static constexpr std::uint8_t MAX_PA_GRANULARITY = 3;
    static constexpr int REQ_WINS_BRML = 2;
    static constexpr bool ENABLE_SHADOWS = false;
    static constexpr float STREAMING_POLL_TIME = 1.0f;
    static constexpr int MIN_STREAM_GUESSES = 1;
    static constexpr int MAX_STREAM_GUESSES = 9999;
    static constexpr float BR_POLL_INTERVAL = 4.0f;
    static constexpr int BR_EVENT_RETRIES = 8;
    static constexpr int BR_MAXPLAYERS = 63;
    static constexpr int RECONNECT_WAIT_TIMEOUT = 45;
    static constexpr float BUFFERED_DISCONNECT_TIME = 4.0f;
    static constexpr int WORDLIST_CODE_LENGTH = 10;
    static constexpr int WORDLIST_CHUNKSIZE = 50;
    static constexpr int CACHE_WORDLIST_DAYS = 30;
    static constexpr int MAX_CHAT_LINES = 200;
    static constexpr int TRIM_LINE_COUNT = 50;
    static constexpr int MIN_AGE = 13;
    static constexpr int YOUNG_AGE = 15;

    static constexpr const char* PALETTE_FILE_ENDING = "zop";
    static constexpr const char* WORDLIST_FILE_ENDING = "zowl";
    static constexpr const char* MATCH_FILE_ENDING = "zom";
    static constexpr const char* DRAWING_FILE_ENDING = "zod";
    // One character class: \ / : * ? " < > |
    static constexpr const char* SPECIAL_CHARS = R"([\\/:*?"<>|])";
    static constexpr const char* SORTING_LAYER_DEFAULT = "Default";
    static constexpr const char* SORTING_LAYER_CONMOD = "ContentModeration";
    static constexpr const char* MobilePostfix = "_M";

    static constexpr const char* SCENE_FILENAME_SPLASHSCREEN = "Splashscreen";
    static constexpr const char* SCENE_FILENAME_MENU = "Menu";
    static constexpr const char* SCENE_FILENAME_LOBBY = "Lobby";
    static constexpr const char* SCENE_FILENAME_CHAIN = "ChainMode";
    static constexpr const char* SCENE_FILENAME_SYNC = "SyncMode";
    static constexpr const char* SCENE_FILENAME_ML = "MLMode";
    static constexpr const char* SCENE_FILENAME_WORDEDITOR = "WordEditor";
    static constexpr const char* SCENE_FILENAME_SKETCHBOOK = "Sketchbook";
    static constexpr const char* SCENE_FILENAME_BATTLEROYALE = "BattleRoyale";
    static constexpr const char* SCENE_FILENAME_EXTRADDOL = "ExtraDDOL";

    // The desktop build is not mobile; tests force the phone rules with SetIsMobile.
    static bool IsMobile();
    static void SetIsMobile(bool isMobile);
    static std::string MobilePostfixIfMobilePlatform() { return IsMobile() ? MobilePostfix : ""; }

    // Scene names with the platform postfix ("Menu" or "Menu_M").
    static std::string SCENE_ACTIVE_PLATFORM_SPLASHSCREEN() { return Platform(SCENE_FILENAME_SPLASHSCREEN); }
    static std::string SCENE_ACTIVE_PLATFORM_MENU() { return Platform(SCENE_FILENAME_MENU); }
    static std::string SCENE_ACTIVE_PLATFORM_LOBBY() { return Platform(SCENE_FILENAME_LOBBY); }
    static std::string SCENE_ACTIVE_PLATFORM_CHAIN() { return Platform(SCENE_FILENAME_CHAIN); }
    static std::string SCENE_ACTIVE_PLATFORM_SYNC() { return Platform(SCENE_FILENAME_SYNC); }
    static std::string SCENE_ACTIVE_PLATFORM_ML() { return Platform(SCENE_FILENAME_ML); }
    static std::string SCENE_ACTIVE_PLATFORM_WORDEDITOR() { return Platform(SCENE_FILENAME_WORDEDITOR); }
    static std::string SCENE_ACTIVE_PLATFORM_SKETCHBOOK() { return Platform(SCENE_FILENAME_SKETCHBOOK); }
    static std::string SCENE_ACTIVE_PLATFORM_BATTLEROYALE() { return Platform(SCENE_FILENAME_BATTLEROYALE); }
    static std::string SCENE_ACTIVE_PLATFORM_EXTRADDOL() { return Platform(SCENE_FILENAME_EXTRADDOL); }

    // Game modes by their wire numbers (Chain 0, Sync 1, ML 2, OnlyLobbyDrawing 3,
    // AIBattleRoyal 4): Sync 2, ML 1, OnlyLobbyDrawing 17 (never startable),
    // AIBattleRoyal 1, Chain and anything else 4.
    static int MinPlayers(std::uint8_t mode);

    // The wire byte 35 is the brush size 0.35.
    static float ByteBrushSizeAsFloat(std::uint8_t size) { return static_cast<float>(size) / 100.0f; }
    // ceil(size * 100) in float, clamped to 0..255 (a larger size no longer wraps
    // around to a tiny brush); NaN gives 0.
    static std::uint8_t FloatBrushSizeAsByte(float size);

    // An HTML colour ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name);
    // unreadable text gives opaque black.
    static platform::Color FromHTML(std::string_view html);
    // rgb in the free-colour mode (RGB = 3), opaque black otherwise.
    static platform::Color GetCorrectColor(const platform::Color& rgb, std::uint8_t colorMode);

    static const std::regex& SpecialCharRegex();

private:
    static std::string Platform(const char* sceneName) { return sceneName + MobilePostfixIfMobilePlatform(); }
};

}  // namespace scrivora

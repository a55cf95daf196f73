#pragma once
// The bot executable's command line. One bot per process; --count N starts N of them as
// separate processes (the first hosts when --host is given, the others join by the room
// code the host writes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scrivora::bot {

enum class VoteChoice { Yes, No, Random };

struct BotOptions {
    std::string services;            // --services URL: the local services' base
    std::string joinCode;            // --join CODE
    bool host = false;               // --host
    bool hostFromMenu = false;       // --host-from-menu: host by the main menu's button, once the menu allows it
    std::string roomCodeFile;        // --room-code-file FILE: the host writes, joiners of a --count group read
    int players = 4;                 // --players N: the host starts once N are in the lobby and ready
    int rounds = 1;                  // --rounds R
    int chainLength = 1;             // --chain-length L
    std::string mode = "chain";      // --mode chain|sync|ml|br: the mode the host's lobby plays
    bool royaleFromBrowser = false;  // --br-from-browser: join the battle royale by the menu's lobby browser
    bool ownWords = false;           // --own-words: the host's match has players type the words
    std::string wordlist;            // --wordlist CODE: the word-list hub's list the host picks
    std::string name = "Bot";        // --name: the nickname; a --count group appends its number
    int count = 1;                   // --count N
    std::uint32_t seed = 1;          // --seed: strokes, words, votes and picks
    VoteChoice vote = VoteChoice::Random;
    int thinkMs = 300;          // --think-ms: the pause before each action
    std::string leaveAt;        // --leave-at PHASE: leave the match on reaching it
    bool leaveByBox = false;    // --leave-by-box: leave by Escape and the leave box, as a player would
    std::string returnLobbyAt;  // --return-lobby-at PHASE: the host takes everybody back to the lobby
    bool exitAfterMatch = false;
    bool shareData = false;    // --share-data: a new account consents to data collection at sign-up
    std::string logFile;       // --log FILE
    std::string strokeFile;    // --strokes FILE: strokes to draw instead of random ones
    std::string dataFolder;    // --data DIR: where the bots' own folders go (else XDG_DATA_HOME)
    int timeoutSeconds = 300;  // --timeout S: the whole run
    int index = 0;             // --bot-index I: set for the processes of a --count group
    bool help = false;
};

// Nothing, with the reason in `error`, for an unknown option, a missing or bad value, or
// a combination that cannot run (neither --host nor --join, --host without a room-code file).
std::optional<BotOptions> ParseBotOptions(const std::vector<std::string>& args, std::string& error);
const char* BotUsage();

// The phases --leave-at accepts, as the match's screens show them.
bool IsBotPhaseName(const std::string& phase);

}  // namespace scrivora::bot

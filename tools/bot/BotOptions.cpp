// Parses the bot's command line, with numbers in range and nicknames kept short and plain.
#include "tools/bot/BotOptions.h"

#include <array>
#include <charconv>
#include <string_view>

#include "lobby/RoomCodeGenerator.h"

namespace scrivora::bot {

namespace {

// Turns the argument list into a BotOptions, or into nothing with a reason in error.
// ParseBotOptions walks the list once: the value helper takes the argument after an option, the
// number helper passes it on to ReadInt, and the first bad argument ends the walk. Rules that join
// several options, and the checks of names, phases and the room code, wait until the walk is over,
// so the order on the command line does not matter to them.
constexpr std::array<std::string_view, 7> kPhases{"Match",    "ChoosingWord", "DecidingAcceptWord", "Drawing",
                                                  "Guessing", "RoundEnding",  "MatchEnding"};

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "5s" leaves at short of end and fails. Empty text, a leading plus and a value too big for long
// long fail as well. out may already be written when the range check says no, so use it only after
// true.
bool ReadInt(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && out >= low && out <= high;
}

// Nicknames stay short and plain: they go into files, logs and the lobby.
bool PlainName(const std::string& name) {
    // Longer than the 12 characters a nickname may have: NicknameCandidate cuts the rest.
    if (name.empty() || name.size() > 20) return false;
    for (const char c : name) {
        // Plain ASCII ranges, whatever the locale. Slashes and dots are refused, which matters
        // because RunBot builds the profile, and with it the data folder, from the name.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool IsBotPhaseName(const std::string& phase) {
    // Spelling and case must match exactly, since RunBot compares its own phase text with the
    // option: "drawing" is refused, "Drawing" accepted.
    for (const std::string_view p : kPhases)
        if (p == phase) return true;
    return false;
}

const char* BotUsage() {
    // Ranges and defaults stand here as plain text, so a change in ParseBotOptions or BotOptions
    // has to be repeated by hand: "1-5, default 1" mirrors number(1, 5, ...) and the initial value
    // of rounds. --bot-index is parsed but not listed.
    return "usage: scrivora-bot --services URL (--host --room-code-file FILE | --join CODE | --br-from-browser)\n"
           "  [options]\n"
           "  --services URL          the local services' base (http://127.0.0.1:PORT)\n"
           "  --host                  host a lobby and start it once --players are ready\n"
           "  --host-from-menu        host by pressing the main menu's public-match button, which\n"
           "                          waits for every check of the menu (a confirmed mail among them)\n"
           "  --mode chain|sync|ml|br the mode the host's lobby plays (default chain; br: the battle\n"
           "                          royale, chosen in the settings once its service answers)\n"
           "  --br-from-browser       join the battle royale from the main menu's lobby browser\n"
           "  --own-words             the host's match has the players type the words\n"
           "  --wordlist CODE         the host picks this list of the word-list hub\n"
           "  --room-code-file FILE   the host writes its room code here; with --count the others read it\n"
           "  --join CODE             join the lobby of this room code at start-up\n"
           "  --players N             players the host waits for (default 4)\n"
           "  --rounds R              rounds the host sets (1-5, default 1)\n"
           "  --chain-length L        chain length the host sets (-6..6, default 1)\n"
           "  --name NAME             nickname (letters, digits, - and _; default Bot)\n"
           "  --count N               run N bots, each in its own process (default 1)\n"
           "  --seed S                seed of strokes, words, votes and picks (default 1)\n"
           "  --vote yes|no|random    how the bot votes (default random)\n"
           "  --think-ms MS           pause before each action (default 300)\n"
           "  --strokes FILE          strokes to draw: one per line, 'x,y x,y ...' in 0..1,\n"
           "                          after an optional '@N' (palette colour 0..3) and 'size=N'\n"
           "  --leave-at PHASE        leave the match on reaching PHASE (Match, ChoosingWord,\n"
           "                          DecidingAcceptWord, Drawing, Guessing, RoundEnding, MatchEnding)\n"
           "  --leave-by-box          leave at --leave-at by Escape, the leave box and its confirmation\n"
           "                          (the others hear it announced) instead of quitting the client\n"
           "  --return-lobby-at PHASE the host takes everybody back to the lobby on reaching PHASE\n"
           "  --exit-after-match      exit once the match ended and the bot is back in the lobby\n"
           "  --share-data            a new account ticks the data-collection consent at sign-up\n"
           "  --timeout S             give up after S seconds (default 300)\n"
           "  --data DIR              folder of the bots' own data folders (default $XDG_DATA_HOME)\n"
           "  --log FILE              the bot's log (with --count: FILE.N for bot N)\n"
           "  --help                  this text\n"
           "exit codes: 0 done (back in the lobby after the match, or left as asked), 1 time-out,\n"
           "  2 bad command line, 3 kicked, 4 connection lost, 5 login failed, 6 could not host or join\n";
}

std::optional<BotOptions> ParseBotOptions(const std::vector<std::string>& args, std::string& error) {
    BotOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the option itself when value moves i on, so the error texts name the
        // option and not its value.
        const std::string& arg = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Moving i here makes the loop skip the value. The argument is taken as it stands,
            // even when it begins with dashes.
            out = args[++i];
            return true;
        };
        const auto number = [&](long long low, long long high, auto& out) {
            std::string text;
            long long n = 0;
            if (!value(text)) return false;
            // The range is checked in long long before the cast, so the bounds of each call must
            // fit the field's type: 4294967295 fits the unsigned seed but would not fit an int.
            // "--rounds 7" ends with "--rounds takes a number from 1 to 5".
            if (!ReadInt(text, low, high, n)) {
                error = arg + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
                return false;
            }
            out = static_cast<std::remove_reference_t<decltype(out)>>(n);
            return true;
        };
        // Flags leave this true; the other branches replace it. An option given twice keeps its
        // last value.
        bool ok = true;
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--host")
            o.host = true;
        else if (arg == "--br-from-browser")
            o.royaleFromBrowser = true;
        else if (arg == "--host-from-menu")
            o.host = o.hostFromMenu = true;
        else if (arg == "--own-words")
            o.ownWords = true;
        else if (arg == "--wordlist")
            ok = value(o.wordlist);
        else if (arg == "--exit-after-match")
            o.exitAfterMatch = true;
        else if (arg == "--share-data")
            o.shareData = true;
        else if (arg == "--leave-by-box")
            o.leaveByBox = true;
        else if (arg == "--return-lobby-at")
            ok = value(o.returnLobbyAt);
        else if (arg == "--services")
            ok = value(o.services);
        else if (arg == "--join")
            ok = value(o.joinCode);
        else if (arg == "--room-code-file")
            ok = value(o.roomCodeFile);
        else if (arg == "--name")
            ok = value(o.name);
        else if (arg == "--log")
            ok = value(o.logFile);
        else if (arg == "--strokes")
            ok = value(o.strokeFile);
        else if (arg == "--data")
            ok = value(o.dataFolder);
        else if (arg == "--leave-at")
            ok = value(o.leaveAt);
        else if (arg == "--players")
            ok = number(1, 16, o.players);
        else if (arg == "--rounds")
            ok = number(1, 5, o.rounds);
        else if (arg == "--chain-length")
            ok = number(-6, 6, o.chainLength);
        else if (arg == "--mode") {
            ok = value(o.mode);
            // o.mode already holds the refused text at this point, which does no harm because o is
            // dropped on failure.
            if (ok && o.mode != "chain" && o.mode != "sync" && o.mode != "ml" && o.mode != "br") {
                error = "--mode takes chain, sync, ml or br";
                ok = false;
            }
        } else if (arg == "--count")
            ok = number(1, 16, o.count);
        else if (arg == "--seed")
            ok = number(0, 4294967295LL, o.seed);
        else if (arg == "--think-ms")
            ok = number(0, 60000, o.thinkMs);
        else if (arg == "--timeout")
            ok = number(1, 86400, o.timeoutSeconds);
        else if (arg == "--bot-index")
            ok = number(0, 15, o.index);
        else if (arg == "--vote") {
            std::string v;
            ok = value(v);
            if (ok && v == "yes") o.vote = VoteChoice::Yes;
            else if (ok && v == "no")
                o.vote = VoteChoice::No;
            else if (ok && v == "random")
                o.vote = VoteChoice::Random;
            else if (ok) {
                // Reached only when a value was there, so the "needs a value" text of a missing
                // one is not overwritten.
                error = "--vote takes yes, no or random";
                ok = false;
            }
        } else {
            // Bare words end up here too, as there are no positional arguments.
            error = "unknown option " + arg;
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    // Comes before the combination checks, so --help works without --services. A bad argument
    // anywhere in the list has already been refused by then.
    if (o.help) return o;
    // One chain, so only the first broken rule is reported. The sum below counts the ways into a
    // match: none gives 0, --host with --join gives 2, and both are refused. --host-from-menu
    // counts as --host because it sets the same flag.
    if (o.services.empty()) error = "--services is needed";
    else if (static_cast<int>(o.host) + static_cast<int>(!o.joinCode.empty()) + static_cast<int>(o.royaleFromBrowser) !=
             1)
        error = "give one of --host, --join CODE and --br-from-browser";
    else if (o.host && o.roomCodeFile.empty())
        error = "--host needs --room-code-file";
    else if (!o.joinCode.empty() && !RoomCodeGenerator::IsValidRoomCode(o.joinCode))
        error = "--join: not a room code";
    else if (!PlainName(o.name))
        error = "--name: 1 to 20 letters, digits, - or _";
    else if (!o.wordlist.empty() && !PlainName(o.wordlist))
        error = "--wordlist: a list code of letters and digits";
    else if (!o.leaveAt.empty() && !IsBotPhaseName(o.leaveAt))
        error = "--leave-at: unknown phase " + o.leaveAt;
    else if (o.leaveByBox && o.leaveAt.empty())
        error = "--leave-by-box needs --leave-at";
    else if (!o.returnLobbyAt.empty() && (!o.host || !IsBotPhaseName(o.returnLobbyAt) || o.returnLobbyAt == "Match"))
        error = "--return-lobby-at: a phase of the match, for the host";
    // The chain signals failure through the text alone, so the caller must pass in an empty error:
    // old text left in it would refuse a good command line.
    if (!error.empty()) return std::nullopt;
    return o;
}

}  // namespace scrivora::bot

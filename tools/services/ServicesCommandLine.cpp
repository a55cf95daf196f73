// Parses the services' command line; the secrets come from the environment.
#include "tools/services/ServicesCommandLine.h"

#include <algorithm>
#include <charconv>

#include "core/VersionData.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

// Turns the services' arguments into a ServicesConfig, and holds the help text that describes
// them. The parser walks the list once from left to right; a flag that takes a value also consumes
// the argument after it, and each accepted flag writes straight into the config, whose field
// defaults stand where no flag is given. The first bad argument ends the parse with a message and
// no result, so a caller never gets a half-filled config. The environment is read last, once every
// argument has been accepted. A new flag needs both a branch in the parser and a line in this
// text.
std::string ServicesUsage() {
    return "usage: scrivora-services [--port N] [--db PATH] [--relay IP:PORTMIN-PORTMAX]... [--min-version M.N]\n"
           "                         [--catalogue FILE] [--quests FILE]\n"
           "  --port N    TCP port on 127.0.0.1 (default 0: any free port, printed at start)\n"
           "  --db PATH   SQLite file of the services' state (default: in memory)\n"
           "  --relay IP:PORTMIN-PORTMAX  a relay of the lobby service's relay list (repeatable)\n"
           "  --min-version M.N  the minimum client version /liveVersion/ answers (default: the client's)\n"
           "  --catalogue FILE  the character catalogue the economy sells (default: no items)\n"
           "  --quests FILE     the game's quest data: the rewards registrations may name (default: none)\n"
           "  --event-character ID  a character the running events grant once per account (repeatable)\n"
           "  --badge-grant TYPE:UNTIL_MS  a badge a reward gives until then, ms since 1970 (repeatable)\n"
           "  --trust-rank ID:RANK  the trust rank /get/ answers for that player (default 3; repeatable)\n"
           "  --auto-confirm-mail  a mail sign-up's address is confirmed at once (no link to open)\n"
           "  --lobby-expiry S  seconds a lobby lives without a post from its host (default 30)\n"
           "  --bots N    battle-royale entrants of the service in every match (default 0)\n"
           "  --br-lobby-wait S  seconds from a battle-royale match's opening to its start (default 90)\n"
           "  --br-min-players N  entrants a battle-royale match needs (default 8)\n"
           "  --br-seats-per-ship N  battle-royale seats per ship (default 8)\n"
           "  --br-round-seconds N  drawing time of a normal battle-royale round (default 60)\n"
           "  --br-reward-character ID  the battle royale's monthly reward character (default none)\n"
           "  --br-models DIR  folder of the shipped classifier.onnx and labels.txt that judge the battle royale\n"
           "  --coupon CODE=ID[,ID...]  a coupon code the redeem service grants those characters for (repeatable)\n"
           "  --creator CODE=NAME[=LOGO_URL]  a member of the creator-program partner stand-in (repeatable)\n"
           "environment: SCRIVORA_TRACKER_CREDENTIAL (Base64 of account:token accepted by the\n"
           "  tracker routes), SCRIVORA_TRANSLATE_KEY (key accepted by the translation stand-in),\n"
           "  SCRIVORA_PARTNER_KEY (shared key the creator-program partner stand-in accepts),\n"
           "  SCRIVORA_RELAY_KEY (shared key of the relays' host-change reports),\n"
           "  SCRIVORA_TWITCH_CLIENT_ID (the client id the Twitch identity stand-in knows),\n"
           "  SCRIVORA_YOUTUBE_CLIENT_ID, SCRIVORA_YOUTUBE_CLIENT_SECRET (the OAuth client the YouTube stand-in "
           "knows)\n";
}

// The arguments are expected without the program name, since the first element is already read as
// a flag. A flag with one value that is given twice keeps the later one, while the flags marked
// repeatable add to a list or a map. Error is written on failure alone, so its content means
// nothing after a success.
std::optional<ServicesCommandLine> ParseServicesCommandLine(const std::vector<std::string>& args,
                                                            const EnvironmentLookup& environment, std::string& error) {
    ServicesCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value flag at the end of the list has no value and matches no branch below, so it
        // drops to the last else and is reported as incomplete. Otherwise the next argument is the
        // value, even if it begins with dashes.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument beside --help still fails the whole
            // parse; the caller has to look at help in the result.
            line.help = true;
        } else if (arg == "--port" && hasValue) {
            // The increment steps over the value, so the loop does not read it as a flag. The
            // reference arg still names the flag afterwards, which later branches use in their
            // messages.
            const std::string& text = args[++i];
            unsigned port = 0;
            const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), port);
            // from_chars stops at the first character it cannot use, so the end check is what
            // refuses "80x". An empty text or "-1" is refused through the error code, as an
            // unsigned number takes no sign. The number is read into a wider type so that 65536
            // can be seen and refused instead of wrapping to 0 in the cast below.
            if (problem != std::errc() || end != text.data() + text.size() || port > 65535) {
                error = "bad port '" + text + "'";
                return std::nullopt;
            }
            line.config.port = static_cast<std::uint16_t>(port);
        } else if (arg == "--min-version" && hasValue) {
            const std::string& text = args[++i];
            // Parsed as a check alone; the config keeps the text as it was typed.
            if (!VersionData::FromString(text)) {
                error = "bad version '" + text + "' (want MAJOR.MINOR)";
                return std::nullopt;
            }
            line.config.minClientVersion = text;
        } else if (arg == "--db" && hasValue) {
            line.config.databasePath = args[++i];
        } else if (arg == "--catalogue" && hasValue) {
            line.config.catalogueFile = args[++i];
        } else if (arg == "--quests" && hasValue) {
            line.config.questFile = args[++i];
        } else if (arg == "--event-character" && hasValue) {
            // Ids are kept in the order given, with no check against the catalogue and no removal
            // of duplicates.
            line.config.eventCharacterIds.push_back(args[++i]);
        } else if (arg == "--badge-grant" && hasValue) {
            const std::string& text = args[++i];
            const auto colon = text.find(':');
            std::int32_t type = 0;
            std::int64_t until = 0;
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            // The order of the tests matters: the colon must be known to exist before it is used
            // as an offset. Each number has to end exactly where its part ends, so "3x:1000"
            // fails. The pointer test alone would accept an empty part, because from_chars then
            // returns its start, which is also the end; the tests on colon and size refuse ":1000"
            // and "3:". "3:1000" gives type 3 until 1000.
            const bool ok = colon != std::string::npos &&
                            std::from_chars(begin, begin + colon, type).ptr == begin + colon && colon > 0 &&
                            std::from_chars(begin + colon + 1, end, until).ptr == end && colon + 1 < text.size();
            if (!ok) {
                error = "bad badge grant '" + text + "' (want TYPE:UNTIL_MS)";
                return std::nullopt;
            }
            // A second grant for the same type replaces the first end time.
            line.config.badgeGrantsUntilMs[type] = until;
        } else if (arg == "--trust-rank" && hasValue) {
            const std::string& text = args[++i];
            // The last colon splits the text, so an id may hold colons itself: "a:b:7" is the id
            // "a:b" with rank 7.
            const auto colon = text.rfind(':');
            int rank = -1;
            const char* end = text.data() + text.size();
            // Without a colon, npos + 1 wraps to 0 and a bare "7" would parse as a rank with no
            // id; the made-up failure result prevents that.
            const auto parsed = colon == std::string::npos
                                    ? std::from_chars_result{text.data(), std::errc::invalid_argument}
                                    : std::from_chars(text.data() + colon + 1, end, rank);
            if (colon == 0 || colon == std::string::npos || parsed.ec != std::errc() || parsed.ptr != end || rank < 0 ||
                rank > 255) {
                error = "bad trust rank '" + text + "' (want ID:RANK, RANK 0-255)";
                return std::nullopt;
            }
            // A later rank for the same id replaces the earlier one.
            line.config.trustRanks[text.substr(0, colon)] = rank;
        } else if (arg == "--auto-confirm-mail") {
            line.config.autoConfirmMail = true;
        } else if (arg == "--lobby-expiry" && hasValue) {
            const std::string& text = args[++i];
            int value = 0;
            const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Both ends of the range are included. A lifetime of 0 is refused, and the upper end
            // is one hour.
            if (problem != std::errc() || end != text.data() + text.size() || value < 1 || value > 3600) {
                error = "bad value '" + text + "' for --lobby-expiry (want 1-3600)";
                return std::nullopt;
            }
            // Kept in seconds here; the server turns it into milliseconds for the lobby store.
            line.config.lobbyExpirySeconds = value;
        } else if ((arg == "--bots" || arg == "--br-lobby-wait" || arg == "--br-min-players" ||
                    arg == "--br-seats-per-ship" || arg == "--br-round-seconds") &&
                   hasValue) {
            const std::string& text = args[++i];
            int value = 0;
            const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
            BattleRoyaleSettings& br = line.config.battleRoyale;
            // The five number flags share one parse. This chain picks the field each one sets, and
            // --br-seats-per-ship is the one left for the last arm, so a new flag in the condition
            // above needs an arm here too or it would set the seats.
            int& target = arg == "--bots"               ? br.bots
                          : arg == "--br-lobby-wait"    ? br.lobbyWaitSeconds
                          : arg == "--br-min-players"   ? br.minPlayers
                          : arg == "--br-round-seconds" ? br.roundSeconds
                                                        : br.seatsPerShip;
            // No bots is a valid choice, while each of the other four settings needs at least 1.
            const int lowest = arg == "--bots" ? 0 : 1;
            // The last arm covers --bots and --br-min-players. No flag changes maxPlayers, so with
            // its default of 63 the limit is 62, which leaves a seat for at least one player and
            // keeps bots below maxPlayers as ServicesConfig::Validate requires.
            const int highest = arg == "--br-seats-per-ship"  ? 255
                                : arg == "--br-lobby-wait"    ? 3600
                                : arg == "--br-round-seconds" ? 600
                                                              : br.maxPlayers - 1;
            // The limits in the message are the ones tested: "--br-round-seconds 601" gives "bad
            // value '601' for --br-round-seconds (want 1-600)".
            if (problem != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
                error = "bad value '" + text + "' for " + arg + " (want " + std::to_string(lowest) + "-" +
                        std::to_string(highest) + ")";
                return std::nullopt;
            }
            // Written after the checks, so a refused value never reaches the config.
            target = value;
        } else if (arg == "--br-models" && hasValue) {
            line.config.battleRoyaleModelsDir = args[++i];
        } else if (arg == "--br-reward-character" && hasValue) {
            line.config.battleRoyale.rewardCharacterId = args[++i];
        } else if ((arg == "--coupon" || arg == "--creator") && hasValue) {
            const std::string& text = args[++i];
            const auto equals = text.find('=');
            // Both sides of the first equals sign must hold something: "=x", "x" and "x=" are all
            // refused. The message drops the flag's two dashes with substr(2).
            if (equals == 0 || equals == std::string::npos || equals + 1 == text.size()) {
                error = "bad " + arg.substr(2) + " '" + text + "' (want CODE=...)";
                return std::nullopt;
            }
            const std::string code = text.substr(0, equals);
            const std::string rest = text.substr(equals + 1);
            if (arg == "--coupon") {
                // Indexing creates the entry when the code is new and finds it when it is not, so
                // repeating --coupon with one code adds to its characters.
                auto& ids = line.config.couponGrants[code];
                // Splits at the commas and skips empty pieces. For "x,,y" from is 0, 2, 3 and then
                // 5: "x" is taken, the piece at 2 is empty, and "y" runs to the end because a
                // missing comma is clamped to the size. Stepping past that end makes from larger
                // than the size and ends the loop.
                for (std::size_t from = 0; from <= rest.size();) {
                    const auto comma = std::min(rest.find(',', from), rest.size());
                    if (comma > from) ids.push_back(rest.substr(from, comma - from));
                    from = comma + 1;
                }
            } else {
                // The second equals sign of the argument parts name from logo; further ones stay
                // in the URL, so a query string survives. Without one, substr up to npos takes the
                // whole rest as the name and the logo is empty. Unlike a coupon, a repeated code
                // replaces its member.
                const auto logo = rest.find('=');
                line.config.partnerMembers[code] = {rest.substr(0, logo),
                                                    logo == std::string::npos ? "" : rest.substr(logo + 1)};
            }
        } else if (arg == "--relay" && hasValue) {
            LocalRelay relay;
            // The increment happens in this call, so the message below must use args[i] without
            // another one.
            if (!ParseLocalRelay(args[++i], relay)) {
                error = "bad relay '" + args[i] + "' (want IP:PORTMIN-PORTMAX)";
                return std::nullopt;
            }
            line.config.relays.push_back(relay);
        } else {
            error = "unknown or incomplete argument '" + arg + "'";
            return std::nullopt;
        }
    }
    // An empty function may be passed to skip the environment; the fields then keep their
    // defaults. With a lookup, an unset variable becomes an empty string, which for the tracker,
    // translation, relay and partner secrets means that every request needing them is refused.
    if (environment) {
        line.config.trackerCredential = environment("SCRIVORA_TRACKER_CREDENTIAL").value_or("");
        line.config.translateKey = environment("SCRIVORA_TRANSLATE_KEY").value_or("");
        line.config.relayKey = environment("SCRIVORA_RELAY_KEY").value_or("");
        line.config.partnerSharedKey = environment("SCRIVORA_PARTNER_KEY").value_or("");
        line.config.twitch.clientId = environment("SCRIVORA_TWITCH_CLIENT_ID").value_or("");
        line.config.youtube.clientId = environment("SCRIVORA_YOUTUBE_CLIENT_ID").value_or("");
        line.config.youtube.clientSecret = environment("SCRIVORA_YOUTUBE_CLIENT_SECRET").value_or("");
    }
    return line;
}

}  // namespace scrivora

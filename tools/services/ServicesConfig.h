#pragma once
// Settings of the local services process. Secrets (the tracker credential, the translation
// key) come from the environment, never from the command line, where other users of the
// machine could read them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/services/TwitchStandIn.h"
#include "tools/services/YouTubeStandIn.h"

namespace scrivora {

class LineInformation;

// A relay the lobby service lists (from "--relay IP:PORTMIN-PORTMAX").
struct LocalRelay {
    std::string ip;
    int portMin = 0;
    int portMax = 0;
};

// The local battle-royale service's matches.
struct BattleRoyaleSettings {
    int lobbyWaitSeconds = 90;  // from the opening of a match to its start
    int minPlayers = 8;         // entrants a match needs (bots included)
    int seatsPerShip = 8;
    int maxPlayers = 63;
    int joinCutoffSeconds = 5;      // later than this before the start a join is "late"
    int bots = 0;                   // service-side entrants in every match, standing for other players online
    int rewardPercentage = 10;      // the best share of a month that earns the month's medal
    std::string rewardCharacterId;  // the month's reward character; empty: no reward data
    int roundSeconds = 60;          // drawing time of a normal round
    int epicSeconds = 45;           // drawing time of an epic round
    int intermissionSeconds = 14;   // from a round end to the next round
    // The classifier's label texts by index (assets/ml/labels.txt): the rounds' labels,
    // which the bots sketch. Empty: every round's label is 0.
    std::vector<std::string> labels;
};

struct ServicesConfig {
    std::uint16_t port = 0;                 // 0: any free port (printed at start)
    std::string databasePath = ":memory:";  // SQLite file of the services' state
    // Base64 of "account:api token" that the tracker routes accept as Basic credential;
    // empty: every tracker request is refused.
    std::string trackerCredential;
    // The key the translation stand-in accepts; empty: every translation is refused.
    std::string translateKey;
    // The key the listed relays send with their host-change reports; empty: every report is
    // refused, and a lobby record stays with the account that created it.
    std::string relayKey;
    // Largest request body taken in; larger ones are refused before they are read whole.
    std::size_t maxRequestBodyBytes = 32u * 1024u * 1024u;
    // A sender that stalls for this long while a request's header or body is read, or a
    // reader that takes no answer bytes for this long, loses its connection.
    int readTimeoutMs = 3000;
    int writeTimeoutMs = 3000;
    // An idle keep-alive connection holds a worker; it is closed after this long.
    int keepAliveSeconds = 2;
    // Workers start as connections need them, up to this many; past it connections queue.
    int maxWorkerThreads = 256;
    // Pending connections the kernel keeps before accepting them.
    int listenBacklog = 1024;
    // The minimum client version "/liveVersion/{endpoint}" answers, as "major.minor"
    // (empty: the client's own version).
    std::string minClientVersion;
    // The relays of the lobby service's relay list, in order.
    std::vector<LocalRelay> relays;
    // A mail sign-up's address is its confirmed contact address at once ("--auto-confirm-mail"),
    // for a local game whose services start afresh each time: no link to open between two starts.
    bool autoConfirmMail = false;
    // How long the lobby service keeps a lobby without a post from its host.
    int lobbyExpirySeconds = 30;
    // The game's character catalogue file (assets/characters/catalogue.json): the economy's
    // items and prices. Empty: an economy without items.
    std::string catalogueFile;
    // The game's quest data file (assets/quests/quests.json): the reward characters the
    // unlock script takes and the reward badges the badge service registers (empty: none).
    std::string questFile;
    // The characters the running events grant, once per account ("checkForEvents").
    std::vector<std::string> eventCharacterIds;
    // The badges a reward or event gives, by badge number, with the end of their time
    // (milliseconds since the Unix epoch); the makers' service registers no other badge.
    std::map<std::int32_t, std::int64_t> badgeGrantsUntilMs;
    // Trust ranks "/get/" answers, by title user id ("--trust-rank ID:RANK"); every other
    // player is new.
    std::map<std::string, int> trustRanks;
    static constexpr int kNewPlayerTrustRank = 3;
    BattleRoyaleSettings battleRoyale;
    // Milliseconds since the Unix epoch for the battle royale's matches and months; empty:
    // the system clock. Tests step it.
    std::function<std::int64_t()> battleRoyaleClock;
    // The battle royale's judge: a drawing's confidence (0 to 1) for a label index. Empty:
    // the shipped classifier of `battleRoyaleModelsDir`; without one every drawing scores 0.
    std::function<float(const std::vector<LineInformation>& lines, std::int32_t label)> battleRoyaleJudge;
    std::string battleRoyaleModelsDir;  // holds classifier.onnx
    // The creator-program partner stand-in: the shared key it accepts (empty: every request
    // is refused) and its members by code.
    struct PartnerMember {
        std::string name;
        std::string logoImage;  // URL; empty: no "logoImage" member
    };
    std::string partnerSharedKey;
    std::map<std::string, PartnerMember> partnerMembers;
    // The coupon codes the redeem stand-in knows, with the characters each grants.
    std::map<std::string, std::vector<std::string>> couponGrants;
    // The Twitch identity and chat stand-ins: client id (SCRIVORA_TWITCH_CLIENT_ID) and test accounts.
    TwitchStandInSettings twitch;
    // The YouTube stand-in: OAuth client (SCRIVORA_YOUTUBE_CLIENT_ID, _SECRET) and the user's channel.
    YouTubeStandInSettings youtube;

    bool Validate() const {
        const BattleRoyaleSettings& br = battleRoyale;
        return maxRequestBodyBytes > 0 && readTimeoutMs > 0 && writeTimeoutMs > 0 && keepAliveSeconds > 0 &&
               maxWorkerThreads > 0 && listenBacklog > 0 && br.lobbyWaitSeconds > 0 && br.minPlayers > 0 &&
               br.seatsPerShip > 0 && br.seatsPerShip <= 255 && br.maxPlayers > 0 && br.maxPlayers <= 255 * 8 &&
               br.joinCutoffSeconds >= 0 && br.bots >= 0 && br.bots < br.maxPlayers && br.roundSeconds > 0 &&
               br.epicSeconds > 0 && br.intermissionSeconds >= 0;
    }
};

}  // namespace scrivora

#pragma once
// Settings of the local services process. Secrets (the tracker credential, the translation
// key) come from the environment, never from the command line, where other users of the
// machine could read them.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace scrivora {

// A relay the lobby service lists (from "--relay IP:PORTMIN-PORTMAX").
struct LocalRelay {
    std::string ip;
    int portMin = 0;
    int portMax = 0;
};

struct ServicesConfig {
    std::uint16_t port = 0;                 // 0: any free port (printed at start)
    std::string databasePath = ":memory:";  // SQLite file of the services' state
    // Base64 of "account:api token" that the tracker routes accept as Basic credential;
    // empty: every tracker request is refused.
    std::string trackerCredential;
    // The key the translation stand-in accepts; empty: every translation is refused.
    std::string translateKey;
    // Largest request body taken in; larger ones are refused before they are read whole.
    std::size_t maxRequestBodyBytes = 32u * 1024u * 1024u;
    int readTimeoutMs = 5000;
    // The minimum client version "/liveVersion/{endpoint}" answers, as "major.minor"
    // (empty: the client's own version).
    std::string minClientVersion;
    // The relays of the lobby service's relay list, in order.
    std::vector<LocalRelay> relays;
    // The game's character catalogue file (assets/characters/catalogue.json): the economy's
    // items and prices. Empty: an economy without items.
    std::string catalogueFile;
    // The characters the running events grant, once per account ("checkForEvents").
    std::vector<std::string> eventCharacterIds;
    // The badges a reward or event gives, by badge number, with the end of their time
    // (milliseconds since the Unix epoch); the makers' service registers no other badge.
    std::map<std::int32_t, std::int64_t> badgeGrantsUntilMs;
    // Trust ranks "/get/" answers, by title user id ("--trust-rank ID:RANK"); every other
    // player is new.
    std::map<std::string, int> trustRanks;
    static constexpr int kNewPlayerTrustRank = 3;

    bool Validate() const { return maxRequestBodyBytes > 0 && readTimeoutMs > 0; }
};

}  // namespace scrivora

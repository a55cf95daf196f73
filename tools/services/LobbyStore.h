#pragma once
// The lobby service's state in SQLite: the hosts' lobby records with the room code the service gave each. A lobby
// without a post for 30 s has expired and is dropped. A record belongs to the account that posted it first; only
// that account, or one the relay confirms as the match's host after a host change, updates or deletes it. Safe from
// any thread: one lock around each call.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyModels.h"

struct sqlite3;

namespace scrivora {

class LobbyStore {
public:
    static constexpr std::int64_t kExpiryMs = 30000;
    // Milliseconds since the Unix epoch.
    using Clock = std::function<std::int64_t()>;
    // Whether the relay at `relayIp` has `titleId` as the host of `matchId` now. Empty: no
    // relay can be asked, and a record stays with the account that created it.
    using HostConfirmation =
        std::function<bool(const std::string& relayIp, std::int32_t matchId, const std::string& titleId)>;

    // Throws std::runtime_error when the database cannot be opened. `expiryMs`: how long a
    // lobby lives without a post.
    explicit LobbyStore(const std::string& path, Clock now = {}, std::int64_t expiryMs = kExpiryMs);
    ~LobbyStore();
    LobbyStore(const LobbyStore&) = delete;
    LobbyStore& operator=(const LobbyStore&) = delete;

    enum class PostResult { Created, Updated, NoSuchLobby, WrongRelay, NotOwner, Failed };
    // An empty room code creates the lobby with a fresh code; otherwise the lobby of that
    // code is updated, if the post names its relay and match and comes from its owner (or
    // from the confirmed new host, who then owns it). A well-formed code the store does not
    // hold (the lobby expired, the service restarted) is created again under that code, for
    // the poster, so the code the host's friends hold keeps working.
    PostResult PostLobby(const std::string& userId, const UpsertLobbyRequest& request, HostLanguages::Language language,
                         TrackedLobby& result);
    // Public lobbies, of the given languages and regions (empty: any).
    std::vector<TrackedLobby> ListPublic(const std::vector<HostLanguages::Language>& languages,
                                         const std::vector<ServerRegion>& regions);
    std::optional<TrackedLobby> ByRoomCode(const std::string& roomCode);

    enum class DeleteResult { Deleted, NoSuchLobby, NotOwner };
    DeleteResult DeleteLobby(const std::string& userId, const std::string& roomCode);

    void SetHostConfirmation(HostConfirmation confirm);

private:
    bool Exec(const char* sql) const;
    void DropExpired();
    std::optional<std::string> FreshRoomCode() const;
    PostResult Insert(const std::string& code, const std::string& userId, const UpsertLobbyRequest& request,
                      HostLanguages::Language language, TrackedLobby& result);

    bool MayChange(const std::string& owner, const std::string& userId, const std::string& relayIp,
                   std::int64_t matchId) const;

    Clock now_;
    HostConfirmation confirmHost_;
    std::int64_t expiryMs_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace scrivora

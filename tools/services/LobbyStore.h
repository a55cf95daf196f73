#pragma once
// The lobby service's state in SQLite: the hosts' lobby records with the room code the service gave each. A lobby
// without a post for 30 s has expired and is dropped. Safe from any thread: one lock around each call.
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

    // Throws std::runtime_error when the database cannot be opened. `expiryMs`: how long a
    // lobby lives without a post.
    explicit LobbyStore(const std::string& path, Clock now = {}, std::int64_t expiryMs = kExpiryMs);
    ~LobbyStore();
    LobbyStore(const LobbyStore&) = delete;
    LobbyStore& operator=(const LobbyStore&) = delete;

    enum class PostResult { Created, Updated, NoSuchLobby, WrongRelay, Failed };
    // An empty room code creates the lobby with a fresh code; otherwise the lobby of that
    // code is updated, if the post names its relay and match. A well-formed code the store
    // does not hold (the lobby expired, the service restarted) is created again under that
    // code, so the code the host's friends hold keeps working.
    PostResult PostLobby(const std::string& userId, const UpsertLobbyRequest& request, HostLanguages::Language language,
                         TrackedLobby& result);
    // Public lobbies, of the given languages and regions (empty: any).
    std::vector<TrackedLobby> ListPublic(const std::vector<HostLanguages::Language>& languages,
                                         const std::vector<ServerRegion>& regions);
    std::optional<TrackedLobby> ByRoomCode(const std::string& roomCode);

    enum class DeleteResult { Deleted, NoSuchLobby, NotLastPoster };
    DeleteResult DeleteLobby(const std::string& userId, const std::string& roomCode);

private:
    bool Exec(const char* sql) const;
    void DropExpired();
    std::optional<std::string> FreshRoomCode() const;
    PostResult Insert(const std::string& code, const std::string& userId, const UpsertLobbyRequest& request,
                      HostLanguages::Language language, TrackedLobby& result);

    Clock now_;
    std::int64_t expiryMs_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace scrivora
